/*
 * Loads the characters, filters them in memory and binds them to reusable rows. Loading and
 * searching both end in MostrarResultados, which works with indices into `listaOriginal` and not
 * with copies. Those indices hold only for the list they were computed from, so a reload stops the
 * running search, replaces the list and then computes fresh ones.
 */
#include "app/admin/ListaAdministracion.h"

#include "app/api/ApiTelvarion.h"
#include "app/api/RespuestaPersonajes.h"
#include "app/api/Rutas.h"
#include "app/catalogue/ImagenPersonaje.h"
#include "app/catalogue/FilasDeLista.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextGraphic.h"

using engine::Object;

void ListaAdministracion::EscucharBusqueda() {
    if (!inputBuscar) return;
    inputBuscar->OnValueChanged().AddListener(*this, [this](const std::string& texto) { FiltrarResultados(texto); });
}

// A refused or incomplete answer shows its message and returns before anything is touched, so the
// previous list and its rows stay usable.
engine::Task ListaAdministracion::CargarPersonajes(Filas filas) {
    co_await ApiTelvarion::Enviar(ApiTelvarion::Get(Rutas::Personajes), [this, filas](const std::string& texto) {
        auto r = ApiTelvarion::Leer<RespuestaPersonajes>(texto);
        if (!r.Ok() || !r.personajes) {
            ApiTelvarion::Mostrar(nullptr, r.message);
            return;
        }
        filtro.Cancelar();  // a search still running reads the list about to be replaced
        listaOriginal.Asignar(std::move(*r.personajes));
        // After a deletion the rows keep matching the search text still in the field.
        if (filas == Filas::SegunBusqueda && inputBuscar)
            FiltrarResultados(inputBuscar->GetText());
        else
            MostrarResultados(listaOriginal.Indices());
    });
}

void ListaAdministracion::FiltrarResultados(const std::string& texto) {
    filtro.Filtrar(*this, listaOriginal.Filtrar(texto), [this](std::vector<uint32_t> lista) {
        MostrarResultados(std::move(lista));
    });
}

void ListaAdministracion::MostrarResultados(std::vector<uint32_t> lista) {
    engine::ListView* vista = FilasDeLista::Preparar(plantillaFila, contenedorResultados, "Lista de personajes");
    if (!vista) return;
    // Stored before Show, because the row callback looks its character up here: with {4, 9}, row 1
    // shows character 9 of `listaOriginal`. When no view could be prepared, the earlier indices
    // are kept.
    mostrados = std::move(lista);
    vista->Show(*this, *plantillaFila, mostrados.size(), [this](Object& fila, size_t i) {
        LlenarFila(fila, listaOriginal.Todos()[mostrados[i]]);
    });
}

// Children the template lacks are skipped. The click handler captures its own copy of `p`, so it
// doesn't depend on the list element staying in place after a reload.
void ListaAdministracion::LlenarFila(Object& fila, const PersonajeApi& p) {
    if (Object* hijo = fila.FindChild("Texto"))
        if (auto* texto = hijo->GetComponent<engine::TextGraphic>()) texto->SetText(p.Nombre);
    if (Object* hijo = fila.FindChild("Image"))
        if (auto* img = hijo->GetComponent<engine::Image>()) CargarImagen(p.Imagen, *img);
    // Bound again on every bind: a reused row acts on the character it shows now.
    if (auto* boton = fila.GetComponentInChildren<engine::Button>())
        FilasDeLista::Accion(*boton, *this, [this, p] { AccionFila(p); });
}

void ListaAdministracion::CargarImagen(const std::string& nombreImagen, engine::Image& img) {
    ImagenPersonaje::Mostrar(nombreImagen, img, ImagenPersonaje::Fallo::Callar,
                             engine::RemotePicture::WhileLoading::Original);
}
