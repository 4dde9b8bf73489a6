/*
 * Turns a picture's file name into its address and hands that to the RemotePicture on the image's
 * own object, adding one if there is none.
 */
#include "app/catalogue/ImagenPersonaje.h"

#include "app/api/ApiTelvarion.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/net/WebForm.h"

std::string ImagenPersonaje::Direccion(std::string_view nombreImagen) {
    std::string escapado = engine::WebForm::Escape(nombreImagen);
    // For example, "dos ojos" is escaped to "dos+ojos" and ends as "dos%20ojos". Searching on from
    // the same position is enough, as the inserted text holds no plus.
    for (auto mas = escapado.find('+'); mas != std::string::npos; mas = escapado.find('+', mas))
        escapado.replace(mas, 1, "%20");
    return ApiTelvarion::UrlImagenes() + escapado;
}

void ImagenPersonaje::Mostrar(const std::string& nombreImagen, engine::Image& img, Fallo fallo,
                              engine::RemotePicture::WhileLoading mientras) {
    std::function<void()> alFallar;
    // The name is copied because the failure may be reported after this call returns.
    if (fallo == Fallo::Registrar)
        alFallar = [nombreImagen] { engine::Log::Warning("No se pudo cargar imagen: " + nombreImagen); };
    img.GetObject().GetOrAddComponent<engine::RemotePicture>().Show(Direccion(nombreImagen), mientras,
                                                                      std::move(alFallar));
}
