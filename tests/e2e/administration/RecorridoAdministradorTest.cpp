// An administrator adds a character, finds it in the catalogue, edits it, deletes it and lists
// the visitors, through the screens of the real scene files, against the reference service.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "EscenaDePrueba.h"
#include "app/api/ApiTelvarion.h"
#include "app/api/RespuestaSesion.h"
#include "engine/audio/SilentAudioOutput.h"
#include "engine/core/ScopedInstall.h"
#include "engine/java/JavaBridge.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/ScopedTransport.h"
#include "engine/speech/DesktopJavaBridge.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/Toggle.h"
#include "ServicioDePrueba.h"
#include "tests/support/PasosHasta.h"

namespace {

// The desktop's Java bridge for the detail panel's listen button, ahead of the fixture's engine
// (its reader goes with the engine).
class PuenteDeEscritorio {
protected:
    engine::ScopedInstall<engine::AudioOutput, engine::SilentAudioOutput> salida;
    engine::ScopedInstall<engine::JavaBridge, engine::DesktopJavaBridge> puente;
};

class RecorridoAdministrador : private PuenteDeEscritorio, public EscenaDePrueba {
protected:
    RecorridoAdministrador() {
        RegistrarEscenasVacias({ApiTelvarion::EscenaInicioSesion, ApiTelvarion::EscenaMenu});
        EXPECT_TRUE(ApiTelvarion::ConfigurarServidor(servicio.Origen()));
        RespuestaSesion sesion;
        sesion.token = servicio.SesionAdmin();
        sesion.rol = 2;
        ApiTelvarion::GuardarSesion(sesion, prueba::ServicioDePrueba::kCorreoAdmin);
    }
    ~RecorridoAdministrador() override { ApiTelvarion::ConfigurarServidor(ApiTelvarion::ServidorLocal); }

    bool Hasta(const std::function<bool()>& listo) {
        return prueba::PasosHasta([this] { Paso(); }, listo);
    }
    // Waits for the notice, reads it and closes it with its button.
    std::string LeerAviso() {
        EXPECT_TRUE(Hasta([this] { return AvisoAbierto(); }));
        const std::string texto = TextoDelAviso();
        Tocar("Aviso/Caja/Contenido/BotonAceptar");
        return texto;
    }
    // The labels of the rows shown under `contenedor` (spare rows are hidden).
    std::vector<std::string> Filas(const std::string& contenedor, const std::string& hijo) const {
        std::vector<std::string> filas;
        engine::Object& c = Buscar(contenedor);
        for (size_t i = 0; i < c.ChildCount(); ++i)
            if (engine::Object* t = c.Child(i).FindChild(hijo); t && !c.Child(i).IsPendingDestroy() && c.Child(i).ActiveSelf())
                filas.push_back(t->GetComponent<engine::TextGraphic>()->GetText());
        return filas;
    }
    // Whether the list holds `cuantas` items, with rows shown for those in view.
    bool MuestraFilas(const std::string& contenedor, const std::string& hijo, size_t cuantas) const {
        const size_t mostradas = Filas(contenedor, hijo).size();
        return Componente<engine::ListView>(contenedor).ItemCount() == cuantas && (cuantas == 0) == (mostradas == 0);
    }
    void Pestana(const std::string& nombre) { Tocar("Administrador/Cuerpo/Pestanas/" + nombre); }
    static std::string En(const std::string& pantalla, const std::string& resto) {
        return "Administrador/Cuerpo/Pantallas/" + pantalla + "/" + resto;
    }

