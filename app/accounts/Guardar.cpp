/*
 * Drives the registration form from its first list to the hand-over to e-mail verification. Start
 * loads the countries; choosing a country loads its departments, and choosing a department loads
 * its municipalities. Each dropdown has a parallel list of ids in which position 0 is the
 * placeholder, and the chosen index is the only link between the two. RegistrarUsuario checks all
 * fields, marks the wrong ones and sends the form, and AtenderRegistro decides what the answer
 * leads to. The register button follows both the terms toggle and registroEnCurso.
 */
#include "app/accounts/Guardar.h"

#include <string>

#include "app/accounts/ReglasContrasena.h"
#include "app/api/ApiTelvarion.h"
#include "app/api/OpcionArrayWrapper.h"
#include "app/api/RespuestaApi.h"
#include "app/api/Rutas.h"
#include "app/dialogs/TerminosCondiciones.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/net/WebForm.h"
#include "engine/text/Unicode.h"
#include "engine/ui/Image.h"

using engine::Unicode;
using engine::WebForm;
using Campos = Rutas::Campos;

void Guardar::Registrar() {
    engine::ComponentRegistry::Register<Guardar>("Guardar")
        .Field("inputNombre", &Guardar::inputNombre)
        .Field("inputCorreo", &Guardar::inputCorreo)
        .Field("inputContrasena", &Guardar::inputContrasena)
        .Field("inputConfirmarContrasena", &Guardar::inputConfirmarContrasena)
        .Field("dropdownPais", &Guardar::dropdownPais)
        .Field("dropdownDepartamento", &Guardar::dropdownDepartamento)
        .Field("dropdownMunicipio", &Guardar::dropdownMunicipio)
        .Field("toggleMostrarContrasena", &Guardar::toggleMostrarContrasena)
        .Field("toggleAceptarTerminos", &Guardar::toggleAceptarTerminos)
        .Field("botonRegistrar", &Guardar::botonRegistrar)
        .Field("verificarCorreo", &Guardar::verificarCorreo);
}

void Guardar::Start() {
    inputNombre->SetCharacterLimit(LimiteNombre);
    inputCorreo->SetCharacterLimit(LimiteCorreo);
    inputContrasena->SetCharacterLimit(LimiteContrasena);
    inputConfirmarContrasena->SetCharacterLimit(LimiteContrasena);
    // Off until the terms toggle changes, because ValidarTerminos is what turns it on.
    botonRegistrar->SetInteractable(false);
    Conectar();
    CargarPaises();
    // Applied once by hand, so the fields match the toggle's state in the scene before anyone
    // touches it.
    MostrarOcultarContrasena();
}

void Guardar::Conectar() {
    toggleAceptarTerminos->OnValueChanged().AddListener(*this, [this](bool) { ValidarTerminos(); });
    TerminosCondiciones::Preparar(toggleAceptarTerminos.Get());
    toggleMostrarContrasena->OnValueChanged().AddListener(*this, [this](bool) { MostrarOcultarContrasena(); });
    botonRegistrar->OnClick().AddListener(*this, [this] { StartTask(RegistrarUsuario()); });
    dropdownPais->OnValueChanged().AddListener(*this, [this](int) { CargarDepartamentos(); });
    dropdownDepartamento->OnValueChanged().AddListener(*this, [this](int) { CargarMunicipios(); });
}

// Called when the toggle changes and again when a registration ends. Both must go through here:
// accepting the terms again during a request would otherwise turn the button back on.
void Guardar::ValidarTerminos() {
    // Off while a registration waits, whatever the terms do meanwhile: one in flight at most.
    botonRegistrar->SetInteractable(toggleAceptarTerminos->IsOn() && !registroEnCurso);
}

void Guardar::MostrarOcultarContrasena() {
    const auto tipo = toggleMostrarContrasena->IsOn() ? engine::InputField::ContentType::Standard
                                                      : engine::InputField::ContentType::Password;
    // Both password fields change together, so the confirmation is never masked while the other is
    // readable.
    for (engine::InputField* campo : {inputContrasena.Get(), inputConfirmarContrasena.Get()}) {
        campo->SetContentType(tipo);
        campo->ForceLabelUpdate();
    }
}

