#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/net/WebForm.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"

// What the new character form and the edit panel share: the two type toggles that exclude each
// other, and the five character fields of the creation and update requests.
class FormularioPersonaje {
public:
    FormularioPersonaje() = delete;

    // Turning one toggle on turns the other off; turning one off changes nothing else, so both
    // may be off. The handlers go with `dueno`.
    static void ExcluirTipos(const engine::Component& dueno, engine::Ref<engine::Toggle> mito,
                             engine::Ref<engine::Toggle> leyenda);

    // "Mito" when the Mito toggle is on, otherwise "Leyenda" (also when neither is on).
    static std::string Tipo(const engine::Toggle* mito);

    // Whether the scene set all four text inputs; logs the ones `dueno` lacks. A form without one
    // would send that field blank and so erase it on the service.
    static bool CamposPresentes(std::string_view dueno, const engine::InputField* nombre,
                                const engine::InputField* historia, const engine::InputField* imagen,
                                const engine::InputField* modelo);

    // Adds "nombre", "historia", "imagen", "modelo" (each trimmed at both ends) and "tipo".
    static void AgregarCampos(engine::WebForm& form, const engine::InputField* nombre,
                              const engine::InputField* historia, const engine::InputField* imagen,
                              const engine::InputField* modelo, const engine::Toggle* mito);

    // The text of an input, "" when the scene set none.
    static std::string Texto(const engine::InputField* input);
};
