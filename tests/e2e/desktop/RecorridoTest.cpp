// The program headless against the reference service on loopback, driven by its automation
// protocol through what a visitor does, then started again on the same data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/e2e/desktop/ProgramaEnMarcha.h"
#include "ServicioDePrueba.h"

namespace {

namespace fs = std::filesystem;
using Json = ProgramaEnMarcha::Json;

constexpr const char* kFormulario = "Registro/Vista/Formulario/";
constexpr const char* kCorreo = "visitante@parque.co";
// The first letter lies outside ASCII, so the sign-up and the later logins carry such text too.
constexpr const char* kClave = "Ñandú#2026";

// Each test gets its own service and its own emptied folder. The programs are locals of the test
// body, so they end before the service they talk to is destroyed.
class RecorridoTest : public ::testing::Test {
protected:
    RecorridoTest() {
        carpeta = ProgramaEnMarcha::CarpetaDeLaPrueba();
    }
    // Each start in a test shares `carpeta`, and with it the data folder, which is how saved state
    // reaches a second start. Only the log's name differs.
    std::unique_ptr<ProgramaEnMarcha> Arrancar(const std::string& registro) {
        return std::make_unique<ProgramaEnMarcha>(
            ProgramaEnMarcha::SinVentana(servicio.Origen(), carpeta, "notch-720x1600"), carpeta / registro);
    }
    void Clic(ProgramaEnMarcha& p, const std::string& camino) { p.Exigir({{"cmd", "click"}, {"path", camino}}); }
    void Escribir(ProgramaEnMarcha& p, const std::string& camino, const std::string& texto) {
        p.Exigir({{"cmd", "type"}, {"path", camino}, {"text", texto}});
    }
    // Paths belong to a scene, so this goes between the click that changes scene and the first
    // order for the new one. Its timeout of 20 is below the 60 seconds Orden allows, leaving room
    // for the program's own error to arrive.
    void Escena(ProgramaEnMarcha& p, const std::string& escena) {
        p.Exigir({{"cmd", "wait"}, {"scene", escena}, {"timeout", 20}});
    }
    void Foto(ProgramaEnMarcha& p, const std::string& nombre) { p.Exigir({{"cmd", "screenshot"}, {"file", nombre}}); }
    // Opens a dropdown once it offers `opcion` ("" for its first real one) and taps that option.
    void Elegir(ProgramaEnMarcha& p, const std::string& lista, std::string opcion = "") {
        if (opcion.empty()) {
            Json arbol;
            // About ten seconds in 100 steps of 0.1. After an earlier failure Exigir returns an
            // empty object, the options count as zero and the loop runs out without waiting.
            for (int i = 0; i < 100 && (arbol["tree"]["options"].size() < 2); ++i) {
                p.Exigir({{"cmd", "wait"}, {"seconds", 0.1}});
                arbol = p.Exigir({{"cmd", "tree"}, {"path", lista}});
            }
            // This leaves Elegir only, not the test that called it; the orders that follow are
            // skipped by Exigir.
            ASSERT_GE(arbol["tree"]["options"].size(), 2u) << arbol.dump();
            // Entry 0 is passed over: from A, B, C this takes B, which is why at least two are
            // required.
            opcion = arbol["tree"]["options"][1].get<std::string>();
        }
        p.Exigir({{"cmd", "wait"}, {"option", opcion}, {"path", lista}, {"timeout", 20}});
        Clic(p, lista);
        // The options live in a panel of their own, so the click on one must wait until that panel
        // is active.
        p.Exigir({{"cmd", "wait"}, {"active", "Lista desplegable"}});
        p.Exigir({{"cmd", "click"}, {"path", "Lista desplegable/Panel/Contenido"}, {"text", opcion}});
    }
    // A file that is missing or is not JSON gives a discarded value instead of an exception. It is
    // read after Terminar, when the program can no longer be writing it.
    nlohmann::json Ajustes() const {
        std::ifstream f(carpeta / "datos" / "ajustes.json");
        return nlohmann::json::parse(f, nullptr, false);
    }