bool Guardar::ValidarCorreo(std::string_view correo) { return ReglasContrasena::CorreoValido(correo); }

// Registration has its own strength rule, separate from the SeguraParaPerfil that the profile
// screen uses.
bool Guardar::ValidarContrasena(std::string_view contrasena) {
    return ReglasContrasena::SeguraParaRegistro(contrasena);
}

// Colours the Image on the control's own object, which works alike for text fields and dropdowns.
// A control without one stays unmarked, though its check still stops the registration.
void Guardar::MarcarError(engine::Selectable& control) const {
    if (auto* imagen = control.GetObject().GetComponent<engine::Image>()) imagen->SetColor(colorError);
}

void Guardar::LimpiarError(engine::Selectable& control) const {
    if (auto* imagen = control.GetObject().GetComponent<engine::Image>()) imagen->SetColor(colorNormal);
}

void Guardar::CargarPaises() { StartTask(CargarOpciones(Rutas::Paises, dropdownPais, idsPaises)); }

void Guardar::CargarDepartamentos() {
    // Until the countries have arrived there is no id to ask with, so a change of the dropdown is
    // ignored.
    if (idsPaises.empty()) return;
    StartTask(CargarOpciones(Rutas::Departamentos(IdElegido(*dropdownPais, idsPaises)), dropdownDepartamento,
                             idsDepartamentos));
}

void Guardar::CargarMunicipios() {
    if (idsDepartamentos.empty()) return;
    StartTask(CargarOpciones(Rutas::Municipios(IdElegido(*dropdownDepartamento, idsDepartamentos)),
                             dropdownMunicipio, idsMunicipios));
}

// With ids {"0", "5", "9"}, index 2 gives "9" and index 0 gives "0"; index 3 or -1 also gives "0"
// instead of reading outside the list.
std::string Guardar::IdElegido(const engine::Dropdown& dropdown, const std::vector<std::string>& ids) {
    const int i = dropdown.Value();
    return i >= 0 && static_cast<size_t>(i) < ids.size() ? ids[static_cast<size_t>(i)] : IdVacio;
}

// Stricter than IdElegido: index 0 is a valid position there but counts as no choice here, so the
// placeholder cannot pass as an answer.
bool Guardar::Elegido(const engine::Dropdown& dropdown, const std::vector<std::string>& ids) {
    const int i = dropdown.Value();
    return i > 0 && static_cast<size_t>(i) < ids.size();
}

// The route and the dropdown reference are taken by value so the task keeps its own while it
// waits. The id list has to be a reference, since the callback fills the form's own member.
engine::Task Guardar::CargarOpciones(std::string ruta, engine::Ref<engine::Dropdown> dropdown,
                                     std::vector<std::string>& listaIds) {
    co_await ApiTelvarion::Enviar(ApiTelvarion::Get(ruta), [&listaIds, &dropdown](const std::string& texto) {
        const auto r = ApiTelvarion::Leer<OpcionArrayWrapper>(texto);
        // An answer without a list leaves the previous options and ids untouched, so the two still
        // match. An empty list is different: it goes on and leaves just the placeholder.
        if (!r.opciones) {
            ApiTelvarion::Mostrar(nullptr, r.message);
            return;
        }
        // Clearing puts the value back on the placeholder without telling anyone, so a reload
        // never reloads the next list down the chain.
        dropdown->ClearOptions();
        // Ids and options grow in step from here, placeholder first. Two countries give three
        // options and three ids, so ids[i] belongs to option i; adding or skipping an entry in one
        // only would send the wrong id.
        listaIds.assign(1, IdVacio);
        std::vector<engine::DropdownOption> opciones{{OpcionVacia, nullptr}};
        for (const Opcion& o : *r.opciones) {
            opciones.push_back({o.nombre, nullptr});
            listaIds.push_back(o.id);
        }
        dropdown->AddOptions(opciones);
        dropdown->SetValue(0);
        dropdown->RefreshShownValue();
    });
}

