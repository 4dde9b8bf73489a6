#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/cache/RemotePicture.h"
#include "engine/ui/Image.h"

// The character picture loader that the catalogue and the administration lists share: a plain
// picture download under ApiTelvarion::UrlImagenes(), put whole and centred on an image widget
// with its proportions kept. Pictures go through the engine's picture cache, so a picture
// already fetched (another row, the detail panel, a later visit of the screen) is not
// downloaded again.
class ImagenPersonaje {
public:
    ImagenPersonaje() = delete;

    // Whether a picture that does not load is written to the log (the catalogue does; the
    // administration lists do not).
    enum class Fallo { Registrar, Callar };

    // The picture's address: the file name escaped form-style, then every "+" as "%20", so a
    // space arrives as "%20" and a "+" of the name itself (escaped first) stays a "+".
    static std::string Direccion(std::string_view nombreImagen);

    // Shows `nombreImagen` on `img`, cancelling the picture that `img` was still waiting for. A
    // failure leaves `img` showing what `mientras` says: a row its template's picture
    // (Original), the detail panel what it showed (Current).
    static void Mostrar(const std::string& nombreImagen, engine::Image& img, Fallo fallo,
                        engine::RemotePicture::WhileLoading mientras);
};
