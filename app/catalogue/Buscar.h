#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/api/PersonajeApi.h"
#include "app/catalogue/ListaPersonajes.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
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
    void MostrarResultados(const std::vector<PersonajeApi>& lista);
    void MostrarProgreso(const engine::TextGraphic* estiloBase);
    void AsignarProgreso(const std::vector<int>& ids, int total);
    // Without a connection: the list, the progress and the scans kept on the device, if any.
    void MostrarGuardado(const std::string& email, bool conProgreso);
    void MostrarAvisoSinConexion(const engine::TextGraphic* estiloBase);
    // Starts the picture download of one row; each runs on its own.
    void CargarImagen(std::string nombreImagen, engine::Ref<engine::Image> img);
    // The panel's picture, in place of the one an earlier opening showed.
    void CargarImagenDelPanel(std::string nombreImagen);

    // Builds one row for `p` under the container; returns its text widget, if it has one.
    engine::TextGraphic* ConstruirFila(const PersonajeApi& p);
    float AnchoProgreso() const;

    ListaPersonajes listaOriginal;
    std::set<int> escaneados;
    int totalPersonajes = 0;
    // The rows show the kept list, not the service's.
    bool sinConexion = false;
    // Counted, so a picture that lands for an earlier opening of the panel is dropped.
    int aperturasPanel = 0;
    // What the panel's picture shows before any character's has come.
    std::shared_ptr<const engine::Texture> imagenInicialPanel;
};