// All checks run before any result is used, so one press marks every wrong field, though just one
// message is shown. A bad address and a missing country turn both controls red, and the message
// speaks of the address.
engine::Task Guardar::RegistrarUsuario() {
    // The address is trimmed once and that same text is checked, sent and handed to the
    // verification. The password is used exactly as typed.
    const std::string correo = Unicode::Trim(inputCorreo->GetText());
    const std::string contrasena = inputContrasena->GetText();
    const bool correoValido = ValidarCorreo(correo);
    const bool contrasenaValida = ValidarContrasena(contrasena);
    const bool confirmacionIgual = contrasena == inputConfirmarContrasena->GetText();
    const bool nombrePresente = !Unicode::IsBlank(inputNombre->GetText());
    const bool paisElegido = Elegido(*dropdownPais, idsPaises);
    const bool departamentoElegido = Elegido(*dropdownDepartamento, idsDepartamentos);
    const bool municipioElegido = Elegido(*dropdownMunicipio, idsMunicipios);

    const std::pair<engine::Selectable*, bool> controles[] = {
        {inputCorreo.Get(), correoValido},          {inputContrasena.Get(), contrasenaValida},
        {inputConfirmarContrasena.Get(), confirmacionIgual}, {inputNombre.Get(), nombrePresente},
        {dropdownPais.Get(), paisElegido},          {dropdownDepartamento.Get(), departamentoElegido},
        {dropdownMunicipio.Get(), municipioElegido},
    };
    // Marks from the last attempt are cleared first, so a field corrected since then does not stay
    // red.
    for (const auto& [control, bien] : controles) LimpiarError(*control);
    for (const auto& [control, bien] : controles)
        if (!bien) MarcarError(*control);

    if (!correoValido) {
        ApiTelvarion::Mostrar(nullptr, std::string("El correo no tiene un formato válido. Ejemplo: ") + EjemploCorreo);
        co_return;
    }
    if (!contrasenaValida) {
        ApiTelvarion::Mostrar(nullptr, ReglasContrasena::MensajeContrasenaDebil);
        co_return;
    }
    if (!confirmacionIgual || !nombrePresente || !paisElegido || !departamentoElegido || !municipioElegido) {
        ApiTelvarion::Mostrar(nullptr, "Revisa los campos marcados en rojo.");
        co_return;
    }

    // Set only after the last early return; a return between this line and the reset below would
    // leave the button off for good.
    registroEnCurso = true;
    botonRegistrar->SetInteractable(false);
    WebForm form;
    form.Add(Campos::Nombre, Unicode::Trim(inputNombre->GetText()));
    form.Add(Campos::Email, correo);
    form.Add(Campos::Contrasena, contrasena);
    // Past the checks above, the three chosen indexes are above 0 and inside their lists, so no
    // placeholder id is sent.
    form.Add(Campos::IdPais, IdElegido(*dropdownPais, idsPaises));
    form.Add(Campos::IdDepartamento, IdElegido(*dropdownDepartamento, idsDepartamentos));
    form.Add(Campos::IdMunicipio, IdElegido(*dropdownMunicipio, idsMunicipios));
    // By reference: see the note on lambdas inside co_await in docs/ARCHITECTURE.md.
    co_await ApiTelvarion::Enviar(ApiTelvarion::Post(Rutas::Registro, form),
                                  [this, &correo](const std::string& texto) { AtenderRegistro(texto, correo); });
    registroEnCurso = false;
    // Asks for the terms again instead of simply turning the button on, because the user may have
    // withdrawn them during the wait.
    ValidarTerminos();
}

void Guardar::AtenderRegistro(const std::string& texto, const std::string& correo) {
    const auto r = ApiTelvarion::Leer<RespuestaApi>(texto);
    // A pending registration is treated like a new one, since both still need the address
    // verified. If the scene has no verification panel, the message is shown instead.
    if ((r.Ok() || r.status == "REGISTRO_PENDIENTE") && verificarCorreo) {
        verificarCorreo->Mostrar(correo, r.message);
        return;
    }
    // The status does not say which field was refused, so the message text is searched. The search
    // is case-sensitive and depends on the service's wording: only "correo" or "Gmail" in it marks
    // the address field.
    if (r.status == "DATOS_INVALIDOS" &&
        (r.message.find("correo") != std::string::npos || r.message.find("Gmail") != std::string::npos))
        MarcarError(*inputCorreo);
    ApiTelvarion::Mostrar(nullptr, r.message);
}
