// The catalogue without a connection: the list, marks and progress kept on the device from the
// last good answers, the scans still queued counted as scanned, a line saying so at the top.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DatosDemo.h"
#include "EscenaTelvarion.h"
#include "app/ar/ColaEscaneos.h"
#include "app/catalogue/Buscar.h"
#include "app/catalogue/CatalogoGuardado.h"
#include "engine/ui/TextGraphic.h"

using engine::LogLevel;

namespace {

// Plays canned answers to the progress and list requests, loads the catalogue scene and reads back
// the texts of its list. Kept answers come from an earlier online load, from a sign-in or from
// direct calls to CatalogoGuardado. The tests separate a failed connection, where the kept list is
// shown, from an error sent by the service, where it is not. The parameterised fixture at the end
// compares a picture of the kept list under two device profiles.
constexpr const char* kProgreso = R"({"status":"OK","message":"","personajes":[2],"total":4})";
constexpr const char* kLista =
    R"({"status":"OK","message":"","personajes":[{"Id":1,"Nombre":"Uno","Imagen":"1.png"},)"
    R"({"Id":2,"Nombre":"Dos","Imagen":"2.png"},{"Id":3,"Nombre":"Tres","Imagen":"3.png"},)"
    R"({"Id":4,"Nombre":"Cuatro","Imagen":"4.png"}]})";

class BuscarSinConexionTest : public EscenaTelvarion {
protected:
    static constexpr const char* Contenido = "Catalogo/Cuerpo/Lista/Contenido";

    // The answers are registered before the scene loads, so they are in place when it asks. The
    // four frames leave time for both requests, which go out one after the other.
    void AbrirEnLinea(const std::string& progreso, const std::string& lista) {
        transporte->Answer(200, progreso).ForUrl("api/progreso");
        transporte->Answer(200, lista).ForUrl("api/personajes");
        Cargar("Catalogo");
        Paso(4);
    }
    void AbrirSinConexion() {
        transporte->Fail("sin red").ForUrl("api/progreso");
        transporte->Fail("sin red").ForUrl("api/personajes");
        Cargar("Catalogo");
        Paso(4);
    }

    // What the catalogue's list shows, top to bottom: the progress line and the rows' labels.
    std::vector<std::string> Filas() const { return TextosDeLaLista(Contenido); }

