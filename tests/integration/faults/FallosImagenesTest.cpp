// What the screens that show pictures from the service do when a picture download goes wrong in
// every way the network allows: each picture keeps what it had, the catalogue warns once per
// picture and the administration screens say nothing. The screens run on their scene files; the
// service's answers are scripted, the pictures cross the real web client to a loopback peer.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "LoopbackServer.h"
#include "SelfSignedCertificate.h"
#include "FaultPeer.h"
#include "RespuestasHostiles.h"
#include "SamplePictures.h"
#include "TransporteMixto.h"
#include "app/api/ApiTelvarion.h"
#include "engine/ui/Image.h"
#include "EscenaTelvarion.h"

using namespace std::chrono_literals;
using engine::Image;
using engine::Object;
using engine::Texture;
using faulttest::FaultPeer;
using hostiles::Http;

namespace {

const std::string kPersonajes = R"({"status":"OK","message":"","personajes":[)"
                                R"({"Id":1,"Nombre":"Niño del Agua","Historia":"h","Imagen":"uno.png","Modelo_3d":"m","Tipo":"Mito"},)"
                                R"({"Id":2,"Nombre":"La Tunda","Historia":"h","Imagen":"dos dos.png","Modelo_3d":"m","Tipo":"Leyenda"}]})";
const std::string kProgreso = R"({"status":"OK","message":"","personajes":[1],"total":2})";
const std::string kUsuarios = R"({"status":"OK","message":"","usuarios":[)"
                              R"({"nombre":"Ana","fecha_ultimo_acceso":"2026-12-01 10:00:00"},)"
                              R"({"nombre":"Luis","fecha_ultimo_acceso":"2026-12-02 11:00:00"}]})";

// A screen that shows pictures, and where they are.
struct Pantalla {
    const char* nombre;
    int rol;
    const char* escena;
    const char* pestana;      // the administration tab that opens it; nullptr: none
    std::vector<std::pair<std::string, std::string>> respuestas;  // route → the service's answer
    std::string plantilla;    // the row template's picture, which gets a placeholder
    std::string contenedor;   // the rows
    const char* hijo;         // the row's picture
    const char* panel;        // a detail panel's picture the first row's "Button" opens; nullptr: none
    std::vector<std::string> avisos;  // the log when no picture loads; empty: nothing at all
};

const std::string kEditar = "Administrador/Cuerpo/Pantallas/Editar/";
const std::string kEliminar = "Administrador/Cuerpo/Pantallas/Eliminar/";
const std::string kVisitantes = "Administrador/Cuerpo/Pantallas/Visitantes/";

const Pantalla kPantallas[] = {
    {"catálogo: filas y panel de detalle", 1, "Catalogo", nullptr,
     {{"api/progreso", kProgreso}, {"api/personajes", kPersonajes}},
     "Catalogo/FilaPlantilla/Image", "Catalogo/Cuerpo/Lista/Contenido", "Image", "Catalogo/PanelInfo/Tarjeta/Imagen",
     {"No se pudo cargar imagen: dos dos.png", "No se pudo cargar imagen: uno.png",
      "No se pudo cargar imagen: uno.png"}},
    {"edición", 2, "Administrador", "Editar", {{"api/personajes", kPersonajes}}, kEditar + "FilaPlantilla/Image",
     kEditar + "Lista/Contenido", "Image", nullptr, {}},
    {"borrado", 2, "Administrador", "Eliminar", {{"api/personajes", kPersonajes}}, kEliminar + "FilaPlantilla/Image",
     kEliminar + "Lista/Contenido", "Image", nullptr, {}},
    {"visitantes: el icono de las filas", 2, "Administrador", "Visitantes", {{"api/admin/usuarios", kUsuarios}},
     kVisitantes + "FilaUsuario/Icono", kVisitantes + "Lista/Contenido", "Icono", nullptr, {}},
};

// How one picture download goes.
struct Caso {
    const char* nombre;
    std::function<FaultPeer::Script()> guion;  // empty: nothing listens
    bool certificadoAjeno = false;  // instead: a TLS peer no authority vouches for, serving the picture
    bool llega = false;             // the picture arrives and is shown
};

// Where the pictures of one case come from, for as long as it lives.
class Origen {
public:
    Origen(const Caso& caso, const nettest::SelfSignedCertificate& certificado, const std::string& png) {
        if (caso.certificadoAjeno) {
            tls_.emplace(certificado.Certificate(), certificado.Key());
            tls_->Routes().Get(R"(/Images/.*)", [png](const httplib::Request&, httplib::Response& res) {
                res.set_content(png, "image/png");
            });
            tls_->Start();
            direccion_ = tls_->Url("");
        } else if (caso.guion) {
            par_.emplace(caso.guion());
            direccion_ = par_->Origin();
        } else {
            direccion_ = FaultPeer::RefusingOrigin();
        }
    }
    const std::string& Direccion() const { return direccion_; }

private:
    std::optional<FaultPeer> par_;
    std::optional<nettest::LoopbackServer> tls_;
    std::string direccion_;
};

class FallosImagenes : public EscenaTelvarion {
protected:
    ~FallosImagenes() override { ApiTelvarion::ConfigurarServidor(ApiTelvarion::ServidorLocal); }

