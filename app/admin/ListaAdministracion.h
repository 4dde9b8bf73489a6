#pragma once

#include <string>
#include <vector>

#include "app/api/PersonajeApi.h"
#include "app/catalogue/ListaPersonajes.h"
#include "app/catalogue/FiltroEnPartes.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"

// The searchable character list of the editing and deletion screens. It is the catalogue's
// list with their differences: no progress and no marks, a refused list is shown to the user,
// the rows' named children are left as the template has them, and a row's action is the first
// button on the copy or under it, the copy itself first.
class ListaAdministracion : public engine::Component {
public:
    engine::Ref<engine::Object> plantillaFila;
    engine::Ref<engine::Object> contenedorResultados;
    engine::Ref<engine::InputField> inputBuscar;

protected:
    // Registers the three shared scene fields of a derived screen.
    template <class T>
    static engine::ComponentTypeBuilder<T> RegistrarLista(std::string nombre) {
        using engine::Object;
        using engine::Ref;
        auto tipo = engine::ComponentRegistry::Register<T>(std::move(nombre));
        tipo.template Field<Ref<Object>>("plantillaFila", &T::plantillaFila)
            .template Field<Ref<Object>>("contenedorResultados", &T::contenedorResultados)
            .template Field<Ref<engine::InputField>>("inputBuscar", &T::inputBuscar);
        return tipo;
    }

    // A change of the search text filters the list in memory.
    void EscucharBusqueda();
    // Which rows a load shows: every character, or those the search text still in the field
    // matches.
    enum class Filas { Todas, SegunBusqueda };
    engine::Task CargarPersonajes(Filas filas = Filas::Todas);
    void FiltrarResultados(const std::string& texto);
    // Shows the characters of `lista` (indices into listaOriginal).
    void MostrarResultados(std::vector<uint32_t> lista);
    void CargarImagen(const std::string& nombreImagen, engine::Image& img);

    // What a click on the row bound to `p` does.
    virtual void AccionFila(const PersonajeApi& p) = 0;

    ListaPersonajes listaOriginal;

private:
    void LlenarFila(engine::Object& fila, const PersonajeApi& p);

    std::vector<uint32_t> mostrados;  // the rows' characters, as indices into listaOriginal
    FiltroEnPartes filtro;
};
