#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Toggle;
} // namespace engine

// Three brightness levels on a settings screen, chosen with three toggles and shown by the
// transparency of an image laid over the screen: the lower the brightness, the more opaque the
// overlay. Nothing is stored: every time the screen starts it begins again at the medium level.
class ControlBrillo : public engine::Component {
public:
    static void Registrar();

    engine::Ref<engine::Toggle> toggleBajo;
    engine::Ref<engine::Toggle> toggleMedio;
    engine::Ref<engine::Toggle> toggleAlto;
    engine::Ref<engine::Image> imagenPantalla;

    static constexpr float IntensidadBaja = 0.3f;
    static constexpr float IntensidadMedia = 0.6f;
    static constexpr float IntensidadAlta = 1.0f;

protected:
    void Start() override;

private:
    void Conectar(engine::Toggle& toggle, float intensidad);
    void CambiarBrillo(float intensidad);
};
