/*
 * Lets a character be picked from the list, edited in a panel and saved. A row's action stores the
 * id and fills the inputs, GuardarCambios checks that there is something to send, EnviarCambios
 * posts it, and AlResponder closes the panel and reloads the list on success. `idSeleccionado`
 * links these steps.
 */
#include "app/admin/Modificar.h"

#include "app/admin/FormularioPersonaje.h"
#include "app/api/ApiTelvarion.h"
#include "app/api/Rutas.h"


void Modificar::Registrar() {
    RegistrarLista<Modificar>("Modificar")
        .Field("panelEditar", &Modificar::panelEditar)
        .Field("inputNombre", &Modificar::inputNombre)
        .Field("inputHistoria", &Modificar::inputHistoria)
        .Field("inputImagen", &Modificar::inputImagen)
        .Field("inputModelo", &Modificar::inputModelo)
        .Field("toggleMito", &Modificar::toggleMito)
        .Field("toggleLeyenda", &Modificar::toggleLeyenda)
        .Field("btnGuardar", &Modificar::btnGuardar);
}

void Modificar::Start() {
    EscucharBusqueda();
    if (btnGuardar)
        btnGuardar->OnClick().AddListener(*this, [this] { GuardarCambios(); });
    FormularioPersonaje::ExcluirTipos(*this, toggleMito, toggleLeyenda);
    StartTask(CargarPersonajes());
}

void Modificar::CargarPersonajeParaEditar(const PersonajeApi& p) {
    // The save addresses this id, so it must change together with the inputs below.
    idSeleccionado = p.Id;
    // As the service sent them, untrimmed.
    if (inputNombre) inputNombre->SetText(p.Nombre);
    if (inputHistoria) inputHistoria->SetText(p.Historia);
    if (inputImagen) inputImagen->SetText(p.Imagen);
    if (inputModelo) inputModelo->SetText(p.Modelo_3d);
    // Exact comparisons: any other type, "mito" included, leaves both off.
    if (toggleMito) toggleMito->SetIsOn(p.Tipo == Rutas::Valores::Mito);
    // With both toggles off, a save sends the type as Leyenda, because Tipo looks only at the Mito
    // toggle.
    if (toggleLeyenda) toggleLeyenda->SetIsOn(p.Tipo == Rutas::Valores::Leyenda);
    if (panelEditar) panelEditar->SetActive(true);
}

void Modificar::GuardarCambios() {
    // -1 holds only until the first row is chosen; a successful save leaves the id in place.
    if (idSeleccionado == -1) {
        ApiTelvarion::Mostrar(nullptr, "Selecciona un personaje.");
        return;
    }
    if (!FormularioPersonaje::CamposPresentes("Modificar", inputNombre.Get(), inputHistoria.Get(), inputImagen.Get(),
                                              inputModelo.Get()))
        return;
    StartTask(EnviarCambios());
}

engine::Task Modificar::EnviarCambios() {
    // Nothing is checked here: empty texts are sent empty.
    engine::WebForm form;
    // The request goes out as a POST, and this field names the update method.
    form.Add(Rutas::Campos::Metodo, Rutas::Valores::Put);
    FormularioPersonaje::AgregarCampos(form, inputNombre.Get(), inputHistoria.Get(), inputImagen.Get(),
                                       inputModelo.Get(), toggleMito.Get());
    co_await ApiTelvarion::Enviar(ApiTelvarion::Post(Rutas::AdminPersonaje(idSeleccionado), form),
                                  [this](const std::string& texto) { AlResponder(texto); });
}

void Modificar::AlResponder(const std::string& texto) {
    const auto r = ApiTelvarion::Leer<RespuestaApi>(texto);
    // Leaves before the message and the panel are touched, so the typed texts stay in the inputs.
    if (ApiTelvarion::SesionVencida(r)) return;
    ApiTelvarion::Mostrar(nullptr, r.message);
    if (!r.Ok()) return;  // the panel stays open with what was typed, to try again
    if (panelEditar) panelEditar->SetActive(false);
    // Reloads so that the rows show the saved values. The default argument lists every character,
    // whatever the search field holds.
    StartTask(CargarPersonajes());
}
