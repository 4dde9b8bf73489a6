/*
 * Saves PNG pictures of the recovery, profile and registration scenes, on two device profiles,
 * into the accounts folder of the test output. Each test opens its scene, in two cases switches
 * panels on directly instead of going through the controls, and calls Foto(). That checks only
 * that the picture was saved; it is not compared with a reference.
 */
#include <filesystem>
#include <string>

#include "PantallaCuentas.h"
#include "app/ui/Tipografia.h"
#include "engine/render/Renderer.h"

namespace {

class CapturasCuentas : public PantallaCuentas, public ::testing::WithParamInterface<engine::DeviceProfile> {
protected:
    CapturasCuentas() {
        Tipografia::Instalar();
        // The base constructor has already chosen the plain profile; this replaces it before a
        // scene is opened.
        engine::Screen::Use(GetParam());
        std::filesystem::create_directories(carpeta);
    }
    void Foto(const std::string& nombre) {
        // One frame first, so that changes made since the last one reach the picture.
        Paso();
        EXPECT_TRUE(renderer.SavePng(carpeta + "/" + nombre + "-" + GetParam().name + ".png"));
    }
    const std::string carpeta = TELVARION_TEST_OUTPUT_DIR "/accounts";
    engine::Renderer renderer;
};

TEST_P(CapturasCuentas, Recuperacion) {
    Abrir("Recuperar contrasena");
    Foto("recuperar-vacio");
    Buscar("Recuperar contrasena/Vista/Formulario/PanelCodigo").SetActive(true);
    Buscar("Recuperar contrasena/Vista/Formulario/PanelNuevaContra").SetActive(true);
    Foto("recuperar-todo");
}

TEST_P(CapturasCuentas, Perfil) {
    IniciarSesion();
    Responder("perfil", R"({"status":"OK","message":"","Nombre":"Ana Ruiz","Email":"ana@correo.co","rol":1})");
    Abrir("Perfil");
    Esperar();
    Foto("perfil");
    Buscar("Perfil/PanelCorreo").SetActive(true);
    Foto("perfil-correo");
    // Hidden again so that it stays out of the password panel's picture.
    Buscar("Perfil/PanelCorreo").SetActive(false);
    Buscar("Perfil/PanelContrasena").SetActive(true);
    Foto("perfil-contrasena");
}

TEST_P(CapturasCuentas, Registro) {
    Abrir("Registro");
    Foto("registro");
}

INSTANTIATE_TEST_SUITE_P(Perfiles, CapturasCuentas,
                         ::testing::Values(engine::DeviceProfile::Plain1080x1920(), engine::DeviceProfile::Notch1080x2400()),
                         [](const auto& info) {
                             std::string nombre = info.param.name;
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names.
                             for (char& c : nombre)
                                 if (c == '-') c = '_';
                             return nombre;
                         });

} // namespace
