#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Color.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"

// The administrators' new character form: four inputs, the two type toggles, a save button and
// two result panels that close themselves after 3 seconds. Every field is set on the scene
// object.
class SubirPersonaje : public engine::Component {
public:
    engine::Ref<engine::InputField> inputNombrePersonaje;
    engine::Ref<engine::InputField> inputDescripcionPersonaje;
    engine::Ref<engine::InputField> inputUrlImagen;
    engine::Ref<engine::InputField> inputUrlModelo3D;
    engine::Ref<engine::Toggle> toggleMito;
    engine::Ref<engine::Toggle> toggleLeyenda;
    engine::Ref<engine::Button> btnGuardar;
    engine::Ref<engine::Object> panelConfirmacion;
    engine::Ref<engine::Object> panelRechazado;

    // The mark of a missing value, and the colour of one in order.
    static constexpr engine::Color colorRojoSuave{1.0f, 0.6f, 0.6f, 0.5f};
    static constexpr engine::Color colorValido{1, 1, 1, 1};

    static void Registrar();

protected:
    void Start() override;

private:
    engine::Task GuardarPersonaje();
    void AlResponder(const std::string& texto);
    bool ValidarCampo(engine::InputField* input);
    void CambiarColorToggle(engine::Toggle* toggle, bool valido);
    void LimpiarCampos();
};
