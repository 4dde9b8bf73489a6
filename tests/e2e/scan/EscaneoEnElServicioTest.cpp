// The "RA" scene file against a fresh reference service: its targets are the service's demo
// characters, and tracking two of them records both as the visitor's progress.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/api/RespuestaPersonajes.h"
#include "app/api/RespuestaProgreso.h"
#include "app/api/Rutas.h"
#include "app/ar/EscaneoRegistro.h"
#include "app/ComponentesApp.h"
#include "engine/ar/DesktopTracker.h"
#include "engine/ar/SimulatedCamera.h"
#include "engine/audio/SilentAudioOutput.h"
#include "engine/core/SceneAsset.h"
#include "engine/core/ScopedInstall.h"
#include "engine/settings/Settings.h"
#include "engine/speech/DesktopJavaBridge.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiAssets.h"
#include "Protocolo.h"
#include "tests/support/PasosHasta.h"

namespace {

// The desktop bridge, writing no files, for longer than the engine of the fixture lives (a base
// constructed before it); by the time it goes, no Java handle may be left.
class PuenteDeEscritorio {
protected:
    PuenteDeEscritorio() {
        engine::DesktopSpeechOptions voz;
        voz.output = engine::DesktopSpeechOptions::Output::Files;
        auto propio = std::make_unique<engine::DesktopJavaBridge>(voz);
        puente = propio.get();
        anterior = engine::JavaBridge::Install(std::move(propio));
    }
    ~PuenteDeEscritorio() {
        EXPECT_EQ(puente->LiveHandles(), 0) << "quedaron referencias Java sin liberar";
        engine::JavaBridge::Install(std::move(anterior));
    }

    // Whether the speech engine was asked to speak `texto` first, flushing what it was saying.
    bool Hablo(const std::string& texto) const {
        const std::string linea = "speak telvarion_0 flush: " + texto;
        const auto lineas = puente->CallLog();
        return std::find(lineas.begin(), lineas.end(), linea) != lineas.end();
    }

private:
    // The desktop's speech engine plays through the audio output; the keys stand in for the camera.
    engine::ScopedInstall<engine::AudioOutput, engine::SilentAudioOutput> salida;
    engine::ScopedInstall<engine::Camera, engine::SimulatedCamera> camara;
    engine::DesktopJavaBridge* puente = nullptr;
    std::unique_ptr<engine::JavaBridge> anterior;
};

class EscaneoEnElServicio : protected PuenteDeEscritorio, public Protocolo {
protected:
    EscaneoEnElServicio() {
        ComponentesApp::Registrar();
        EscaneoRegistro::OlvidarNarraciones();
        engine::UiAssets::SetFolder(TELVARION_ASSETS_DIR);
        motor.SetSceneSource(engine::SceneAsset::Source(TELVARION_ASSETS_DIR "/scenes"));
    }

    bool EsperarHasta(const std::function<bool()>& hecho) {
        return prueba::PasosHasta([this] { Paso(); }, hecho);
    }

    // How far, on average per colour channel out of 255, the middle of a target's plaque is from
    // the drawing it frames (draw-targets lays the drawing 80 pixels in from each side).
    static double DiferenciaConElDibujo(const engine::Texture& placa, const engine::Texture& dibujo) {
        constexpr int kMarco = 80;
        const int lado = placa.width - 2 * kMarco;
        double suma = 0;
        int muestras = 0;
        for (int y = 4; y < lado - 4; y += 3)
            for (int x = 4; x < lado - 4; x += 3) {
                const size_t a = (static_cast<size_t>(y + kMarco) * placa.width + x + kMarco) * 4;
                const size_t b = (static_cast<size_t>(y * dibujo.height / lado) * dibujo.width + x * dibujo.width / lado) * 4;
                for (int c = 0; c < 3; ++c) suma += std::abs(placa.rgba[a + c] - dibujo.rgba[b + c]);
                muestras += 3;
            }
        return suma / muestras;
    }

