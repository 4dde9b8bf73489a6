/*
 * Loads the character list and the visitor's scanned ids, then shows them as reusable rows, a
 * progress line and a detail panel. Start launches CargarPersonajes, whose answers fill
 * listaOriginal and escaneados; typing runs a search over listaOriginal through filtro, and both
 * routes end in MostrarResultados, which keeps the indices in mostrados for the rows to be bound
 * from. When the service cannot be reached, MostrarGuardado fills the same fields from the kept
 * copies. Code that replaces listaOriginal must cancel filtro first and show the rows again
 * afterwards, because a running search and the row binder both read the list in place.
 */
#include "app/catalogue/Buscar.h"

#include <cmath>

#include "app/api/ApiTelvarion.h"
#include "app/ar/ControlVoz.h"
#include "app/api/RespuestaPersonajes.h"
#include "app/api/RespuestaProgreso.h"
#include "app/api/Rutas.h"
#include "app/ar/ColaEscaneos.h"
#include "app/catalogue/CatalogoGuardado.h"
#include "app/catalogue/ImagenPersonaje.h"
#include "app/catalogue/FilasDeLista.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRect.h"

using engine::Object;
using engine::Ref;
using engine::TextGraphic;

void Buscar::Registrar() {
    engine::ComponentRegistry::Register<Buscar>("Buscar")
        .Field("plantillaFila", &Buscar::plantillaFila)
        .Field("contenedorResultados", &Buscar::contenedorResultados)
        .Field("inputBuscar", &Buscar::inputBuscar)
        .Field("panelInfo", &Buscar::panelInfo)
        .Field("textoNombre", &Buscar::textoNombre)
        .Field("textoHistoria", &Buscar::textoHistoria)
        .Field("imagenPersonaje", &Buscar::imagenPersonaje);
}

void Buscar::Start() {
    // The panel's loader takes the scene's own picture as the one to show while a character's
    // loads, before any opening shows another.
    if (imagenPersonaje) imagenPersonaje->GetObject().GetOrAddComponent<engine::RemotePicture>();
    // The text field may be missing from the scene; the list then loads and shows without a
    // search.
    if (inputBuscar)
        inputBuscar->OnValueChanged().AddListener(*this, [this](const std::string& texto) { FiltrarResultados(texto); });
    StartTask(CargarPersonajes());
}

engine::Task Buscar::CargarPersonajes() {
    // Strictly one after the other: the marks and the count must be known when the rows are built.
    const std::string email = ApiTelvarion::Email();
    // Tells MostrarGuardado whether this load already got fresh progress, which the kept copy must
    // not overwrite.
    bool conProgreso = false;
    if (!ApiTelvarion::Token().empty()) {
        // The locals live in the coroutine's frame, so the references captured here stay valid
        // while it is suspended.
        co_await ApiTelvarion::Enviar(ApiTelvarion::Get(Rutas::Progreso), [this, &email, &conProgreso](const std::string& texto) {
            auto r = ApiTelvarion::Leer<RespuestaProgreso>(texto);
            if (!r.Ok() || !r.personajes) return;  // the catalogue works without progress
            conProgreso = true;
            AsignarProgreso(*r.personajes, r.total);
            CatalogoGuardado::GuardarProgreso(email, texto);
        });
    }
    co_await ApiTelvarion::Enviar(ApiTelvarion::Get(Rutas::Personajes), [this, &email, &conProgreso](const std::string& texto) {
        auto r = ApiTelvarion::Leer<RespuestaPersonajes>(texto);
        if (!r.Ok() || !r.personajes) {
            engine::Log::Error("Error al obtener personajes: " + r.message);
            // Only a missing connection brings up the kept list; any other failure is logged and
            // leaves the screen as it is.
            if (r.status == ApiTelvarion::EstadoSinConexion) MostrarGuardado(email, conProgreso);
            return;
        }
        CatalogoGuardado::GuardarPersonajes(texto);
        sinConexion = false;
        filtro.Cancelar();  // a search still running reads the list about to be replaced
        listaOriginal.Asignar(std::move(*r.personajes));
        // The total is still 0 when no progress gave one, so the list's size stands in: signed in,
        // with 40 characters and no progress, the line reads 0 de 40.
        if (totalPersonajes == 0) totalPersonajes = static_cast<int>(listaOriginal.Cantidad());
        MostrarResultados(listaOriginal.Indices());
    });
}

// Replaces the earlier marks instead of adding to them. The set drops repeated ids, so its size
// counts distinct characters.
void Buscar::AsignarProgreso(const std::vector<int>& ids, int total) {
    escaneados = std::set<int>(ids.begin(), ids.end());
    totalPersonajes = total;
}

