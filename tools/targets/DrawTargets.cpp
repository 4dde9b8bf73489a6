// Writes the AR scene's targets from the reference service's demo content into an assets
// folder: each demo character's plaque under ra/ (the service illustrator's drawing in a
// mosaic frame that the camera finds well) and
// the scene file scenes/RA.json, with one image target per character, in the service's order,
// so target i carries the id the service gives its i-th character.
//
//   draw-targets <assets folder>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include <opencv2/imgcodecs.hpp>

#include "PlacaTexturada.h"
#include "service/src/demo/IlustradorDemo.h"
#include "service/src/demo/PersonajesDemo.h"

namespace {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

constexpr const char* kPrimario = "#004D00";
constexpr const char* kTexto = "#1B1B1B";
constexpr const char* kAcento = "#C8A24A";
constexpr const char* kFondoCamara = "#26302C";
constexpr double kEncabezado = 190;
constexpr double kMargen = 60;
constexpr double kLadoImagen = 560;
// The camera's view fills the screen behind the header; what shows on it starts this far from
// the top, below the header and the band a cut-out may push it down by.
constexpr double kArriba = kEncabezado + 100;
// Room below the story card for the listen button (150 above the bottom, 130 high).
constexpr double kBajoTarjeta = 320;

Json Componente(const std::string& tipo, Json campos = Json::object()) {
    Json c = {{"type", tipo}};
    if (!campos.empty()) c["fields"] = std::move(campos);
    return c;
}

Json Objeto(const std::string& nombre, Json componentes, Json hijos = Json::array()) {
    Json o = {{"name", nombre}, {"components", std::move(componentes)}};
    if (!hijos.empty()) o["children"] = std::move(hijos);
    return o;
}

Json Estirado(double izquierda, double abajo, double derecha, double arriba) {
    return Componente("LayoutRect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}},
                                     {"offsetMin", {izquierda, abajo}}, {"offsetMax", {-derecha, -arriba}}});
}

Json ArribaAlCentro(double y, double ancho, double alto) {
    return Componente("LayoutRect", {{"anchorMin", {0.5, 1}}, {"anchorMax", {0.5, 1}}, {"pivot", {0.5, 1}},
                                     {"anchoredPosition", {0, -y}}, {"sizeDelta", {ancho, alto}}});
}

Json Etiqueta(const std::string& texto, double tamano, int estilo, const std::string& color, int alineacion) {
    return Componente("Label", {{"text", texto}, {"fontSize", tamano}, {"fontStyle", estilo}, {"color", color},
                                {"alignment", alineacion}, {"raycastTarget", false}});
}

Json Encabezado() {
    Json atras = Objeto("Atras",
                        {Componente("LayoutRect", {{"anchorMin", {0, 0.5}}, {"anchorMax", {0, 0.5}}, {"pivot", {0, 0.5}},
                                                   {"anchoredPosition", {30, 0}}, {"sizeDelta", {130, 130}}}),
                         Componente("Image", {{"color", "#FFFFFF00"}}),
                         Componente("Button", {{"onClick", {{{"target", "Lienzo/Encabezado/Atras"},
                                                              {"component", "CambiarEscena"},
                                                              {"operation", "IrAEscena"}}}}}),
                         Componente("CambiarEscena"), Componente("TeclaAtras")},
                        {Objeto("Icono", {Estirado(33, 33, 33, 33),
                                          Componente("Image", {{"sprite", "ui/atras.png"}, {"preserveAspect", true},
                                                               {"raycastTarget", false}})})});
    return Objeto("Encabezado",
                  {Componente("LayoutRect", {{"anchorMin", {0, 1}}, {"anchorMax", {1, 1}}, {"pivot", {0.5, 1}},
                                             {"sizeDelta", {0, kEncabezado}}}),
                   Componente("Image", {{"color", kPrimario}}), Componente("SafeAreaHeader")},
                  {Objeto("Titulo", {Estirado(190, 0, 190, 0), Etiqueta("Escanear", 54, 1, "#FFFFFF", 4)}),
                   std::move(atras)});
}

// A bar of the viewfinder's corner marks, `ancho` x `alto`, at corner (x, y) of its parent.
Json Trazo(const std::string& nombre, double x, double y, double ancho, double alto) {
    return Objeto(nombre, {Componente("LayoutRect", {{"anchorMin", {x, y}}, {"anchorMax", {x, y}}, {"pivot", {x, y}},
                                                     {"sizeDelta", {ancho, alto}}}),
                           Componente("Image", {{"color", "#E8E8E4"}, {"raycastTarget", false}})});
}

