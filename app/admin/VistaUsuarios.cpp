/*
 * Shows the users in a searchable list with a label for totals, results and errors. Start loads
 * the row icon first and the users second, so the icon is settled before the first rows are bound.
 * A search compares lower-cased names, which are computed on demand and kept beside the list. Rows
 * and searches refer to users by index into `listaOriginal`, so the name caches and the indices
 * are renewed whenever that list is replaced.
 */
#include "app/admin/VistaUsuarios.h"

#include <numeric>

#include "app/api/ApiTelvarion.h"
#include "app/api/Rutas.h"
#include "app/catalogue/FilasDeLista.h"
#include "engine/core/ComponentRegistry.h"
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
        // The user list waits for this download, so the timeout limits how long a slow picture can
        // hold it back.
        icono->SetTimeout(SegundosIcono);
        co_await icono->Send();
        // A failed download is passed over: `iconoSprite` stays as it was and the list loads all
        // the same.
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
    filtro.Cancelar();  // a search still running reads the list about to be replaced
    listaOriginal = std::move(*r.usuarios);
    // Both caches take the new list's size, so any index valid there is valid here. Names are
    // lowered only when a search reaches them; the separate flag is needed because an empty string
    // may also be a finished result.
    nombresEnMinusculas.assign(listaOriginal.size(), {});
    enMinusculas.assign(listaOriginal.size(), false);
    std::vector<uint32_t> todos(listaOriginal.size());
    std::iota(todos.begin(), todos.end(), 0u);
    MostrarUsuarios(std::move(todos));
    Rotular("Visitas totales: " + std::to_string(listaOriginal.size()));
}

void VistaUsuarios::FiltrarUsuarios(const std::string& texto) {
    // Lower case only: neither trimmed nor folded, so accents count.
    std::string buscado = Unicode::ToLowerCulture(texto);
    // The search owns its copy of the text, as it can outlast this call. "ANA" becomes "ana" and
    // matches "Mariana"; an empty text is found in every name, so clearing the field brings all
    // users back.
    engine::IncrementalFilter busqueda(listaOriginal.size(), [this, buscado = std::move(buscado)](size_t i) {
        return NombreEnMinusculas(i).find(buscado) != std::string::npos;
    });
    filtro.Filtrar(*this, std::move(busqueda), [this](std::vector<uint32_t> encontrados) {
        // Counted first, because the vector is moved away on the next line.
        const size_t cuantos = encontrados.size();
        MostrarUsuarios(std::move(encontrados));
        Rotular("Resultados: " + std::to_string(cuantos));
    });
}

const std::string& VistaUsuarios::NombreEnMinusculas(size_t i) {
    if (!enMinusculas[i]) {
        nombresEnMinusculas[i] = Unicode::ToLowerCulture(listaOriginal[i].nombre);
        enMinusculas[i] = true;
    }
    return nombresEnMinusculas[i];
}

void VistaUsuarios::MostrarUsuarios(std::vector<uint32_t> lista) {
    engine::ListView* vista = FilasDeLista::Preparar(plantillaUsuario, contenedorUsuarios, "Lista de visitantes");
    if (!vista) return;
    // Set before Show, whose callback goes from row number to user through it.
    mostrados = std::move(lista);
    vista->Show(*this, *plantillaUsuario, mostrados.size(),
                [this](Object& fila, size_t i) { LlenarFila(fila, listaOriginal[mostrados[i]]); });
}

void VistaUsuarios::LlenarFila(Object& fila, const Usuario& u) {
    for (auto* texto : fila.GetComponentsInChildren<engine::TextGraphic>()) {
        // Disabled texts keep their content. The others are recognised by their object's name, so
        // renaming those objects in the template would leave them unfilled.
        if (!texto->Enabled()) continue;
        if (texto->GetObject().Name() == "Nombre") texto->SetText(u.nombre);
        if (texto->GetObject().Name() == "Fecha") texto->SetText(u.fecha_ultimo_acceso);
    }
    if (Object* icono = fila.FindChild("Icono"))
        if (auto* img = icono->GetComponent<engine::Image>(); img && iconoSprite) img->SetSprite(iconoSprite);
}

void VistaUsuarios::Rotular(const std::string& texto) {
    if (textoTotalUsuarios) textoTotalUsuarios->SetText(texto);
}
