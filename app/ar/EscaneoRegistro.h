#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/ar/ImageTarget.h"
#include "engine/ar/TargetStatus.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"

// Sits beside the image target of a sculpture (after it on the same object). Each time the
// target is tracked it records the scan with the service, once per account, character and
// device, and hands the long texts placed on the target to the listen button, which reads them
// at once unless this same target was narrated less than a minute ago or is still being read.
// A scan that fails for lack of a connection or by a service error goes to ColaEscaneos.
class EscaneoRegistro : public engine::Component {
public:
    static constexpr const char* AvisoSinSesion = "No hay sesión iniciada; no se registra el escaneo.";
    // Texts of at most this many UTF-16 code units (titles, captions) are not narrated.
    static constexpr size_t LargoMaximoNoNarrado = 80;
    static constexpr float EsperaEntreNarraciones = 60;

    // The character's id on the service; 0 or less: scans of this target are not recorded.
    int idPersonaje = 0;

    // Puts the component in the binding table, so scene files place it with its "idPersonaje".
    static void Registrar();

    void RegistrarEscaneo();
    bool Enviando() const { return enviando; }

    // The stored-settings key that marks this account's scan of `idPersonaje` as recorded.
    static std::string ClaveMarca(std::string_view email, int idPersonaje);
    // The narration memory names a component by its instance id and a moment by the engine's
    // clock, both of which start again with a new engine (in the app there is one per run).
    static void OlvidarNarraciones();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void AlCambiarEstado(engine::ImageTarget& comportamiento, engine::TargetStatus estado);
    void Narrar();
    bool LeerYa() const;
    std::string Historia() const;
    engine::Task EnviarProgreso(std::string email);
    void AlResponder(const std::string& email, const std::string& texto, int codigoHttp) const;

    engine::Ref<engine::ImageTarget> observador;
    int suscripcion = 0;
    bool enviando = false;

    // Process-wide, across scene loads: the last target whose narration started, and when.
    static std::int64_t ultimoNarrado;
    static float ultimaVez;
};
