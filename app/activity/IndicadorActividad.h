#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Object;
} // namespace engine

// A small wheel that turns at the top right of the screen while a request to the service has
// been on its way for more than 300 ms, so a visitor on a slow network sees that the app is
// working. It lives on a code-built canvas of its own at sorting order 800 (above the
// verification panel, below the listen button and the dialogs), survives scene loads, takes no
// touches and never changes what the screens do.
class IndicadorActividad : public engine::Component {
public:
    static constexpr int OrdenLienzo = 800;
    static constexpr double Demora = 0.3;

    // Builds the indicator once; later calls find the one there is.
    static IndicadorActividad& Crear();
    bool Visible() const;

protected:
    void Update() override;

private:
    static constexpr int Puntos = 8;

    void Girar(int fase);

    engine::Ref<engine::Object> rueda;
    std::array<engine::Ref<engine::Image>, Puntos> puntos;
    int fase = -1;

    static inline engine::Ref<IndicadorActividad> instancia;
};
