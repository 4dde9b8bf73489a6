#include "app/catalogue/ImagenPersonaje.h"

#include "app/api/ApiTelvarion.h"
#include "engine/core/Log.h"
#include "engine/net/WebForm.h"
#include "engine/net/WebRequest.h"

std::string ImagenPersonaje::Direccion(std::string_view nombreImagen) {
    std::string escapado = engine::WebForm::Escape(nombreImagen);
    for (auto mas = escapado.find('+'); mas != std::string::npos; mas = escapado.find('+', mas))
        escapado.replace(mas, 1, "%20");
    return ApiTelvarion::UrlImagenes() + escapado;
}

engine::Task ImagenPersonaje::Cargar(std::string nombreImagen, engine::Ref<engine::Image> img, Fallo fallo,
                                     std::function<bool()> vigente) {
    // No Accept or Authorization header and no time-out of its own: a plain picture download.
    auto w = engine::WebRequest::GetPicture(Direccion(nombreImagen));
    co_await w->Send();
    if (w->Result() != engine::WebResult::Success || !w->Picture()) {
        if (fallo == Fallo::Registrar) engine::Log::Warning("No se pudo cargar imagen: " + nombreImagen);
        co_return;
    }
    if (vigente && !vigente()) co_return;
    if (engine::Image* imagen = img.Get()) {
        imagen->SetSprite(w->Picture());
        imagen->SetPreserveAspect(true);
    }
}
