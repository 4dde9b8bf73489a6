/*
 * Turns the command line into an Opciones value in one pass, then checks what can only be judged
 * once all arguments are read. Options with a text value go through a table from name to member,
 * while flags and the camera number have their own branches. The first mistake ends the reading.
 */
#include "desktop/Opciones.h"

#include <map>

#include "engine/platform/DeviceProfile.h"

namespace {

std::string PerfilesConocidos() {
    std::string nombres;
    for (const engine::DeviceProfile& p : engine::DeviceProfile::All()) nombres += (nombres.empty() ? "" : ", ") + p.name;
    return nombres;
}

bool LeerCamara(const std::string& texto, int& camara) {
    // Three digits at most keep stoi from throwing or overflowing: "12" gives 12, while "", "-1"
    // and "1000" are refused and leave `camara` untouched.
    if (texto.empty() || texto.size() > 3 || texto.find_first_not_of("0123456789") != std::string::npos) return false;
    camara = std::stoi(texto);
    return true;
}

} // namespace

const char* Opciones::Ayuda() {
    return R"(Uso: telvarion [opciones]

  --server ORIGEN      origen del servicio web (predeterminado: http://127.0.0.1:8787)
  --data DIR           carpeta de los ajustes guardados (predeterminada: ~/.local/share/telvarion)
  --profile NOMBRE     perfil del dispositivo: plain-1080x1920 (predeterminado), notch-1080x2400,
                       insets-1080x2340, notch-720x1600
  --scene NOMBRE       primera escena (predeterminada: "Inicio sesion")
  --script ARCHIVO     guion de automatización, un objeto JSON por línea ("-": entrada estándar)
  --screenshots DIR    carpeta de las capturas del guion (predeterminada: la actual)
  --speech DIR         la voz como archivos WAV y un registro de llamadas, en lugar de los altavoces
  --assets DIR         carpeta de escenas, imágenes y fuentes
  --deployment ARCHIVO datos del despliegue (predeterminado: el de demostración)
  --camera N           la escena RA rastrea las placas con la cámara N (/dev/videoN)
  --video ARCHIVO      la escena RA rastrea las placas en un vídeo, desde su inicio cada vez
                       (sin --camera ni --video, las teclas y el guion hacen de cámara)
  --headless           sin ventana ni dispositivo de audio; los fotogramas se dibujan igual
  --help               muestra esta ayuda
)";
}

std::optional<Opciones> Opciones::Leer(const std::vector<std::string>& argumentos, std::string& error) {
    Opciones o;
    // Pointers to members let one piece of code store any text option; a new one needs a field and
    // an entry here, plus its line in Ayuda.
    const std::map<std::string, std::string Opciones::*> conValor = {
        {"--server", &Opciones::servidor},         {"--data", &Opciones::carpetaDatos},
        {"--profile", &Opciones::perfil},          {"--scene", &Opciones::escena},
        {"--script", &Opciones::guion},            {"--screenshots", &Opciones::carpetaCapturas},
        {"--speech", &Opciones::carpetaVoz},       {"--assets", &Opciones::carpetaRecursos},
        {"--deployment", &Opciones::despliegue},   {"--video", &Opciones::video},
    };
    // An empty `error` is how the caller tells "--help" from a mistake, so text left from earlier
    // use must go.
    error.clear();
    for (size_t i = 0; i < argumentos.size(); ++i) {
        const std::string& opcion = argumentos[i];
        if (opcion == "--help") return std::nullopt;
        if (opcion == "--headless") {
            o.sinVentana = true;
            continue;
        }
        if (opcion == "--camera") {
            // The bounds test comes first, so `++i` never steps past the last argument; it also
            // consumes the number, which would otherwise be read as an option.
            if (i + 1 >= argumentos.size() || !LeerCamara(argumentos[++i], o.camara)) {
                error = "--camera espera el número de una cámara (0, 1, ...)";
                return std::nullopt;
            }
            continue;
        }
        const auto campo = conValor.find(opcion);
        if (campo == conValor.end()) {
            error = "Opción desconocida: " + opcion;
            return std::nullopt;
        }
        if (i + 1 >= argumentos.size()) {
            error = "Falta el valor de " + opcion;
            return std::nullopt;
        }
        // The next argument is stored whatever it looks like, and a repeated option keeps its last
        // value.
        o.*(campo->second) = argumentos[++i];
    }
    if (!engine::DeviceProfile::Named(o.perfil)) {
        error = "Perfil desconocido: " + o.perfil + " (conocidos: " + PerfilesConocidos() + ")";
        return std::nullopt;
    }
    // Camera 0 is a valid choice, so "not given" is -1 and the test is `>= 0`.
    if (o.camara >= 0 && !o.video.empty()) {
        error = "Use --camera o --video, no las dos";
        return std::nullopt;
    }
    if (o.escena.empty()) {
        error = "La primera escena no puede estar vacía";
        return std::nullopt;
    }
    return o;
}