void Buscar::MostrarGuardado(const std::string& email, bool conProgreso) {
    std::optional<RespuestaPersonajes> lista = CatalogoGuardado::Personajes();
    if (!lista) return;
    // Marks belong to an account, so without a session the kept list is shown plain. Pending scans
    // go into the same set as the progress, so a character present in both counts once.
    if (!ApiTelvarion::Token().empty()) {
        if (auto progreso = CatalogoGuardado::Progreso(email); progreso && !conProgreso)
            AsignarProgreso(*progreso->personajes, progreso->total);
        // Scans still waiting to be sent are the visitor's all the same.
        for (int id : ColaEscaneos::Pendientes(email)) escaneados.insert(id);
    }
    // Set before MostrarResultados, which reads it to decide whether to add the notice.
    sinConexion = true;
    filtro.Cancelar();
    listaOriginal.Asignar(std::move(*lista->personajes));
    if (totalPersonajes == 0) totalPersonajes = static_cast<int>(listaOriginal.Cantidad());
    MostrarResultados(listaOriginal.Indices());
}

void Buscar::FiltrarResultados(const std::string& texto) {
    // A short search calls back before Filtrar returns; a longer one does so in a later frame,
    // unless a newer search or list has replaced it.
    filtro.Filtrar(*this, listaOriginal.Filtrar(texto), [this](std::vector<uint32_t> lista) {
        MostrarResultados(std::move(lista));
    });
}

void Buscar::MostrarResultados(std::vector<uint32_t> lista) {
    // Also removes the progress line and the notice of the previous call, which would otherwise
    // pile up above the rows with each search.
    engine::ListView* vista = FilasDeLista::Preparar(plantillaFila, contenedorResultados, "Buscar");
    if (!vista) return;
    // Assigned before Show and kept as a member because the binder looks characters up in it
    // whenever a row comes into view, long after this call has returned.
    mostrados = std::move(lista);
    // A row exists only while it is in view: each is filled when it is bound to its character.
    vista->Show(*this, *plantillaFila, mostrados.size(), [this](Object& fila, size_t i) {
        LlenarFila(fila, listaOriginal.Todos()[mostrados[i]]);
    });
    // With no results the line gets no template style and falls back to the label's own font and
    // colour and a maximum size of 36.
    MostrarProgreso(mostrados.empty() ? nullptr : TextoDePlantilla());
    // Has to follow MostrarProgreso: each line makes itself the first child, so the one made last
    // ends on top.
    if (sinConexion) MostrarAvisoSinConexion(TextoDePlantilla());
}

void Buscar::LlenarFila(Object& fila, const PersonajeApi& p) {
    if (Object* hijo = fila.FindChild("Texto")) {
        hijo->SetActive(true);
        // Written on every bind, marked or not, since a reused row still carries the label of its
        // previous character.
        if (auto* texto = hijo->GetComponent<TextGraphic>())
            texto->SetText(escaneados.contains(p.Id) ? p.Nombre + MarcaEscaneado : p.Nombre);
    }
    if (Object* hijo = fila.FindChild("Image")) {
        hijo->SetActive(true);
        if (auto* img = hijo->GetComponent<engine::Image>())
            CargarImagen(p.Imagen, *img, engine::RemotePicture::WhileLoading::Original);
    }
    Object* boton = fila.FindChild("Button");
    if (!boton) {
        engine::Log::Warning("No se encontró el botón 'VerMás' en la plantilla.");
    } else if (auto* b = boton->GetComponent<engine::Button>()) {
        // The character is captured by value, so a click does not depend on a reference into
        // listaOriginal, which a later load replaces.
        FilasDeLista::Accion(*b, *this, [this, p] { MostrarPanelInfo(p); });
    }
}

// Needs plantillaFila to be set; MostrarResultados calls it only after Preparar has checked that.
const TextGraphic* Buscar::TextoDePlantilla() const {
    const Object* hijo = plantillaFila->FindChild("Texto");
    return hijo ? hijo->GetComponent<TextGraphic>() : nullptr;
}

void Buscar::MostrarProgreso(const TextGraphic* estiloBase) {
    // Besides hiding a meaningless line, the check for 0 keeps Porcentaje from dividing by zero.
    if (ApiTelvarion::Token().empty() || totalPersonajes == 0) return;
    Object& linea = Object::Create("MiProgreso", contenedorResultados.Get());
    auto& rt = linea.AddComponent<engine::LayoutRect>();
    auto& texto = linea.AddComponent<engine::Label>();
    auto& elemento = linea.AddComponent<engine::LayoutElement>();
    linea.SetAsFirstSibling();  // it heads the list, above the rows
    elemento.SetPreferredHeight(90);
    elemento.SetMinHeight(90);
    rt.SetSizeDelta({AnchoProgreso(), 90});
    if (estiloBase) {
        texto.SetFont(estiloBase->GetFont());
        texto.SetColor(estiloBase->GetColor());
        texto.SetFontSize(estiloBase->FontSize());
    }
    texto.SetText(TextoProgreso(static_cast<int>(escaneados.size()), totalPersonajes));
    texto.SetAlignment(engine::Alignment::MiddleCenter);
    texto.SetWordWrap(true);
    texto.SetAutoSize(true);
    texto.SetFontSizeMin(18);
    texto.SetFontSizeMax(estiloBase ? estiloBase->FontSize() : 36);
    texto.SetRaycastTarget(false);
}