    prueba::ServicioDePrueba servicio;
    fs::path carpeta;
};

// One long journey in which the steps build on each other: the account created first is used for
// the service's own count and for the second start, and the numbers 2 and 3 checked later come
// from the scans and the story opened on the way.
TEST_F(RecorridoTest, AVisitorSignsUpScansTwoSculpturesAndComesBackAfterARestart) {
    auto app = Arrancar("primera.log");
    ProgramaEnMarcha& p = *app;
    Escena(p, "Inicio sesion");
    Foto(p, "01-inicio");

    // Sign up, with the code the service mailed.
    Clic(p, "Lienzo/Contenido/GrupoRegistro/Registro");
    Escena(p, "Registro");
    const std::string f = kFormulario;
    // Only the country is chosen by name. The department and the municipality take whatever their
    // lists offer second, so the test holds no place names for them.
    Elegir(p, f + "Pais/Lista", "Colombia");
    Elegir(p, f + "Lugar/Departamento/Lista");
    Elegir(p, f + "Lugar/Municipio/Lista");
    Escribir(p, f + "Nombre/Campo", "Valentina Ríos");
    Escribir(p, f + "Correo/Campo", kCorreo);
    Escribir(p, f + "Contrasena/Campo", kClave);
    Escribir(p, f + "Confirmar/Campo", kClave);
    Clic(p, f + "Terminos/Casilla");
    Foto(p, "02-registro");
    Clic(p, f + "Registrar");
    p.Exigir({{"cmd", "wait"}, {"active", "Verificacion/Panel"}, {"timeout", 20}});
    // The code is asked for once the verification panel is up, because until the sign-up has gone
    // through there may be none. A code that is not six characters long ends the test here.
    const std::string codigo = servicio.UltimoCodigo(kCorreo);
    ASSERT_EQ(codigo.size(), 6u);
    Escribir(p, "Verificacion/Panel/Tarjeta/GrupoCodigo/Codigo", codigo);
    Foto(p, "03-verificacion");
    Clic(p, "Verificacion/Panel/Tarjeta/Verificar");
    Escena(p, "Menu Inicio");
    Foto(p, "04-menu");

    // Two sculptures in front of the camera: each is recorded and read aloud.
    Clic(p, "Lienzo/Contenido/BotonEscanear");
    Escena(p, "RA");
    // The two targets must be different characters, since the catalogue, the service and the
    // markers are each expected to count 2. The second is tracked without an order to lose the
    // first.
    for (const char* objetivo : {"Madremonte", "Mohan"}) {
        p.Exigir({{"cmd", "track"}, {"target", objetivo}});
        p.Exigir({{"cmd", "wait"}, {"seconds", 1.5}});
        Foto(p, std::string("05-ra-") + objetivo);
    }
    p.Exigir({{"cmd", "key"}, {"key", "Escape"}});
    Escena(p, "Menu Inicio");

    // The catalogue marks both and counts them; a character's story opens and is read aloud.
    Clic(p, "Lienzo/Contenido/BotonCatalogo");
    Escena(p, "Catalogo");
    // 2 of 12 is 16.7%, shown rounded to 17%. The text also fixes the number of characters the
    // service has to start with.
    p.Exigir({{"cmd", "wait"}, {"text", "2 de 12 mitos escaneados (17%)"}, {"timeout", 20}});
    const std::string filas = p.Exigir({{"cmd", "tree"}, {"path", "Catalogo/Cuerpo/Lista/Contenido"}}).dump();
    size_t marcados = 0;
    // Counts the mark in the dumped text of the rows. Searching on from i + 1 neither skips nor
    // repeats one, as the mark cannot overlap itself.
    for (size_t i = filas.find("(escaneado)"); i != std::string::npos; i = filas.find("(escaneado)", i + 1)) ++marcados;
    EXPECT_EQ(marcados, 2u) << filas;
    Foto(p, "06-catalogo");
    Clic(p, "Catalogo/Cuerpo/Lista/Contenido/FilaPlantilla/Button");
    // The label holds a line break, and the wait and the click must both spell it the same way.
    p.Exigir({{"cmd", "wait"}, {"text", "Escuchar\nhistoria"}, {"timeout", 10}});
    p.Exigir({{"cmd", "click"}, {"path", "Catalogo/PanelInfo"}, {"text", "Escuchar\nhistoria"}});
    // The wait for this text comes before the pause, so the 1.5 seconds start only once the panel
    // has reacted to the click.
    p.Exigir({{"cmd", "wait"}, {"text", "Detener"}, {"timeout", 10}});
    p.Exigir({{"cmd", "wait"}, {"seconds", 1.5}});
    Foto(p, "07-detalle");
    Clic(p, "Catalogo/PanelInfo/Tarjeta/Cerrar");
    p.Exigir({{"cmd", "key"}, {"key", "Escape"}});
    Escena(p, "Menu Inicio");

    // Settings: dimmer, and the music a little lower.
    Clic(p, "Lienzo/Contenido/BotonAjustes");
    Escena(p, "Ajustes");
    Clic(p, "Lienzo/Contenido/TarjetaBrillo/Niveles/Bajo");
    // Two frames pass before the tree is read, so that the overlay has taken the new level.
    p.Exigir({{"cmd", "wait"}, {"frames", 2}});
    // The fourth colour component is expected at 0.7. It is compared as a float with tolerance,
    // because 0.7 has no exact binary form.
    EXPECT_FLOAT_EQ(p.Exigir({{"cmd", "tree"}, {"path", "CapaBrillo/Imagen"}})["tree"]["color"][3].get<float>(), 0.7f);
    Foto(p, "08-ajustes");
    p.Exigir({{"cmd", "key"}, {"key", "Escape"}});
    Escena(p, "Menu Inicio");
    p.Exigir({{"cmd", "quit"}});
    // The program has to be gone before its settings and speech files are examined below.
    EXPECT_EQ(p.Terminar(), 0);

    // The service counts both scans; each left its marker on this device, and speech was written.
    const std::string token = servicio.Post("login", {{"Email", kCorreo}, {"Contrasena", kClave}}).cuerpo.value("token", "");
    const auto progreso = servicio.Get("progreso", token);
    EXPECT_EQ(progreso.cuerpo["personajes"].size(), 2u) << progreso.cuerpo.dump();
    const nlohmann::json ajustes = Ajustes();
    int marcas = 0;
    // The keys carry the account's e-mail before the character, so markers of any other account on
    // this device would not be counted.
    for (const auto& [clave, valor] : ajustes["integer"].items())
        if (clave.starts_with(std::string("personaje_") + kCorreo + "_")) ++marcas;
    EXPECT_EQ(marcas, 2) << ajustes.dump();
    int wavs = 0;
    for (const auto& e : fs::directory_iterator(carpeta / "voz"))
        if (e.path().extension() == ".wav" && fs::file_size(e.path()) > 10000) ++wavs;
    // Two scans and the story opened in the catalogue make three.
    EXPECT_GE(wavs, 3);

    // Started again on the same folder: the login is still the way in, with the last e-mail.
    auto otra = Arrancar("segunda.log");
    Escena(*otra, "Inicio sesion");
    // Nothing has been typed in this run, so the address can only come from what the first one
    // saved.
    EXPECT_EQ(otra->Exigir({{"cmd", "tree"}, {"path", "Lienzo/Contenido/GrupoCorreo/Correo"}})["tree"]["text"],
              kCorreo);
    Escribir(*otra, "Lienzo/Contenido/GrupoContrasena/Contrasena", kClave);
    Clic(*otra, "Lienzo/Contenido/Entrar");
    Escena(*otra, "Menu Inicio");
    // The markers held: scanning the same sculpture again sends nothing new.
    Clic(*otra, "Lienzo/Contenido/BotonEscanear");
    Escena(*otra, "RA");
    otra->Exigir({{"cmd", "track"}, {"target", "Madremonte"}});
    otra->Exigir({{"cmd", "wait"}, {"seconds", 0.5}});
    otra->Exigir({{"cmd", "key"}, {"key", "Escape"}});
    Escena(*otra, "Menu Inicio");
    Clic(*otra, "Lienzo/Contenido/BotonSalir");
    Escena(*otra, "Inicio sesion");
    Foto(*otra, "09-fuera");
    otra->Exigir({{"cmd", "quit"}});
    EXPECT_EQ(otra->Terminar(), 0);
    // The whole answer is compared with the one taken before the restart, so a changed total would
    // show as well as an extra character.
    EXPECT_EQ(servicio.Get("progreso", token).cuerpo.dump(), progreso.cuerpo.dump());
}

// The administrator signs in through the login screen and lands in administration: adds a
// character, edits it, deletes it, lists the visitors and logs out.
TEST_F(RecorridoTest, TheAdministratorAddsEditsAndDeletesACharacterAndListsTheVisitors) {
    // Created directly in the service, before the program starts, to give the visitors' list a
    // known entry.
    servicio.NuevoVisitante("Carmen Lucía", "carmen@ejemplo.com");
    auto app = Arrancar("administrador.log");
    ProgramaEnMarcha& p = *app;
    // The screens repeat names such as Formulario and Buscador, so each path needs its screen:
    // en("Nuevo", "Formulario/Nombre") gives
    // "Administrador/Cuerpo/Pantallas/Nuevo/Formulario/Nombre".
    const auto en = [](const std::string& pantalla, const std::string& resto) {
        return "Administrador/Cuerpo/Pantallas/" + pantalla + "/" + resto;
    };
    const auto pestana = [&](const std::string& nombre) { Clic(p, "Administrador/Cuerpo/Pestanas/" + nombre); };
    // Waits for the notice that follows a save and dismisses it, so that it is out of the way
    // before the next click.
    const auto avisoLeido = [&] {
        p.Exigir({{"cmd", "wait"}, {"active", "Aviso/Caja"}, {"timeout", 20}});
        Clic(p, "Aviso/Caja/Contenido/BotonAceptar");
    };
    Escena(p, "Inicio sesion");
    Escribir(p, "Lienzo/Contenido/GrupoCorreo/Correo", prueba::ServicioDePrueba::kCorreoAdmin);
    Escribir(p, "Lienzo/Contenido/GrupoContrasena/Contrasena", prueba::ServicioDePrueba::kContrasenaAdmin);
    Clic(p, "Lienzo/Contenido/Entrar");
    Escena(p, "Administrador");

    // No tab is chosen first: the test relies on administration opening on this screen.
    Escribir(p, en("Nuevo", "Formulario/Nombre"), "La Mancarita");
    Escribir(p, en("Nuevo", "Formulario/Historia"), "Una mujer del monte que imita voces.");
    Escribir(p, en("Nuevo", "Formulario/Imagen"), "Bruja.png");
    Escribir(p, en("Nuevo", "Formulario/Modelo"), "modelos/mancarita.glb");
    Clic(p, en("Nuevo", "Formulario/Tipos/Leyenda"));
    Clic(p, en("Nuevo", "Formulario/Guardar"));
    avisoLeido();
    Foto(p, "a1-nuevo");

    // The new character is the list's last, below the rows in view: the list has loaded when its
    // first character shows, and the search brings the new one up.
    pestana("Editar");
    p.Exigir({{"cmd", "wait"}, {"text", "La Madremonte"}, {"timeout", 20}});
    // Typed in lower case, so the search has to ignore case to find "La Mancarita".
    Escribir(p, en("Editar", "Buscador"), "mancarita");
    p.Exigir({{"cmd", "wait"}, {"text", "La Mancarita"}, {"timeout", 20}});
    // The path names a row but not a character, so this click relies on the search having left the
    // new one as the row it reaches.
    Clic(p, en("Editar", "Lista/Contenido/FilaPlantilla/Boton"));
    p.Exigir({{"cmd", "wait"}, {"active", en("Editar", "PanelEditar")}});
    // Typing adds to the text already in the field: "La Mancarita" becomes "La Mancarita del
    // Monte", the name looked for on the next tab.
    Escribir(p, en("Editar", "PanelEditar/Tarjeta/Formulario/Nombre"), " del Monte");
    Clic(p, en("Editar", "PanelEditar/Tarjeta/Formulario/Tipos/Mito"));
    Foto(p, "a2-editar");
    Clic(p, en("Editar", "PanelEditar/Tarjeta/Formulario/Acciones/Guardar"));
    avisoLeido();

    pestana("Eliminar");
    p.Exigir({{"cmd", "wait"}, {"text", "La Madremonte"}, {"timeout", 20}});
    // The word "del" is only in the edited name, so finding the row also shows that the edit was
    // saved.
    Escribir(p, en("Eliminar", "Buscador"), "la mancarita del");
    p.Exigir({{"cmd", "wait"}, {"text", "La Mancarita del Monte"}, {"timeout", 20}});
    Clic(p, en("Eliminar", "Lista/Contenido/FilaPlantilla/Boton"));
    // Nothing is clicked between the row's button and this panel, and no notice is dismissed on
    // this path.
    p.Exigir({{"cmd", "wait"}, {"active", en("Eliminar", "PanelConfirmado")}, {"timeout", 20}});
    Foto(p, "a3-eliminado");

    pestana("Visitantes");
    // The expected total matches the single visitor created at the start.
    p.Exigir({{"cmd", "wait"}, {"text", "Visitas totales: 1"}, {"timeout", 20}});
    p.Exigir({{"cmd", "wait"}, {"text", "Carmen Lucía"}, {"timeout", 20}});
    Foto(p, "a4-visitantes");
    Clic(p, "Administrador/Encabezado/Salir");
    Escena(p, "Inicio sesion");
    p.Exigir({{"cmd", "quit"}});
    EXPECT_EQ(p.Terminar(), 0);

    // Back to the twelve characters of the demo content.
    EXPECT_EQ(servicio.Get("personajes").cuerpo.dump().find("Mancarita"), std::string::npos);
}

} // namespace
