/*
 * Builds the desktop app from its options, runs it frame by frame and takes it down again. Iniciar
 * replaces the process-wide backends (settings, web transport, audio, Java bridge, camera),
 * keeping what each one replaced, then creates the engine, the renderer, the first scene and, when
 * asked for, the window and the script. Ejecutar repeats Paso at a steady pace until fin_ is set
 * by the window, the script or PedirFin. Key names from the window and from the script meet in
 * Tecla. The destructor puts the old backends back once the engine is gone, so the order of steps
 * matters at both ends.
 */
#include "desktop/Programa.h"

#include <chrono>
#include <filesystem>
#include <system_error>
#include <thread>

#include "app/api/ApiTelvarion.h"
#include "app/deployment/Despliegue.h"
#include "app/ComponentesApp.h"
#include "app/activity/IndicadorActividad.h"
#include "app/ar/ColaEscaneos.h"
#include "app/catalogue/CatalogoGuardado.h"
#include "app/settings/MusicaFondo.h"
#include "app/font/Tipografia.h"
#include "desktop/Automatizacion.h"
#include "desktop/Ventana.h"
#include "engine/ar/Camera.h"
#include "engine/ar/SimulatedCamera.h"
#include "engine/ar/camera/TrackingCamera.h"
#include "engine/ar/camera/VideoSource.h"
#include "engine/audio/SilentAudioOutput.h"
#include "engine/audio/sdl/SdlAudioOutput.h"
#include "engine/core/ProgramFiles.h"
#include "engine/cache/PictureCache.h"
#include "engine/core/SceneAsset.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/WebPolling.h"
#include "engine/platform/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/settings/FileSettings.h"
#include "engine/speech/DesktopJavaBridge.h"
#include "engine/ui/Color.h"
#include "engine/ui/UiAssets.h"
#include "engine/ui/UiSystem.h"

#ifndef TELVARION_ASSETS_DIR
#define TELVARION_ASSETS_DIR "assets"
#endif
// The installed place of the assets, from the program's folder, and the build folder that an
// uninstalled program runs in: both given by the packaging rules (cmake/Packaging.cmake).
#ifndef TELVARION_BUILD_DIR
#define TELVARION_BUILD_DIR ""
#endif
#ifndef TELVARION_INSTALLED_ASSETS
#define TELVARION_INSTALLED_ASSETS "../share/telvarion"
#endif

using engine::Log;

namespace {

// In seconds; Ejecutar turns it into clock ticks, about 16.67 ms.
constexpr double kFotograma = 1.0 / 60;

// For messages only: the capture itself is opened by number. Camera 0 reads "/dev/video0".
std::string Dispositivo(int camara) { return "/dev/video" + std::to_string(camara); }

// Handed to TrackingCamera as the function that opens its source. Access is asked on each call,
// not remembered from PrepararCamara, so the answer fits the device at that moment. An empty
// source means there is nothing to film with, and failure then holds the reason.
engine::TrackingCamera::Opening AbrirCamara(int camara) {
    engine::TrackingCamera::Opening apertura;
    apertura.device = true;
    apertura.failure = engine::VideoSource::CameraAccess(camara);
    // Filming stands here for access granted. With any other state the device is not opened and
    // that state goes back as the reason.
    if (apertura.failure != engine::Camera::State::Filming) return apertura;
    auto fuente = std::make_unique<engine::VideoSource>(camara);
    // Set before the attempt, so a device that is present but does not open counts as Missing. It
    // stays in place after a success too, so source has to be looked at first.
    apertura.failure = engine::Camera::State::Missing;
    if (fuente->Opened()) apertura.source = std::move(fuente);
    else Log::Error("La cámara " + Dispositivo(camara) + " existe, pero no se pudo abrir.");
    return apertura;
}

// PrepararCamara has already tried the file once, but it may have gone since, so a failed opening
// is logged here and gives an empty source.
engine::TrackingCamera::Opening AbrirVideo(const std::string& video) {
    engine::TrackingCamera::Opening apertura;
    auto fuente = std::make_unique<engine::VideoSource>(video);
    if (fuente->Opened()) apertura.source = std::move(fuente);
    else Log::Error("No se pudo abrir de nuevo el vídeo " + video + ".");
    return apertura;
}

} // namespace

