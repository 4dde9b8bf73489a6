// Signing in and verifying an address through the login screen itself, against the reference
// service over loopback and the real web transport.
#include <string>
#include <vector>

#include "RecorridoCuentas.h"
#include "app/api/ApiTelvarion.h"
#include "engine/ui/Label.h"

namespace {

// Paths from a root object down to the control. The verification panel hangs from a root of its
// own, not from the login canvas.
constexpr const char* kCorreo = "Lienzo/Contenido/GrupoCorreo/Correo";
constexpr const char* kClave = "Lienzo/Contenido/GrupoContrasena/Contrasena";
constexpr const char* kEntrar = "Lienzo/Contenido/Entrar";
constexpr const char* kCodigo = "Verificacion/Panel/Tarjeta/GrupoCodigo/Codigo";
constexpr const char* kVerificar = "Verificacion/Panel/Tarjeta/Verificar";
constexpr const char* kMensajePanel = "Verificacion/Panel/Tarjeta/Mensaje";

class InicioSesionServicioTest : public RecorridoCuentas {
protected:
    // The two scenes a successful sign-in leads to in these tests.
    InicioSesionServicioTest() : RecorridoCuentas({ApiTelvarion::EscenaMenu, ApiTelvarion::EscenaAdministrador}) {}

    // Returns right after the tap, before the service has answered; callers wait with Hasta.
    void Entrar(const std::string& correo, const std::string& clave) {
        Rellenar(kCorreo, correo);
        Rellenar(kClave, clave);
        Tocar(kEntrar);
    }
};

TEST_F(InicioSesionServicioTest, TheAdministratorSignsInAndLandsInAdministration) {
    Cargar(ApiTelvarion::EscenaInicioSesion);
    // The spaces around the address must not matter: the session is expected to hold it without
    // them.
    Entrar(std::string(" ") + prueba::ServicioDePrueba::kCorreoAdmin + " ", prueba::ServicioDePrueba::kContrasenaAdmin);
    // A notice ends the wait too, so a refusal fails at once with its text instead of running into
    // the time limit.
    ASSERT_TRUE(Hasta([&] { return motor.ActiveSceneName() != ApiTelvarion::EscenaInicioSesion || AvisoAbierto(); }))
        << TextoDelAviso();
    EXPECT_EQ(motor.ActiveSceneName(), ApiTelvarion::EscenaAdministrador) << TextoDelAviso();
    EXPECT_EQ(ApiTelvarion::Rol(), 2);
    EXPECT_EQ(ApiTelvarion::Email(), prueba::ServicioDePrueba::kCorreoAdmin);
}

TEST_F(InicioSesionServicioTest, WrongPasswordsCountTheAttemptsLeftOnceFewRemain) {
    Cargar(ApiTelvarion::EscenaInicioSesion);
    Entrar(prueba::ServicioDePrueba::kCorreoAdmin, "Equivocada1");
    std::vector<std::string> avisos;
    for (int intento = 0; intento < 3; ++intento) {
        // Entrar made the first attempt; later rounds tap again with the fields as they are.
        if (intento > 0) Tocar(kEntrar);
        ASSERT_TRUE(Hasta([&] { return AvisoAbierto(); }));
        avisos.push_back(TextoDelAviso());
        // The notice must be closed before the next tap, or the next wait would end on the old
        // one.
        Tocar("Aviso/Caja/Contenido/BotonAceptar");
    }
    EXPECT_EQ(avisos[0].find("Te quedan"), std::string::npos) << avisos[0];
    // After the third wrong password two attempts are left, while the first notice gives no count
    // yet.
    EXPECT_TRUE(avisos[2].ends_with(" Te quedan 2 intentos.")) << avisos[2];
    EXPECT_EQ(motor.ActiveSceneName(), ApiTelvarion::EscenaInicioSesion);
    EXPECT_FALSE(ApiTelvarion::HaySesion());
}

TEST_F(InicioSesionServicioTest, AnUnverifiedVisitorVerifiesWithTheMailedCodeAndLandsInTheMenu) {
    const std::string correo = "lucia@correo.co";
    prueba::Campos campos{{"Nombre", "Lucía"}, {"Email", correo}, {"Contrasena", "Visita#2026"}};
    for (auto& lugar : servicio.LugarValido()) campos.push_back(lugar);
    // The account is registered directly with the service, because only the sign-in is tested
    // through the screen. Without the account the rest is pointless, hence the ASSERT.
    ASSERT_EQ(servicio.Post("registro", campos).Status(), "OK");

    Cargar(ApiTelvarion::EscenaInicioSesion);
    // Typed with capitals, though registered in lower case; the session at the end must hold the
    // registered form.
    Entrar("Lucia@Correo.co", "Visita#2026");
    ASSERT_TRUE(Hasta([&] { return Visible("Verificacion/Panel") || AvisoAbierto(); })) << TextoDelAviso();
    EXPECT_FALSE(Componente<engine::Label>(kMensajePanel).GetText().empty());

    // Read from the service in place of a mailbox, and only once the panel is open, so it is the
    // last code sent by then.
    const std::string codigo = servicio.UltimoCodigo(correo);
    ASSERT_EQ(codigo.size(), 6u);
    Rellenar(kCodigo, codigo);
    Tocar(kVerificar);
    // If the scene never changes, the failure shows the panel's message, which is where a refused
    // code would be explained.
    ASSERT_TRUE(Hasta([&] { return motor.ActiveSceneName() != ApiTelvarion::EscenaInicioSesion; }))
        << Componente<engine::Label>(kMensajePanel).GetText();
    EXPECT_EQ(motor.ActiveSceneName(), ApiTelvarion::EscenaMenu);
    EXPECT_EQ(ApiTelvarion::Email(), correo);
    EXPECT_TRUE(ApiTelvarion::HaySesion());
}

} // namespace
