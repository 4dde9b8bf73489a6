#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

// The password recovery screen, in three stages: a code is e-mailed, the code is validated for a
// permission, and the permission carries the new password. It never signs the user in.
class RecuperarContrasena : public engine::Component {
public:
    // Puts the type and its fields in the component table, so scene files set them.
    static void Registrar();

    engine::Ref<engine::InputField> inputEmail;
    engine::Ref<engine::InputField> inputCodigo;
    engine::Ref<engine::InputField> inputNuevaContra;
    engine::Ref<engine::InputField> inputConfirmarContra;
    engine::Ref<engine::Button> botonEnviarCodigo;
    engine::Ref<engine::Button> botonReenviar;
    engine::Ref<engine::Button> botonValidarCodigo;
    engine::Ref<engine::Button> botonCambiarContra;
    engine::Ref<engine::Object> panelCodigo;
    engine::Ref<engine::Object> panelNuevaContra;

    static constexpr int LimiteCodigo = 6;
    static constexpr int LimiteContrasena = 12;

protected:
    void Start() override;

private:
    // The typed address, trimmed and lower-cased, read afresh for every request.
    std::string Correo() const;

    engine::Task EnviarCodigo();
    engine::Task ValidarCodigo();
    engine::Task CambiarContrasena();

    std::string permiso;
};