// What a visitor sees before any plaque is in view: corner marks where the picture will show
// and a hint under them.
Json Visor() {
    Json hijos = Json::array();
    for (auto [nombre, x, y] : {std::tuple{"ArribaIzquierda", 0, 1}, {"ArribaDerecha", 1, 1}, {"AbajoIzquierda", 0, 0},
                                {"AbajoDerecha", 1, 0}}) {
        hijos.push_back(Trazo(std::string(nombre) + "Horizontal", x, y, 100, 10));
        hijos.push_back(Trazo(std::string(nombre) + "Vertical", x, y, 10, 100));
    }
    hijos.push_back(Objeto("Guia", {Componente("LayoutRect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 0}},
                                                              {"pivot", {0.5, 1}}, {"anchoredPosition", {0, -40}},
                                                              {"sizeDelta", {200, 120}}}),
                                    Etiqueta("Apunta la cámara a la placa de una escultura.", 40, 0, "#FFFFFFCC", 1)}));
    return Objeto("Visor", {ArribaAlCentro(kArriba, kLadoImagen, kLadoImagen)}, std::move(hijos));
}

// What the camera's view says instead of filming: a title and a line under it, where the
// viewfinder would be; hidden until the view finds there is no camera, or no permission.
Json SinCamara(const std::string& nombre, const std::string& titulo, const std::string& texto) {
    // Across the screen inside the side margins, on wide screens too.
    const Json franja = Componente("LayoutRect", {{"anchorMin", {0, 1}}, {"anchorMax", {1, 1}}, {"pivot", {0.5, 1}},
                                                 {"anchoredPosition", {0, -kArriba}},
                                                 {"sizeDelta", {-2 * kMargen, kLadoImagen}}});
    Json aviso = Objeto(nombre, {franja},
                        {Objeto("Titulo", {Componente("LayoutRect", {{"anchorMin", {0, 1}}, {"anchorMax", {1, 1}},
                                                                     {"pivot", {0.5, 1}}, {"sizeDelta", {0, 140}}}),
                                           Etiqueta(titulo, 46, 1, "#FFFFFF", 4)}),
                         Objeto("Texto", {Estirado(0, 0, 0, 160), Etiqueta(texto, 40, 0, "#FFFFFFCC", 1)})});
    aviso["active"] = false;
    return aviso;
}

Json Historia(const std::string& ruta, const std::string& historia) {
    Json texto = Objeto("Texto", {Componente("LayoutRect", {{"anchorMin", {0, 1}}, {"anchorMax", {1, 1}},
                                                            {"pivot", {0.5, 1}}, {"sizeDelta", {0, 0}}}),
                                  Etiqueta(historia, 40, 0, kTexto, 0), Componente("SizeFitter", {{"verticalFit", 2}})});
    return Objeto("Historia",
                  {Estirado(40, 30, 40, 120), Componente("Image", {{"color", "#FFFFFF00"}}), Componente("RectMask"),
                   Componente("ScrollRect", {{"content", ruta + "/Historia/Texto"}, {"viewport", ruta + "/Historia"},
                                             {"horizontal", false}, {"vertical", true}, {"movementType", 1}})},
                  {std::move(texto)});
}

Json Objetivo(const servicio::PersonajeDemo& personaje, int id) {
    const std::string nombre = fs::path(personaje.imagen).stem().string();
    const std::string ruta = "Lienzo/VistaCamara/" + nombre;
    const std::string imagen = std::string("ra/") + personaje.imagen;
    const std::string tarjeta = ruta + "/Contenido/Tarjeta";
    Json contenido = Objeto(
        "Contenido", {Estirado(0, 0, 0, 0)},
        {Objeto("Imagen", {ArribaAlCentro(kArriba, kLadoImagen, kLadoImagen),
                           Componente("Image", {{"sprite", imagen}, {"preserveAspect", true}, {"raycastTarget", false}}),
                           Componente("CameraStandIn")}),
         Objeto("Tarjeta",
                {Estirado(kMargen, kBajoTarjeta, kMargen, kArriba + kLadoImagen + 40),
                 Componente("Image", {{"sprite", {{"file", "ui/redondeado-32.png"}, {"border", 32}}}, {"type", 1},
                                      {"color", "#FFFFFF"}})},
                {Objeto("Nombre", {Componente("LayoutRect", {{"anchorMin", {0, 1}}, {"anchorMax", {1, 1}}, {"pivot", {0.5, 1}},
                                                             {"anchoredPosition", {0, -24}}, {"sizeDelta", {-80, 80}}}),
                                   Etiqueta(personaje.nombre, 46, 1, kPrimario, 4)}),
                 Historia(tarjeta, personaje.historia)})});
    return Objeto(nombre,
                  {Estirado(0, 0, 0, 0),
                   Componente("ImageTarget", {{"targetName", nombre}, {"picture", imagen}, {"content", ruta + "/Contenido"}}),
                   Componente("EscaneoRegistro", {{"idPersonaje", id}})},
                  {std::move(contenido)});
}

