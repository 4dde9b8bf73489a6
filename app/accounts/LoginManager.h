#pragma once

#include <string>

#include "app/accounts/VerificarCorreo.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Color.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"

struct RespuestaSesion;

// The login screen ("Inicio sesion"): e-mail and password, a toggle that shows or masks the
// password, soft red marks on empty or refused fields, and the "login" request. On success the
// session is stored and the scene of the user's role loaded; an unverified account is led to
// the verification panel; after a refusal the message says how many attempts are left when
// one or two remain. The e-mail field starts with the address of the last session.
// In English, unlike the app's other names: the name is the one the scene files use.
class LoginManager : public engine::Component {
public:
    static constexpr engine::Color colorOriginal{1, 1, 1, 1};
    static constexpr engine::Color colorError{1, 0.6f, 0.6f, 0.5f};
    static constexpr int limiteCorreo = 100;
    static constexpr int limiteContrasena = 12;

    static void Registrar();

    engine::Ref<engine::InputField> inputCorreoLogin;
    engine::Ref<engine::InputField> inputContrasenaLogin;
    engine::Ref<engine::Toggle> toggleMostrar;
    engine::Ref<engine::Button> botonLogin;
    engine::Ref<VerificarCorreo> verificarCorreo;

    // Shows the password when true, masks it when false; the typed text is kept.
    void ToggleMostrarContrasena(bool mostrar);

protected:
    void Start() override;

private:
    engine::Task VerificarLogin();
    void Responder(const RespuestaSesion& r, const std::string& correo);
    // " Te quedan {0} intentos." for 1 or 2 attempts left, nothing otherwise.
    static std::string Sufijo(int intentos);
    static void Marcar(engine::InputField& campo, engine::Color color);
};
