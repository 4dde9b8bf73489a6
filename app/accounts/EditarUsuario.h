#pragma once

#include <string>
#include <tuple>

#include "app/api/RespuestaApi.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Color.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextGraphic.h"

// The profile screen of a signed-in user: shows the name and e-mail, changes the name at once,
// and the e-mail or password after the current password has been confirmed for their panel.
// Every answer goes through ApiTelvarion::SesionVencida first.
class EditarUsuario : public engine::Component {
public:
    struct DatosUsuario : RespuestaApi {
        std::string Nombre;
        std::string Email;
        int rol = 0;  // sent by the service; the screen does not read it

        static auto Fields() {
            using engine::JsonField;
            return std::tuple_cat(RespuestaApi::Fields(),
                                  std::make_tuple(JsonField("Nombre", &DatosUsuario::Nombre),
                                                  JsonField("Email", &DatosUsuario::Email),
                                                  JsonField("rol", &DatosUsuario::rol)));
        }
    };

    // Puts the type and its fields in the component table, so scene files set them.
    static void Registrar();

    engine::Ref<engine::TextGraphic> textoNombreActual;
    engine::Ref<engine::TextGraphic> textoCorreoActual;
    engine::Ref<engine::TextGraphic> textoContrasenaActual;
    engine::Ref<engine::InputField> inputNombreNuevo;
    engine::Ref<engine::InputField> inputCorreoNuevo;
    engine::Ref<engine::InputField> inputContrasenaActualCorreo;
    engine::Ref<engine::InputField> inputContrasenaActualContra;
    engine::Ref<engine::InputField> inputContrasenaNueva;
    engine::Ref<engine::InputField> inputConfirmarContrasenaNueva;
    engine::Ref<engine::Button> botonEditarNombre;
    engine::Ref<engine::Button> botonEditarCorreo;
    engine::Ref<engine::Button> botonEditarContrasena;
    engine::Ref<engine::Button> botonValidarCorreo;
    engine::Ref<engine::Button> botonValidarContrasena;
    engine::Ref<engine::Object> panelEditarCorreo;
    engine::Ref<engine::Object> panelEditarContrasena;
    engine::Color colorRojoSuave{1, 0.6f, 0.6f, 1};

    static constexpr int LimiteNombre = 50;
    static constexpr int LimiteCorreo = 100;
    static constexpr int LimiteContrasena = 12;
    static constexpr const char* MascaraContrasena = "********";

protected:
    void Start() override;

private:
    void Conectar();
    engine::Task CargarDatosUsuario();
    // The field and panel are this screen's own members, which live as long as the task.
    engine::Task ValidarContrasena(const engine::Ref<engine::InputField>& input,
                                   const engine::Ref<engine::Object>& panelAActivar);
    engine::Task CambiarNombre();
    engine::Task CambiarCorreo();
    void EditarContrasena();
    engine::Task CambiarContrasena(std::string nueva);
    static bool EsCorreoValido(std::string_view correo);
    static bool EsContrasenaSegura(std::string_view contrasena);
    // Paints the field's own background image, the graphic it shows its state on.
    static void Pintar(engine::InputField& campo, engine::Color color);

    engine::Color colorOriginal = engine::Color::White();
};