Programa::Programa(Opciones opciones, std::ostream& salida) : opciones_(std::move(opciones)), salida_(salida) {}

// Users go before what they use: the script holds references to the engine, its input and the
// renderer, sondeo_ is attached to the engine and ui_ points into it. The backends return in the
// reverse order of their installation. This also works after an Iniciar that stopped halfway,
// since resetting an empty pointer does nothing.
Programa::~Programa() {
    guion_.reset();
    ventana_.reset();
    sondeo_.Reset();
    pintor_.reset();
    ui_ = nullptr;
    motor_.reset();
    // The camera has its own flag because it is installed last and can fail: after an unreadable
    // video the other four backends have been replaced and the camera has not. Without the flag an
    // empty camaraAnterior_ would be installed over the current one.
    if (camaraInstalada_) engine::Camera::Install(std::move(camaraAnterior_));
    if (instalados_) {
        engine::JavaBridge::Install(std::move(puenteAnterior_));
        engine::AudioOutput::Install(std::move(audioAnterior_));
        engine::WebTransport::Install(std::move(transporteAnterior_));
        engine::Settings::Install(std::move(ajustesAnteriores_));
    }
}

// Joins by path rules: "scenes" under "/opt/app" gives "/opt/app/scenes", and an empty part gives
// the folder with a separator at its end. An absolute part would replace the folder altogether.
std::string Programa::Recursos(const std::string& parte) const {
    const std::filesystem::path carpeta =
        opciones_.carpetaRecursos.empty()
            ? engine::ProgramFiles::Find(TELVARION_BUILD_DIR, TELVARION_ASSETS_DIR, TELVARION_INSTALLED_ASSETS)
            : std::filesystem::path(opciones_.carpetaRecursos);
    return (carpeta / parte).string();
}

// Also fills carpetaDatos_, which Iniciar needs later for the picture cache. When it returns false
// nothing has been installed, so there is nothing to put back.
bool Programa::PrepararAjustes() {
    std::filesystem::path carpeta;
    if (opciones_.carpetaDatos.empty()) {
        auto delUsuario = engine::FileSettings::UserDataFolder();
        if (!delUsuario) return false;
        carpeta = *delUsuario;
    } else {
        carpeta = opciones_.carpetaDatos;
        std::error_code error;
        // A folder that is already there is no error, so the code is set only when the folder
        // cannot be had.
        std::filesystem::create_directories(carpeta, error);
        if (error) {
            Log::Error("No se pudo crear la carpeta de datos " + carpeta.string() + ": " + error.message());
            return false;
        }
        // Sets the mode to 0700, so other users cannot read the stored settings. The outcome is
        // not looked at: a file system without such modes does not stop the start.
        std::filesystem::permissions(carpeta, std::filesystem::perms::owner_all, error);
    }
    ajustesAnteriores_ = engine::Settings::Install(std::make_unique<engine::FileSettings>(carpeta / "ajustes.json"));
    carpetaDatos_ = carpeta;
    return true;
}

void Programa::PrepararSonido() {
    std::shared_ptr<engine::AudioOutput> salida;
    if (!opciones_.sinVentana) salida = engine::SdlAudioOutput::Open();
    // Covers two cases: headless, where the device was never tried, and a window whose device did
    // not open. An output is installed either way.
    if (!salida) salida = std::make_shared<engine::SilentAudioOutput>();
    audioAnterior_ = engine::AudioOutput::Install(std::move(salida));

    engine::DesktopSpeechOptions voz;
    if (!opciones_.carpetaVoz.empty()) {
        std::error_code error;
        std::filesystem::create_directories(opciones_.carpetaVoz, error);
        voz.folder = opciones_.carpetaVoz;
        voz.output = engine::DesktopSpeechOptions::Output::Files;
    }
    // Headless, speech written to files takes as long as it would to hear, as on a phone.
    voz.paced = opciones_.sinVentana;
    puenteAnterior_ = engine::JavaBridge::Install(std::make_unique<engine::DesktopJavaBridge>(std::move(voz)));
}

