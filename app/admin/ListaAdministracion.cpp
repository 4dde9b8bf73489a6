#include "app/admin/ListaAdministracion.h"

#include "app/api/ApiTelvarion.h"
#include "app/api/RespuestaPersonajes.h"
#include "app/api/Rutas.h"
#include "app/catalogue/ImagenPersonaje.h"
#include "app/catalogue/FilasDeLista.h"
#include "engine/core/Instantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextGraphic.h"

using engine::Object;
using engine::Ref;

void ListaAdministracion::EscucharBusqueda() {
    if (!inputBuscar) return;
    inputBuscar->OnValueChanged().AddListener(*this, [this](const std::string& texto) { FiltrarResultados(texto); });
}

engine::Task ListaAdministracion::CargarPersonajes(Filas filas) {
    co_await ApiTelvarion::Enviar(ApiTelvarion::Get(Rutas::Personajes), [this, filas](const std::string& texto) {
        auto r = ApiTelvarion::Leer<RespuestaPersonajes>(texto);
        if (!r.Ok() || !r.personajes) {
            ApiTelvarion::Mostrar(nullptr, r.message);
            return;
        }
        listaOriginal.Asignar(std::move(*r.personajes));
        const bool segunBusqueda = filas == Filas::SegunBusqueda && inputBuscar;
        MostrarResultados(segunBusqueda ? listaOriginal.Filtrar(inputBuscar->GetText()) : listaOriginal.Todos());
    });
}

void ListaAdministracion::FiltrarResultados(const std::string& texto) {
    MostrarResultados(listaOriginal.Filtrar(texto));
}

void ListaAdministracion::MostrarResultados(const std::vector<PersonajeApi>& lista) {
    Object* contenedor = FilasDeLista::Preparar(plantillaFila, contenedorResultados, "Lista de personajes");
    if (!contenedor) return;
    for (const PersonajeApi& p : lista) {
        Object& fila = engine::Instantiate(*plantillaFila, contenedor);
        fila.SetActive(true);
        if (Object* hijo = fila.FindChild("Texto"))
            if (auto* texto = hijo->GetComponent<engine::TextGraphic>()) texto->SetText(p.Nombre);
        if (Object* hijo = fila.FindChild("Image"))
            if (auto* img = hijo->GetComponent<engine::Image>()) CargarImagen(p.Imagen, img);
        if (auto* boton = fila.GetComponentInChildren<engine::Button>())
            boton->OnClick().AddListener(*this, [this, p] { AccionFila(p); });
    }
}

void ListaAdministracion::CargarImagen(std::string nombreImagen, Ref<engine::Image> img) {
    StartTask(ImagenPersonaje::Cargar(std::move(nombreImagen), std::move(img), ImagenPersonaje::Fallo::Callar));
}