    static std::string TextoDe(const engine::Object& objetivo, const std::string& ruta) {
        const engine::Object* o = objetivo.FindPath(ruta);
        const auto* label = o ? o->GetComponent<engine::Label>() : nullptr;
        return label ? label->GetText() : "(sin " + ruta + ")";
    }

    engine::DesktopTracker rastreador;
};

TEST_F(EscaneoEnElServicio, TheTargetsAreTheServicesCharactersAndTwoScansBecomeProgress) {
    ASSERT_TRUE(servicio.NuevoVisitante("Ana", "ana@correo.co").size() > 0);
    ASSERT_TRUE(IniciarSesion("ana@correo.co", "Visita#2026").Ok());
    ASSERT_TRUE(motor.LoadSceneNow("RA"));

    const auto catalogo = Pedir<RespuestaPersonajes>(ApiTelvarion::Get(Rutas::Personajes));
    ASSERT_TRUE(catalogo.personajes) << catalogo.message;
    std::map<int, PersonajeApi> porId;
    for (const PersonajeApi& p : *catalogo.personajes) porId[p.Id] = p;
    const auto objetivos = rastreador.Targets();
    ASSERT_EQ(objetivos.size(), porId.size());
    for (const engine::ImageTarget* t : objetivos) {
        const engine::Object& o = t->GetObject();
        const auto* escaneo = o.GetComponent<EscaneoRegistro>();
        ASSERT_NE(escaneo, nullptr) << o.Name();
        ASSERT_TRUE(porId.count(escaneo->idPersonaje)) << o.Name() << " lleva un id que el servicio no tiene";
        const PersonajeApi& p = porId[escaneo->idPersonaje];
        EXPECT_EQ(p.Imagen, t->TargetName() + ".png");
        EXPECT_EQ(TextoDe(o, "Contenido/Tarjeta/Nombre"), p.Nombre);
        EXPECT_EQ(TextoDe(o, "Contenido/Tarjeta/Historia/Texto"), p.Historia) << p.Nombre;
        ASSERT_NE(t->Picture(), nullptr) << o.Name();
        const auto servida = Imagen(p.Imagen);
        ASSERT_NE(servida, nullptr) << p.Imagen;
        EXPECT_EQ(t->Picture()->width, servida->width);
        EXPECT_LT(DiferenciaConElDibujo(*t->Picture(), *servida), 12.0)
            << p.Imagen << ": the scene's plaque frames the picture the service serves";
    }

    // Each is recorded and read at once, its first paragraph spoken first.
    for (const char* nombre : {"Patasola", "Mohan"}) {
        ASSERT_TRUE(rastreador.Track(nombre));
        const engine::Object& o = rastreador.Find(nombre)->GetObject();
        const std::string historia = TextoDe(o, "Contenido/Tarjeta/Historia/Texto");
        const std::string marca = EscaneoRegistro::ClaveMarca("ana@correo.co", o.GetComponent<EscaneoRegistro>()->idPersonaje);
        EXPECT_TRUE(EsperarHasta([&] { return engine::Settings::Current().HasKey(marca); })) << nombre;
        EXPECT_TRUE(EsperarHasta([&] { return Hablo(historia.substr(0, historia.find('\n'))); })) << nombre;
    }

    const auto progreso = Pedir<RespuestaProgreso>(ApiTelvarion::Get(Rutas::Progreso));
    ASSERT_TRUE(progreso.personajes) << progreso.message;
    std::vector<int> vistos = *progreso.personajes;
    std::sort(vistos.begin(), vistos.end());
    const int patasola = rastreador.Find("Patasola")->GetObject().GetComponent<EscaneoRegistro>()->idPersonaje;
    const int mohan = rastreador.Find("Mohan")->GetObject().GetComponent<EscaneoRegistro>()->idPersonaje;
    EXPECT_EQ(vistos, (std::vector<int>{std::min(patasola, mohan), std::max(patasola, mohan)}));
    EXPECT_EQ(progreso.total, static_cast<int>(porId.size()));
}

} // namespace