bool Programa::PrepararCamara() {
    std::unique_ptr<engine::Camera> camara;
    if (!opciones_.video.empty()) {
        // A trial opening: this temporary source is gone once the condition is evaluated, and
        // TrackingCamera gets its own through AbrirVideo. A video wins over a camera number when
        // both are set.
        if (!engine::VideoSource(opciones_.video).Opened()) {
            Log::Error("No se pudo abrir el vídeo " + opciones_.video + ": no existe o no es un vídeo que se pueda leer.");
            return false;
        }
        camara = std::make_unique<engine::TrackingCamera>([video = opciones_.video] { return AbrirVideo(video); });
    } else if (opciones_.camara >= 0) {
        const int numero = opciones_.camara;
        // Asked here only to log the reason early. The camera is installed whatever the answer,
        // and AbrirCamara asks again.
        const auto acceso = engine::VideoSource::CameraAccess(numero);
        if (acceso == engine::Camera::State::Denied)
            Log::Error("Sin permiso para usar la cámara " + Dispositivo(numero) +
                       " (¿pertenece el usuario al grupo video?): la escena RA lo dirá.");
        else if (acceso == engine::Camera::State::Missing)
            Log::Error("No hay ninguna cámara " + Dispositivo(numero) + ": la escena RA lo dirá.");
        camara = std::make_unique<engine::TrackingCamera>([numero] { return AbrirCamara(numero); });
    } else {
        camara = std::make_unique<engine::SimulatedCamera>();  // the keys stand in for the camera
    }
    camaraAnterior_ = engine::Camera::Install(std::move(camara));
    camaraInstalada_ = true;
    return true;
}

// Ends the start-up line of the log. It tests the video before the number, as PrepararCamara does,
// so it names the source in use; with the simulated camera it is empty.
std::string Programa::DescribirCamara() const {
    if (!opciones_.video.empty()) return ", vídeo " + opciones_.video;
    if (opciones_.camara >= 0) return ", cámara " + Dispositivo(opciones_.camara);
    return "";
}

void Programa::RegistrarTipos() {
    ComponentesApp::Registrar();
    Tipografia::Instalar();
}

// After a false the object is half built and fit only to be destroyed: motor_ may still be null,
// and Motor() would dereference it.
bool Programa::Iniciar() {
    const auto perfil = engine::DeviceProfile::Named(opciones_.perfil);
    if (!perfil) {
        Log::Error("Perfil de dispositivo desconocido: " + opciones_.perfil);
        return false;
    }
    engine::Screen::Use(*perfil);
    engine::UiAssets::SetFolder(Recursos(""));
    if (!PrepararAjustes()) return false;
    transporteAnterior_ = engine::WebTransport::Install(std::make_unique<engine::CurlTransport>());
    // Set once the first two backends are in. PrepararSonido replaces the other two and has no
    // failing return, so whenever a later step returns false the destructor has all four to put
    // back.
    instalados_ = true;
    PrepararSonido();
    if (!PrepararCamara()) return false;

    Despliegue::Cargar(opciones_.despliegue.empty() ? Recursos("deployment/demo.json") : opciones_.despliegue);
    if (!ApiTelvarion::ConfigurarServidor(opciones_.servidor.empty() ? ApiTelvarion::ServidorLocal
                                                                      : opciones_.servidor))
        return false;

    motor_ = std::make_unique<engine::Engine>();
    ui_ = &engine::UiSystem::Of(*motor_);
    pintor_ = std::make_unique<engine::Renderer>();
    sondeo_ = engine::WebPolling::Attach(*motor_);
    // Pictures on disk beside the settings, so the catalogue shows them without a connection.
    motor_->Part<engine::PictureCache>().Configure(engine::PictureCache::LimitsFrom(engine::Settings::Current()),
                                                   carpetaDatos_ / "imagenes");
    RegistrarTipos();
    motor_->SetSceneSource(engine::SceneAsset::Source(Recursos("scenes")));
    if (!motor_->LoadSceneNow(opciones_.escena)) return false;
    IndicadorActividad::Crear();
    MusicaFondo::Iniciar();
    // Offline use: scans kept for later are tried at once, the catalogue kept for each session.
    ColaEscaneos::Obtener();
    CatalogoGuardado::Obtener();

    if (!opciones_.sinVentana) {
        ventana_ = Ventana::Abrir(perfil->width, perfil->height, "Telvarion");
        if (!ventana_) {
            Log::Error("Sin pantalla no hay ventana: use --headless para ejecutar sin ella.");
            return false;
        }
    }
    if (!opciones_.guion.empty()) {
        // Holds references into this object and functions that capture this, so a scripted key
        // takes the same way through Tecla as one pressed in the window.
        Automatizacion::Entorno entorno{*motor_, ui_->Input(), *pintor_, bitacora_,
                                        opciones_.carpetaCapturas.empty() ? "." : opciones_.carpetaCapturas,
                                        [this](const std::string& tecla) { return Tecla(tecla); },
                                        [this](const std::string& objetivo, bool rastreado, std::string& error) {
                                            return Rastrear(objetivo, rastreado, error);
                                        }};
        if (!opciones_.carpetaCapturas.empty()) {
            std::error_code error;
            std::filesystem::create_directories(opciones_.carpetaCapturas, error);
        }
        guion_ = std::make_unique<Automatizacion>(std::make_unique<LectorLineas>(opciones_.guion), std::move(entorno),
                                                  salida_);
    }
    Log::Info("Telvarion en marcha: escena \"" + opciones_.escena + "\", perfil " + perfil->name + ", servidor " +
              ApiTelvarion::Servidor() + DescribirCamara() + (ventana_ ? "" : ", sin ventana"));
    return true;
}