    // The pictures of the rows shown under the screen's container (spare rows are hidden).
    std::vector<Image*> Filas(const Pantalla& p) const {
        std::vector<Image*> imagenes;
        Object& contenedor = Buscar(p.contenedor);
        for (size_t i = 0; i < contenedor.ChildCount(); ++i)
            if (Object* hijo = contenedor.Child(i).FindChild(p.hijo); hijo && !contenedor.Child(i).IsPendingDestroy() &&
                contenedor.Child(i).ActiveSelf())
                imagenes.push_back(hijo->GetComponent<Image>());
        return imagenes;
    }

    // Frames, in real time, until `listo` holds and no picture is on its way; then the tasks
    // that waited for the pictures resume.
    void EsperarImagenes(const std::function<bool()>& listo) {
        for (const auto fin = std::chrono::steady_clock::now() + 20s;
             (!listo() || mixto->ImagenesEnCurso() > 0) && std::chrono::steady_clock::now() < fin;) {
            Paso();
            std::this_thread::sleep_for(1ms);
        }
        Paso(2);
    }

    // The screen opened with its placeholders in place, its rows loaded, and its detail panel
    // opened from the first row (which downloads that picture once more).
    void Abrir(const Pantalla& p) {
        IniciarSesion(p.rol);
        Cargar(p.escena);
        Componente<Image>(p.plantilla).SetSprite(marcador);
        if (p.panel) Componente<Image>(p.panel).SetSprite(anterior);
        for (const auto& [ruta, cuerpo] : p.respuestas) transporte->Answer(200, cuerpo).ForUrl(ruta);
        if (p.pestana) Tocar(std::string("Administrador/Cuerpo/Pestanas/") + p.pestana);
        EsperarImagenes([&] { return Filas(p).size() == 2; });
        if (!p.panel) return;
        Object& contenedor = Buscar(p.contenedor);
        for (size_t i = 0; i < contenedor.ChildCount(); ++i)
            if (Object* boton = contenedor.Child(i).FindChild("Button")) {  // the progress line has none
                Tocar(*boton);
                break;
            }
        EsperarImagenes([] { return true; });
    }

    // The warnings and errors logged, in order of their text.
    std::vector<std::string> Avisos() const {
        std::vector<std::string> avisos;
        for (const auto& e : registro.Entries())
            if (e.level != engine::LogLevel::Log) avisos.push_back(e.message);
        std::ranges::sort(avisos);
        return avisos;
    }

