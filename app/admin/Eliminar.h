#pragma once

#include "app/admin/ListaAdministracion.h"

// The administrators' character deletion: the searchable list, in which a click on a row's
// action deletes that character at once; one of two panels tells the outcome for 3 seconds. The
// first five fields (three of them the list's) are set on the scene object.
class Eliminar : public ListaAdministracion {
public:
    engine::Ref<engine::Object> panelConfirmado;
    engine::Ref<engine::Object> panelNoBorrado;

    static void Registrar();

protected:
    void Start() override;
    // The id is the one the character had when its row was built.
    void AccionFila(const PersonajeApi& p) override { StartTask(EliminarPersonaje(p.Id)); }

private:
    engine::Task EliminarPersonaje(int idCapturado);
    void AlResponder(const std::string& texto);
};