void Buscar::MostrarAvisoSinConexion(const TextGraphic* estiloBase) {
    Object& linea = Object::Create("SinConexion", contenedorResultados.Get());
    auto& rt = linea.AddComponent<engine::LayoutRect>();
    auto& texto = linea.AddComponent<engine::Label>();
    auto& elemento = linea.AddComponent<engine::LayoutElement>();
    linea.SetAsFirstSibling();  // above the progress line
    elemento.SetPreferredHeight(AltoAvisoSinConexion);
    elemento.SetMinHeight(AltoAvisoSinConexion);
    rt.SetSizeDelta({AnchoProgreso(), AltoAvisoSinConexion});
    if (estiloBase) texto.SetFont(estiloBase->GetFont());
    texto.SetColor(ColorAvisoSinConexion);
    texto.SetFontSize(34);
    texto.SetText(AvisoSinConexion);
    texto.SetAlignment(engine::Alignment::MiddleCenter);
    texto.SetWordWrap(true);
    texto.SetAutoSize(true);
    texto.SetFontSizeMin(18);
    texto.SetFontSizeMax(34);
    texto.SetRaycastTarget(false);
}

// Prefers the template's laid-out width, then its size delta, then a fixed 600. Values of 1 or
// less count as not laid out: a width of 0 with a delta of 540 gives 540, while a width of 0 with
// a delta of -20 gives 600.
float Buscar::AnchoProgreso() const {
    const auto* plantilla = plantillaFila->GetComponent<engine::LayoutRect>();
    if (!plantilla) return 600;
    if (const float ancho = plantilla->GetRect().Width(); ancho > 1) return ancho;
    if (const float delta = plantilla->SizeDelta().x; delta > 1) return delta;
    return 600;
}

std::string Buscar::TextoProgreso(int escaneados, int total) {
    return "<b>Mi progreso:</b> " + std::to_string(escaneados) + " de " + std::to_string(total) +
           " mitos escaneados (" + std::to_string(Porcentaje(escaneados, total)) + "%)";
}

// The total must not be 0, as converting the resulting infinity or NaN to int is undefined. Ties
// go to the even neighbour: 1 of 8 is 12.5 and gives 12, 3 of 8 is 37.5 and gives 38.
int Buscar::Porcentaje(int escaneados, int total) {
    const float exacto = static_cast<float>(escaneados) * 100.0f / static_cast<float>(total);
    return static_cast<int>(std::nearbyint(exacto));  // the default rounding: to nearest, ties to even
}

// Each scene field is optional and skipped when unset; without a picture the listen button gets a
// null rect.
void Buscar::MostrarPanelInfo(const PersonajeApi& p) {
    if (panelInfo) panelInfo->SetActive(true);
    if (textoNombre) textoNombre->SetText(p.Nombre);
    if (textoHistoria) textoHistoria->SetText(p.Historia);
    // Opening the panel puts back the picture the scene started with, so a failed download
    // never leaves the previous character's picture under this one's name.
    if (imagenPersonaje) CargarImagen(p.Imagen, *imagenPersonaje, engine::RemotePicture::WhileLoading::Original);
    // The compact listen button beside the picture; nothing is read until it is tapped.
    ControlVoz::Mostrar(p.Nombre + ". " + p.Historia, false,
                        imagenPersonaje ? &imagenPersonaje->GetLayoutRect() : nullptr);
}

// Runs every frame; the test on TextoActual keeps a closed panel from calling Mostrar again when
// there is no text to clear.
void Buscar::Update() {
    // The scene closes the panel on its own; the listen button and its reading go with it.
    if (panelInfo && !panelInfo->ActiveInHierarchy() && !ControlVoz::TextoActual().empty())
        ControlVoz::Mostrar("", false, nullptr);
}

void Buscar::CargarImagen(const std::string& nombreImagen, engine::Image& img,
                          engine::RemotePicture::WhileLoading mientras) {
    ImagenPersonaje::Mostrar(nombreImagen, img, ImagenPersonaje::Fallo::Registrar, mientras);
}