    prueba::ServicioDePrueba servicio;
    engine::ScopedTransport<engine::CurlTransport> red;
};

TEST_F(RecorridoAdministrador, AddFindEditDeleteAndListTheVisitors) {
    servicio.NuevoVisitante("Carmen Lucía", "carmen@ejemplo.com");

    // A new character through the form.
    Cargar(ApiTelvarion::EscenaAdministrador);
    Rellenar(En("Nuevo", "Formulario/Nombre"), "  La Mancarita ");
    Rellenar(En("Nuevo", "Formulario/Historia"), "Una mujer del monte que imita voces.");
    Rellenar(En("Nuevo", "Formulario/Imagen"), "Bruja.png");
    Rellenar(En("Nuevo", "Formulario/Modelo"), "modelos/mancarita.glb");
    Tocar(En("Nuevo", "Formulario/Tipos/Leyenda"));
    Tocar(En("Nuevo", "Formulario/Guardar"));
    EXPECT_FALSE(LeerAviso().empty());
    EXPECT_TRUE(Visible(En("Nuevo", "PanelConfirmacion")));
    EXPECT_EQ(Componente<engine::InputField>(En("Nuevo", "Formulario/Nombre")).GetText(), "");

    // The visitor's catalogue finds it, accents and case aside, and opens it.
    Cargar("Catalogo");
    ASSERT_TRUE(Hasta([this] { return MuestraFilas("Catalogo/Cuerpo/Lista/Contenido", "Texto", 13); }));
    Rellenar("Catalogo/Cuerpo/Buscador", "MANCARITA");
    ASSERT_EQ(Filas("Catalogo/Cuerpo/Lista/Contenido", "Texto"), std::vector<std::string>{"La Mancarita"});
    Tocar("Catalogo/Cuerpo/Lista/Contenido/FilaPlantilla/Button");
    EXPECT_EQ(Componente<engine::TextGraphic>("Catalogo/PanelInfo/Tarjeta/Historia/Texto").GetText(),
              "Una mujer del monte que imita voces.");
    EXPECT_TRUE(Hasta([this] { return Componente<engine::Image>("Catalogo/PanelInfo/Tarjeta/Imagen").Sprite() != nullptr; }))
        << "its picture arrives from the service";

    // Edited: found in the editor's list, loaded into the panel, saved as a myth.
    Cargar(ApiTelvarion::EscenaAdministrador);
    Pestana("Editar");
    ASSERT_TRUE(Hasta([this] { return MuestraFilas(En("Editar", "Lista/Contenido"), "Texto", 13); }));
    Rellenar(En("Editar", "Buscador"), "mancarita");
    Tocar(En("Editar", "Lista/Contenido/FilaPlantilla/Boton"));
    ASSERT_TRUE(Visible(En("Editar", "PanelEditar")));
    EXPECT_TRUE(Componente<engine::Toggle>(En("Editar", "PanelEditar/Tarjeta/Formulario/Tipos/Leyenda")).IsOn());
    Rellenar(En("Editar", "PanelEditar/Tarjeta/Formulario/Nombre"), " del Monte");
    Tocar(En("Editar", "PanelEditar/Tarjeta/Formulario/Tipos/Mito"));
    Tocar(En("Editar", "PanelEditar/Tarjeta/Formulario/Acciones/Guardar"));
    EXPECT_FALSE(LeerAviso().empty());
    EXPECT_FALSE(Visible(En("Editar", "PanelEditar")));
    ASSERT_TRUE(Hasta([this] { return MuestraFilas(En("Editar", "Lista/Contenido"), "Texto", 13); }))
        << "the list is reloaded whole";
    // The new character is the last: scrolled to the end, its row comes into view.
    Componente<engine::ScrollRect>(En("Editar", "Lista")).SetVerticalNormalizedPosition(0);
    Paso();
    const auto editadas = Filas(En("Editar", "Lista/Contenido"), "Texto");
    EXPECT_NE(std::find(editadas.begin(), editadas.end(), "La Mancarita del Monte"), editadas.end());

    // Deleted from its row, at once.
    Pestana("Eliminar");
    ASSERT_TRUE(Hasta([this] { return MuestraFilas(En("Eliminar", "Lista/Contenido"), "Texto", 13); }));
    Rellenar(En("Eliminar", "Buscador"), "la mancarita del");
    ASSERT_EQ(Filas(En("Eliminar", "Lista/Contenido"), "Texto"), std::vector<std::string>{"La Mancarita del Monte"});
    Tocar(En("Eliminar", "Lista/Contenido/FilaPlantilla/Boton"));
    ASSERT_TRUE(Hasta([this] { return Visible(En("Eliminar", "PanelConfirmado")); }));
    // The reload keeps matching the search text, which now matches nothing; emptied, all 12.
    ASSERT_TRUE(Hasta([this] { return MuestraFilas(En("Eliminar", "Lista/Contenido"), "Texto", 0); }));
    Componente<engine::InputField>(En("Eliminar", "Buscador")).SetText("");
    ASSERT_TRUE(Hasta([this] { return MuestraFilas(En("Eliminar", "Lista/Contenido"), "Texto", 12); }));
    EXPECT_FALSE(AvisoAbierto());

    // The visitors, with their last access as the service writes it.
    Pestana("Visitantes");
    ASSERT_TRUE(Hasta([this] {
        return Componente<engine::TextGraphic>(En("Visitantes", "Total")).GetText() == "Visitas totales: 1";
    }));
    EXPECT_EQ(Filas(En("Visitantes", "Lista/Contenido"), "Nombre"), std::vector<std::string>{"Carmen Lucía"});
    EXPECT_FALSE(Filas(En("Visitantes", "Lista/Contenido"), "Fecha").front().empty());
}

} // namespace
