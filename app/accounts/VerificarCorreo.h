#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Color.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextGraphic.h"

// The panel in which a user types the six-digit code the service e-mailed, to verify a new
// account's address; a verified user is signed in and sent to the scene of their role. The
// login screen opens it for an unverified account, the registration form after signing up.
//
// The panel is laid out in the screen's scene; the component lifts its own object onto a
// canvas of its own (sorting order 500, the screen's scaler copied), so the panel covers the
// whole screen above the screen's canvases and below the notice (1000). Messages go into the
// panel's own text while the panel shows, to the notice otherwise.
class VerificarCorreo : public engine::Component {
public:
    static constexpr int ordenLienzo = 500;
    static constexpr size_t largoCodigo = 6;
    static constexpr engine::Color colorBotones{0, 0.3019608f, 0, 1};  // verdeOscuro

    static void Registrar();

    engine::Ref<engine::Object> panel;
    engine::Ref<engine::InputField> inputCodigo;
    engine::Ref<engine::Button> botonVerificar;
    engine::Ref<engine::Button> botonReenviar;
    engine::Ref<engine::TextGraphic> textoMensaje;

    // Opens the panel for `correo` with `mensaje` in it; the code input starts empty.
    void Mostrar(std::string_view correo, std::string_view mensaje);
    // `mensaje` in the panel's text, or in the notice when the panel cannot show it.
    void EnPanel(std::string_view mensaje);
    // Moves the component's object onto a canvas of its own.
    void SacarACanvasPropio();

    const std::string& Email() const { return email; }

protected:
    // Lifted onto its own canvas, the panel's buttons recoloured.
    void Awake() override;
    // The panel hidden, the code input limited, the buttons wired.
    void Start() override;

private:
    engine::Task Verificar();
    engine::Task Reenviar();
    void PintarBotones();

    std::string email;
};
