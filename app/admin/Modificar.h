#pragma once

#include "app/admin/ListaAdministracion.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

// The administrators' character editing: the searchable list, and an edit panel that a row's
// action fills with that character; the save sends the update. The first eleven fields (three of
// them the list's) are set on the scene object.
class Modificar : public ListaAdministracion {
public:
    engine::Ref<engine::Object> panelEditar;
    engine::Ref<engine::InputField> inputNombre;
    engine::Ref<engine::InputField> inputHistoria;
    engine::Ref<engine::InputField> inputImagen;
    engine::Ref<engine::InputField> inputModelo;
    engine::Ref<engine::Toggle> toggleMito;
    engine::Ref<engine::Toggle> toggleLeyenda;
    engine::Ref<engine::Button> btnGuardar;

    static void Registrar();

    void CargarPersonajeParaEditar(const PersonajeApi& p);
    int IdSeleccionado() const { return idSeleccionado; }

protected:
    void Start() override;
    void AccionFila(const PersonajeApi& p) override { CargarPersonajeParaEditar(p); }

private:
    void GuardarCambios();
    engine::Task EnviarCambios();
    void AlResponder(const std::string& texto);

    int idSeleccionado = -1;  // none chosen yet
};
