#pragma once

#include <cstddef>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

// The tab bar of the administration scene: the i-th button among the direct children of
// `pestanas` shows the i-th direct child of `pantallas` and hides the others. The chosen tab's
// child "Indicador" is shown, the others' hidden. Both fields are set on the scene object.
class PestanasAdministrador : public engine::Component {
public:
    engine::Ref<engine::Object> pestanas;
    engine::Ref<engine::Object> pantallas;
    int inicial = 0;

    static void Registrar();

    void Elegir(size_t indice);

protected:
    void Start() override;
};
