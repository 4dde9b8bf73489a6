/*
 * Listens for submit on the input field of its own object and hands over to the next field or a
 * button.
 */
#include "app/navigation/CampoSiguiente.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

using namespace engine;

void CampoSiguiente::Registrar() {
    ComponentRegistry::Register<CampoSiguiente>("CampoSiguiente")
        .Field("siguiente", &CampoSiguiente::siguiente)
        .Optional()
        .Field("boton", &CampoSiguiente::boton);
}

void CampoSiguiente::Start() {
    InputField* campo = GetObject().GetComponent<InputField>();
    if (!campo) {
        Log::Warning("CampoSiguiente en '" + GetObject().Name() + "' no está sobre un campo de texto.");
        return;
    }
    campo->OnSubmit().AddListener(*this, [this](const std::string&) { Avanzar(); });
}

// A next field that is not interactable counts as none and falls through to the button. With
// neither usable, the submit does nothing here.
void CampoSiguiente::Avanzar() {
    if (siguiente && siguiente->IsInteractable())
        siguiente->ActivateInputField();
    else if (boton && boton->IsInteractable())
        boton->OnClick().Invoke();
}