// The camera's picture fills the screen behind the header, each tracked plaque outlined in the
// accent colour; a target's reference picture stands in for it only while nothing is filmed.
Json Escena() {
    const std::string vistaRuta = "Lienzo/VistaCamara/";
    Json vista = Objeto(
        "VistaCamara",
        {Estirado(0, 0, 0, 0),
         Componente("CameraView", {{"color", kFondoCamara}, {"viewfinder", vistaRuta + "Visor"},
                                   {"noCamera", vistaRuta + "SinCamara"}, {"noPermission", vistaRuta + "SinPermiso"},
                                   {"outlineColor", kAcento}, {"outlineWidth", 10}}),
         Componente("RectMask")},
        {Visor(),
         SinCamara("SinCamara", "No hay cámara disponible",
                   "Telvarion necesita la cámara del teléfono para reconocer las placas de las esculturas. "
                   "Mientras tanto, puedes conocer sus historias en el catálogo."),
         SinCamara("SinPermiso", "Sin permiso para usar la cámara",
                   "Para reconocer las placas de las esculturas, permite que Telvarion use la cámara en los "
                   "ajustes del teléfono y vuelve a abrir esta pantalla.")});
    int id = 0;
    for (const servicio::PersonajeDemo& personaje : servicio::PersonajesDemo::Todos())
        vista["children"].push_back(Objetivo(personaje, ++id));
    Json lienzo = Objeto(
        "Lienzo",
        {Componente("LayoutRect"), Componente("Canvas", {{"sortingOrder", 0}}),
         Componente("ScreenScaler", {{"uiScaleMode", 1}, {"referenceResolution", {1080, 1920}}, {"matchWidthOrHeight", 0.5}}),
         Componente("Raycaster")},
        {std::move(vista), Encabezado()});
    return {{"objects", {std::move(lienzo)}}};
}

bool Escribir(const fs::path& archivo, const std::string& texto) {
    std::ofstream salida(archivo, std::ios::binary | std::ios::trunc);
    salida << texto;
    return static_cast<bool>(salida);
}

// The character's plaque, from its drawing, for the camera to find.
bool DibujarPlaca(const fs::path& dibujo, const fs::path& placa) {
    const cv::Mat original = cv::imread(dibujo.string(), cv::IMREAD_COLOR);
    return !original.empty() && cv::imwrite(placa.string(), PlacaTexturada::Dibujar(original, placa.stem().string()));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "uso: draw-targets <carpeta de assets>\n");
        return 2;
    }
    const fs::path assets = argv[1];
    // The illustrator keeps pictures that exist, so it draws into an empty folder of its own.
    const fs::path dibujos = fs::temp_directory_path() / ("draw-targets-" + std::to_string(::getpid()));
    fs::remove_all(dibujos);
    servicio::IlustradorDemo::DibujarTodo(dibujos);
    fs::create_directories(assets / "ra");
    for (const servicio::PersonajeDemo& personaje : servicio::PersonajesDemo::Todos())
        if (!DibujarPlaca(dibujos / personaje.imagen, assets / "ra" / personaje.imagen)) {
            std::fprintf(stderr, "no se pudo dibujar la placa de %s\n", personaje.imagen);
            return 1;
        }
    fs::remove_all(dibujos);
    if (!Escribir(assets / "scenes" / "RA.json", Escena().dump(2) + "\n")) {
        std::fprintf(stderr, "no se pudo escribir %s\n", (assets / "scenes" / "RA.json").c_str());
        return 1;
    }
    return 0;
}