    engine::ScopedTransport<TransporteMixto> mixto{*transporte};
    const std::shared_ptr<const Texture> marcador = std::make_shared<const Texture>(Texture{1, 1, {200, 0, 200, 255}, {}});
    const std::shared_ptr<const Texture> anterior = std::make_shared<const Texture>(Texture{1, 1, {0, 90, 0, 255}, {}});
};

TEST_F(FallosImagenes, APictureThatDoesNotArriveLeavesWhatWasShownAndIsLoggedAsTheScreenSays) {
    const Texture servida = nettest::Gradient(6, 4);
    const std::string png = nettest::EncodePng(servida);
    const std::string cabeceraPng = "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\n";
    auto responder = [](std::string bytes) { return [bytes] { return FaultPeer::Reply(bytes); }; };
    const Caso casos[] = {
        {"la imagen", responder(Http("200 OK", "image/png", png)), false, true},
        {"conexión rechazada", {}},
        // The whole picture arrives, but not the whole body announced, nor the end of the chunks.
        {"conexión cortada a mitad del cuerpo",
         [&] {
             return FaultPeer::Reset(cabeceraPng + "Content-Length: " + std::to_string(png.size() + 100) + "\r\n\r\n" + png);
         }},
        {"cuerpo por trozos cortado",
         [&] {
             char tamano[16];
             std::snprintf(tamano, sizeof tamano, "%zx\r\n", png.size());
             return FaultPeer::Reply(cabeceraPng + "Transfer-Encoding: chunked\r\n\r\n" + tamano + png + "\r\n");
         }},
        {"401 con JSON", responder(Http("401 Unauthorized", "application/json", hostiles::Json401))},
        {"401 con HTML", responder(Http("401 Unauthorized", "text/html", "<html>401</html>"))},
        {"500 con JSON", responder(Http("500 Internal Server Error", "application/json", hostiles::Json500))},
        {"500 con HTML", responder(Http("500 Internal Server Error", "text/html", "<h1>Error</h1>"))},
        // No length announced: the client's own limit has to stop it.
        {"cuerpo de 50 MB",
         [&] { return FaultPeer::Flood(cabeceraPng + "Connection: close\r\n\r\n" + png.substr(0, 8), 50u * 1000 * 1000); }},
        {"UTF-8 inválido en lugar de la imagen", responder(Http("200 OK", "application/json", hostiles::Utf8Invalido))},
        {"JSON con un byte NUL en lugar de la imagen", responder(Http("200 OK", "application/json", hostiles::ConNul))},
        {"certificado que nadie avala", {}, true},
    };
    const nettest::SelfSignedCertificate certificado;
    for (const Pantalla& pantalla : kPantallas) {
        for (const Caso& caso : casos) {
            SCOPED_TRACE(std::string(pantalla.nombre) + ", " + caso.nombre);
            const Origen origen(caso, certificado, png);
            ASSERT_TRUE(ApiTelvarion::ConfigurarServidor(origen.Direccion()));
            registro.Clear();
            Abrir(pantalla);
            const std::vector<Image*> filas = Filas(pantalla);
            EXPECT_EQ(filas.size(), 2u) << "the rows are built whatever their pictures do";
            // The picture served, or else what the widget showed before: a row's placeholder; for
            // the panel, opened anew, its scene's own (none), never an earlier character's.
            auto comprobar = [&](const Image& imagen, const std::shared_ptr<const Texture>& tenia) {
                if (!caso.llega) {
                    EXPECT_EQ(imagen.Sprite(), tenia);
                    return;
                }
                ASSERT_TRUE(imagen.Sprite());
                EXPECT_EQ(imagen.Sprite()->width, servida.width);
                EXPECT_EQ(imagen.Sprite()->rgba, servida.rgba);
            };
            for (const Image* fila : filas) comprobar(*fila, marcador);
            if (pantalla.panel) comprobar(Componente<Image>(pantalla.panel), nullptr);
            EXPECT_EQ(Avisos(), caso.llega ? std::vector<std::string>{} : pantalla.avisos);
            EXPECT_TRUE(ApiTelvarion::HaySesion()) << "a picture's answer never touches the session";
            Cargar("Vacia");
        }
    }
}

} // namespace