    const std::string marca = Buscar::MarcaEscaneado;
};

TEST_F(BuscarSinConexionTest, OfflineTheKeptListShowsWithItsMarksAndQueuedScansThenOnlineTheLiveOne) {
    IniciarSesion(1);
    AbrirEnLinea(kProgreso, kLista);
    // The kept progress holds only character 2, so this queued scan adds a second one: 2 of 4
    // gives the 50% below, with marks on both Dos and Tres.
    ColaEscaneos::Obtener().Encolar("ana@correo.co", 3);  // scanned since, without a connection

    AbrirSinConexion();
    // Falling back to the kept list does not silence the failure: it is still logged as an error.
    EXPECT_TRUE(registro.Contains(LogLevel::Error,
                                  std::string("Error al obtener personajes: ") + ApiTelvarion::MensajeSinConexion));
    EXPECT_EQ(Filas(), (std::vector<std::string>{Buscar::AvisoSinConexion,
                                                 "<b>Mi progreso:</b> 2 de 4 mitos escaneados (50%)", "Uno",
                                                 "Dos" + marca, "Tres" + marca, "Cuatro"}));
    EXPECT_EQ(Buscar(Contenido).Child(0).GetComponent<engine::TextGraphic>()->GetColor(),
              Buscar::ColorAvisoSinConexion);
    // The search works on the kept list, and the line stays.
    Componente<engine::InputField>("Catalogo/Cuerpo/Buscador").SetText("tres");
    Paso(2);
    // One row is left, yet the line still says 2 of 4, because the count covers the whole kept
    // list and not the rows found.
    EXPECT_EQ(Filas(), (std::vector<std::string>{Buscar::AvisoSinConexion,
                                                 "<b>Mi progreso:</b> 2 de 4 mitos escaneados (50%)",
                                                 "Tres" + marca}));

    // The live answers differ from the kept ones in both total and list, so a leftover would show.
    // Two scans of 5 give 40%, the notice is gone, and Cinco has no mark because 5 is not among
    // the scanned ids.
    AbrirEnLinea(R"({"status":"OK","message":"","personajes":[2,3],"total":5})",
                 R"({"status":"OK","message":"","personajes":[{"Id":5,"Nombre":"Cinco"}]})");
    EXPECT_EQ(Filas(), (std::vector<std::string>{"<b>Mi progreso:</b> 2 de 5 mitos escaneados (40%)", "Cinco"}));
}

TEST_F(BuscarSinConexionTest, NothingKeptOrAListRefusedByTheServiceShowsNothingAsBefore) {
    IniciarSesion(1);
    AbrirSinConexion();
    EXPECT_TRUE(Filas().empty()) << "nothing was ever kept";

    // A list is kept by hand first; without it the empty result below would say nothing about how
    // a refusal is treated.
    CatalogoGuardado::GuardarPersonajes(kLista);
    transporte->Answer(200, kProgreso).ForUrl("api/progreso");
    transporte->Answer(500, R"({"status":"ERROR","message":"Base de datos caída."})").ForUrl("api/personajes");
    Cargar("Catalogo");
    Paso(4);
    EXPECT_TRUE(Filas().empty()) << "the service answered: its refusal is not a lack of connection";
}

TEST_F(BuscarSinConexionTest, EachSignInKeepsTheCatalogueForAVisitorWhoNeverOpenedIt) {
    // With the empty scene loaded, the two requests checked below cannot come from the catalogue
    // screen.
    Cargar("Vacia");
    // Called before the sign-in, so that the object exists by the time the session starts.
    CatalogoGuardado::Obtener();
    transporte->Answer(200, kProgreso).ForUrl("api/progreso");
    transporte->Answer(200, kLista).ForUrl("api/personajes");
    IniciarSesion(1);
    Paso(6);
    EXPECT_EQ(Rutas(), (std::vector<std::string>{"GET progreso", "GET personajes"}));
    Paso(6);
    EXPECT_EQ(Rutas().size(), 2u) << "once per session";

    AbrirSinConexion();
    // Nothing is queued here, so only character 2 from the kept progress counts: 1 of 4, 25%.
    EXPECT_EQ(Filas(), (std::vector<std::string>{Buscar::AvisoSinConexion,
                                                 "<b>Mi progreso:</b> 1 de 4 mitos escaneados (25%)", "Uno",
                                                 "Dos" + marca, "Tres", "Cuatro"}));
    // A bad answer never replaces a kept one.
    CatalogoGuardado::GuardarPersonajes(R"({"status":"OK","message":""})");
    // The answer before this one says OK but has no list, and this one stands for a failed
    // connection. Neither may overwrite the four characters already kept.
    CatalogoGuardado::GuardarPersonajes(ApiTelvarion::RespuestaSinConexion);
    ASSERT_TRUE(CatalogoGuardado::Personajes());
    EXPECT_EQ(CatalogoGuardado::Personajes()->personajes->size(), 4u);
}

class CapturaSinConexionTest : public EscenaTelvarion, public ::testing::WithParamInterface<engine::DeviceProfile> {};

TEST_P(CapturaSinConexionTest, TheKeptList) {
    UsarPerfil(GetParam());
    IniciarSesion(1);
    CatalogoGuardado::GuardarPersonajes(demo::ListaJson(demo::Personajes()));
    CatalogoGuardado::GuardarProgreso("ana@correo.co", R"({"status":"OK","message":"","personajes":[2,5],"total":12})");
    // Character 9 is not in the kept progress, so the queued scan joins 2 and 5: 3 of 12.
    ColaEscaneos::Obtener().Encolar("ana@correo.co", 9);
    // Fails every request, the row pictures included, so the capture depends only on what is kept.
    transporte->Fail("sin red").Always();
    Cargar("Catalogo");
    Paso(6);
    EXPECT_TRUE(Captura("catalogo", "sin-conexion"));
}

INSTANTIATE_TEST_SUITE_P(Perfiles, CapturaSinConexionTest,
                         ::testing::Values(engine::DeviceProfile::Plain1080x1920(),
                                           engine::DeviceProfile::Notch1080x2400()));

} // namespace
