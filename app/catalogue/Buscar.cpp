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
    if (imagenPersonaje) imagenInicialPanel = imagenPersonaje->Sprite();
    if (inputBuscar)
        inputBuscar->OnValueChanged().AddListener(*this, [this](const std::string& texto) { FiltrarResultados(texto); });
    StartTask(CargarPersonajes());
}

engine::Task Buscar::CargarPersonajes() {
    // Strictly one after the other: the marks and the count must be known when the rows are built.
    const std::string email = ApiTelvarion::Email();
    bool conProgreso = false;
    if (!ApiTelvarion::Token().empty()) {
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
            if (r.status == ApiTelvarion::EstadoSinConexion) MostrarGuardado(email, conProgreso);
            return;
        }
        CatalogoGuardado::GuardarPersonajes(texto);
        sinConexion = false;
        listaOriginal.Asignar(std::move(*r.personajes));
        if (totalPersonajes == 0) totalPersonajes = static_cast<int>(listaOriginal.Cantidad());
        MostrarResultados(listaOriginal.Todos());
    });
}

void Buscar::AsignarProgreso(const std::vector<int>& ids, int total) {
    escaneados = std::set<int>(ids.begin(), ids.end());
    totalPersonajes = total;
}

void Buscar::MostrarGuardado(const std::string& email, bool conProgreso) {
    std::optional<RespuestaPersonajes> lista = CatalogoGuardado::Personajes();
    if (!lista) return;
    if (!ApiTelvarion::Token().empty()) {
        if (auto progreso = CatalogoGuardado::Progreso(email); progreso && !conProgreso)
            AsignarProgreso(*progreso->personajes, progreso->total);
        // Scans still waiting to be sent are the visitor's all the same.
        for (int id : ColaEscaneos::Pendientes(email)) escaneados.insert(id);
    }
    sinConexion = true;
    listaOriginal.Asignar(std::move(*lista->personajes));
    if (totalPersonajes == 0) totalPersonajes = static_cast<int>(listaOriginal.Cantidad());
    MostrarResultados(listaOriginal.Todos());
}

void Buscar::FiltrarResultados(const std::string& texto) { MostrarResultados(listaOriginal.Filtrar(texto)); }

void Buscar::MostrarResultados(const std::vector<PersonajeApi>& lista) {
    if (!FilasDeLista::Preparar(plantillaFila, contenedorResultados, "Buscar")) return;
    const TextGraphic* estiloBase = nullptr;
    for (const PersonajeApi& p : lista) {
        const TextGraphic* texto = ConstruirFila(p);
        if (!estiloBase) estiloBase = texto;
    }
    MostrarProgreso(estiloBase);
    if (sinConexion) MostrarAvisoSinConexion(estiloBase);
}

TextGraphic* Buscar::ConstruirFila(const PersonajeApi& p) {
    Object& fila = engine::Instantiate(*plantillaFila, contenedorResultados.Get());
    fila.SetActive(true);
    TextGraphic* texto = nullptr;
    if (Object* hijo = fila.FindChild("Texto")) {
        hijo->SetActive(true);
        texto = hijo->GetComponent<TextGraphic>();
        if (texto) texto->SetText(escaneados.contains(p.Id) ? p.Nombre + MarcaEscaneado : p.Nombre);
    }
    if (Object* hijo = fila.FindChild("Image")) {
        hijo->SetActive(true);
        if (auto* img = hijo->GetComponent<engine::Image>()) CargarImagen(p.Imagen, img);
    }
    Object* boton = fila.FindChild("Button");
    if (!boton) {
        engine::Log::Warning("No se encontró el botón 'VerMás' en la plantilla.");
    } else if (auto* b = boton->GetComponent<engine::Button>()) {
        b->OnClick().AddListener(*this, [this, p] { MostrarPanelInfo(p); });
    }
    return texto;
}

void Buscar::MostrarProgreso(const TextGraphic* estiloBase) {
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

int Buscar::Porcentaje(int escaneados, int total) {
    const float exacto = static_cast<float>(escaneados) * 100.0f / static_cast<float>(total);
    return static_cast<int>(std::nearbyint(exacto));  // the default rounding: to nearest, ties to even
}

void Buscar::MostrarPanelInfo(const PersonajeApi& p) {
    if (panelInfo) panelInfo->SetActive(true);
    if (textoNombre) textoNombre->SetText(p.Nombre);
    if (textoHistoria) textoHistoria->SetText(p.Historia);
    if (imagenPersonaje) CargarImagenDelPanel(p.Imagen);
    // The compact listen button beside the picture; nothing is read until it is tapped.
    ControlVoz::Mostrar(p.Nombre + ". " + p.Historia, false,
                        imagenPersonaje ? &imagenPersonaje->GetLayoutRect() : nullptr);
}

void Buscar::Update() {
    // The scene closes the panel on its own; the listen button and its reading go with it.
    if (panelInfo && !panelInfo->ActiveInHierarchy() && !ControlVoz::TextoActual().empty())
        ControlVoz::Mostrar("", false, nullptr);
}

void Buscar::CargarImagen(std::string nombreImagen, Ref<engine::Image> img) {
    StartTask(ImagenPersonaje::Cargar(std::move(nombreImagen), std::move(img), ImagenPersonaje::Fallo::Registrar));
}

void Buscar::CargarImagenDelPanel(std::string nombreImagen) {
    // The previous character's picture goes at once, so a failed download never leaves it under
    // this one's name; a download that lands after another opening is dropped.
    imagenPersonaje->SetSprite(imagenInicialPanel);
    const int apertura = ++aperturasPanel;
    auto vigente = [yo = Ref<Buscar>(*this), apertura] { return yo && yo->aperturasPanel == apertura; };
    StartTask(ImagenPersonaje::Cargar(std::move(nombreImagen), imagenPersonaje, ImagenPersonaje::Fallo::Registrar,
                                      std::move(vigente)));
}
