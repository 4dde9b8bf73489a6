#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/api/PersonajeApi.h"
#include "app/catalogue/ListaPersonajes.h"
#include "app/catalogue/FiltroEnPartes.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/cache/RemotePicture.h"
#include "engine/ui/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextGraphic.h"

// The visitor's catalogue: the progress line and one row per character, filtered as the
// visitor types (accent- and case-blind), and a detail panel with the character's name, story
// and picture. The first seven fields are set on the scene object.
class Buscar : public engine::Component {
public:
    engine::Ref<engine::Object> plantillaFila;
    engine::Ref<engine::Object> contenedorResultados;
    engine::Ref<engine::InputField> inputBuscar;
    // Shown by MostrarPanelInfo; the scene's own controls close it.
    engine::Ref<engine::Object> panelInfo;
    engine::Ref<engine::TextGraphic> textoNombre;
    engine::Ref<engine::TextGraphic> textoHistoria;
    engine::Ref<engine::Image> imagenPersonaje;

    // Puts the type and its scene fields in the component table.
    static void Registrar();

    void MostrarPanelInfo(const PersonajeApi& p);

    // The progress line's text for `escaneados` of `total` characters.
    static std::string TextoProgreso(int escaneados, int total);
    // count × 100 / total in single precision, rounded to the nearest integer, ties to even.
    static int Porcentaje(int escaneados, int total);

    static constexpr const char* MarcaEscaneado = " <size=75%><b>(escaneado)</b></size>";
    // The line above the list when it is the one kept on the device, because the service
    // cannot be reached.
    static constexpr const char* AvisoSinConexion = "Sin conexión: esta es la última lista guardada.";
    static constexpr engine::Color ColorAvisoSinConexion{0x5F / 255.0f, 0x5F / 255.0f, 0x5F / 255.0f, 1};
    static constexpr float AltoAvisoSinConexion = 70;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Task CargarPersonajes();
    void FiltrarResultados(const std::string& texto);
    // Shows the characters of `lista` (indices into listaOriginal), then the progress line.
    void MostrarResultados(std::vector<uint32_t> lista);
    void MostrarProgreso(const engine::TextGraphic* estiloBase);
    void AsignarProgreso(const std::vector<int>& ids, int total);
    // Without a connection: the list, the progress and the scans kept on the device, if any.
    void MostrarGuardado(const std::string& email, bool conProgreso);
    void MostrarAvisoSinConexion(const engine::TextGraphic* estiloBase);
    // Shows a row's or the panel's picture; each loads on its own.
    void CargarImagen(const std::string& nombreImagen, engine::Image& img, engine::RemotePicture::WhileLoading mientras);

    // Fills a row (a new copy of the template or a reused one) for `p`.
    void LlenarFila(engine::Object& fila, const PersonajeApi& p);
    // The text widget that every row's label copies, when the template has one.
    const engine::TextGraphic* TextoDePlantilla() const;
    float AnchoProgreso() const;

    ListaPersonajes listaOriginal;
    std::vector<uint32_t> mostrados;  // the rows' characters, as indices into listaOriginal
    FiltroEnPartes filtro;
    std::set<int> escaneados;
    int totalPersonajes = 0;
    // The rows show the kept list, not the service's.
    bool sinConexion = false;
};