// The three editing keys are matched first and so never reach the tracker. While a camera or video
// films, HandleKey is not called, and a tracker key gives false like an unknown name.
bool Programa::Tecla(const std::string& nombre) {
    engine::UiInput& entrada = ui_->Input();
    if (nombre == "Enter") entrada.Enter();
    else if (nombre == "Backspace") entrada.Backspace();
    else if (nombre == "Escape") entrada.Back();
    else return !Filmando() && rastreador_.HandleKey(nombre);
    return true;
}

bool Programa::Rastrear(const std::string& objetivo, bool rastreado, std::string& error) {
    if (rastreado ? rastreador_.Track(objetivo) : rastreador_.Lose(objetivo)) return true;
    error = "No hay ningún objetivo RA llamado " + objetivo + " en la escena " + motor_->ActiveSceneName();
    return false;
}

// Window events and the script come before the engine's frame, so their input is there when it
// runs, and Mostrar follows to show the result. Once fin_ is set the current frame still runs to
// its end, and nothing here clears it again.
bool Programa::Paso() {
    if (ventana_ && !ventana_->Atender(ui_->Input(), [this](const std::string& tecla) { return Tecla(tecla); }))
        fin_ = true;
    if (guion_) {
        guion_->Avanzar();
        // With a window open the end of the script leaves the program running for the user;
        // headless, it ends the program.
        if (guion_->PidioSalir() || (!ventana_ && guion_->Terminado())) fin_ = true;
    }
    motor_->Frame();
    if (ventana_) ventana_->Mostrar(*pintor_);
    return !fin_;
}

int Programa::Ejecutar() {
    using Reloj = std::chrono::steady_clock;
    const auto periodo = std::chrono::duration_cast<Reloj::duration>(std::chrono::duration<double>(kFotograma));
    auto siguiente = Reloj::now();
    while (Paso()) {
        // The due time advances from the last due time, not from now, so small delays in waking do
        // not add up. Due at 100 ms, the next is 116.7: a frame done at 110 sleeps until then,
        // while one done at 130 moves the due time to 130, and the one after is due at 146.7.
        siguiente += periodo;
        const auto ahora = Reloj::now();
        // A frame that ran late does not make the next ones hurry.
        if (siguiente < ahora) siguiente = ahora;
        else std::this_thread::sleep_until(siguiente);
    }
    Log::Info("Telvarion se cierra.");
    return 0;
}
