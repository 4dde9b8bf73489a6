#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/ui/Image.h"

// The character picture loader that the catalogue and the administration lists share: a plain
// picture download under ApiTelvarion::UrlImagenes(), put whole and centred on an image widget
// with its proportions kept. Nothing is cached: every call downloads again.
class ImagenPersonaje {
public:
    ImagenPersonaje() = delete;

    // Whether a picture that does not load is written to the log (the catalogue does; the
    // administration lists do not).
    enum class Fallo { Registrar, Callar };

    // The picture's address: the file name escaped form-style, then every "+" as "%20", so a
    // space arrives as "%20" and a "+" of the name itself (escaped first) stays a "+".
    static std::string Direccion(std::string_view nombreImagen);

    // Downloads `nombreImagen` and shows it on `img`. A failure leaves `img` as it was; so does a
    // widget destroyed while the picture was on its way, and a picture that `vigente` (when
    // given) no longer wants once it has come.
    static engine::Task Cargar(std::string nombreImagen, engine::Ref<engine::Image> img, Fallo fallo,
                               std::function<bool()> vigente = {});
};
