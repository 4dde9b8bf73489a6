#include "app/admin/VistaUsuarios.h"

#include "app/api/ApiTelvarion.h"
#include "app/api/Rutas.h"
#include "app/catalogue/FilasDeLista.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Instantiate.h"
#include "engine/net/WebRequest.h"
#include "engine/text/Unicode.h"
#include "engine/ui/Image.h"

using engine::Object;
using engine::Unicode;

void VistaUsuarios::Registrar() {
    engine::ComponentRegistry::Register<VistaUsuarios>("VistaUsuarios")
        .Field("plantillaUsuario", &VistaUsuarios::plantillaUsuario)
        .Field("contenedorUsuarios", &VistaUsuarios::contenedorUsuarios)
        .Field("inputBuscar", &VistaUsuarios::inputBuscar)
        .Field("textoTotalUsuarios", &VistaUsuarios::textoTotalUsuarios);
}

void VistaUsuarios::Start() {
    if (inputBuscar)
        inputBuscar->OnValueChanged().AddListener(*this, [this](const std::string& texto) { FiltrarUsuarios(texto); });
    StartTask(CargarIconoYUsuarios());
}

engine::Task VistaUsuarios::CargarIconoYUsuarios() {
    {
        // A plain picture download, without the service's headers; released before the list.
        auto icono = engine::WebRequest::GetPicture(ApiTelvarion::UrlImagenes() + Rutas::IconoUsuarios);
        icono->SetTimeout(SegundosIcono);
        co_await icono->Send();
        if (icono->Result() == engine::WebResult::Success) iconoSprite = icono->Picture();
    }
    co_await CargarUsuarios();
}

engine::Task VistaUsuarios::CargarUsuarios() {
    co_await ApiTelvarion::Enviar(ApiTelvarion::Get(Rutas::AdminUsuarios),
                                  [this](const std::string& texto) { AlResponder(texto); });
}

void VistaUsuarios::AlResponder(const std::string& texto) {
    auto r = ApiTelvarion::Leer<RespuestaUsuarios>(texto);
    if (ApiTelvarion::SesionVencida(r)) return;
    if (!r.Ok() || !r.usuarios) {
        Rotular(r.message);  // no notice on this screen: the label tells why
        return;
    }
    listaOriginal = std::move(*r.usuarios);
    MostrarUsuarios(listaOriginal);
    Rotular("Visitas totales: " + std::to_string(listaOriginal.size()));
}

void VistaUsuarios::FiltrarUsuarios(const std::string& texto) {
    // Lower case only: neither trimmed nor folded, so accents count.
    const std::string buscado = Unicode::ToLowerCulture(texto);
    std::vector<Usuario> encontrados;
    for (const Usuario& u : listaOriginal)
        if (Unicode::ToLowerCulture(u.nombre).find(buscado) != std::string::npos) encontrados.push_back(u);
    MostrarUsuarios(encontrados);
    Rotular("Resultados: " + std::to_string(encontrados.size()));
}

void VistaUsuarios::MostrarUsuarios(const std::vector<Usuario>& lista) {
    Object* contenedor = FilasDeLista::Preparar(plantillaUsuario, contenedorUsuarios, "Lista de visitantes");
    if (!contenedor) return;
    for (const Usuario& u : lista) {
        Object& fila = engine::Instantiate(*plantillaUsuario, contenedor);
        fila.SetActive(true);
        for (auto* texto : fila.GetComponentsInChildren<engine::TextGraphic>()) {
            if (!texto->Enabled()) continue;
            if (texto->GetObject().Name() == "Nombre") texto->SetText(u.nombre);
            if (texto->GetObject().Name() == "Fecha") texto->SetText(u.fecha_ultimo_acceso);
        }
        if (Object* icono = fila.FindChild("Icono"))
            if (auto* img = icono->GetComponent<engine::Image>(); img && iconoSprite) img->SetSprite(iconoSprite);
    }
}

void VistaUsuarios::Rotular(const std::string& texto) {
    if (textoTotalUsuarios) textoTotalUsuarios->SetText(texto);
}
