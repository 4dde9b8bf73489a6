#pragma once

#include <string>
#include <utility>
#include <vector>

#include "DatosDemo.h"
#include "EscenaTelvarion.h"
#include "engine/ui/TextGraphic.h"

// The administration scene file, signed in as an administrator, on one of its four screens.
class EscenaAdministrador : public EscenaTelvarion {
protected:
    using Campos = std::vector<std::pair<std::string, std::string>>;
    static constexpr const char* Raiz = "Administrador";

    EscenaAdministrador() {
        IniciarSesion(2);
    }

    // Loads the scene and taps the tab `pestana` ("Nuevo", "Editar", "Eliminar", "Visitantes").
    void Abrir(const std::string& pestana) {
        Cargar(Raiz);
        Tocar(std::string(Raiz) + "/Cuerpo/Pestanas/" + pestana);
        Paso(4);
    }
    // The service answers `cuantos` characters ("Personaje i", the demo pictures in turn) and as
    // many visitors ("Visitante i"), with the rows' pictures and the icon.
    void ResponderListas(int cuantos) {
        std::vector<demo::Personaje> personajes;
        std::string usuarios = R"({"status":"OK","message":"","usuarios":[)";
        for (int i = 0; i < cuantos; ++i) {
            personajes.push_back({i + 1, "Personaje " + std::to_string(i), demo::Personajes()[i % 12].imagen});
            usuarios += (i ? "," : "") + std::string(R"({"nombre":"Visitante )") + std::to_string(i) +
                        R"(","fecha_ultimo_acceso":"2026-12-23 18:02:11"})";
        }
        transporte->Answer(200, demo::ListaJson(personajes)).ForUrl("api/personajes").Always();
        transporte->Answer(200, usuarios + "]}").ForUrl("api/admin/usuarios");
        for (const auto& p : demo::Personajes())
            transporte->AnswerPicture(demo::Retrato(p.id)).ForUrl("/Images/" + p.imagen.substr(0, 4)).Always();
        transporte->AnswerPicture(demo::Retrato(3, 64)).ForUrl("/Images/Icono.png");
    }
    // The character rows' pictures get an answer of their own, so none takes one meant for a route.
    void SinImagenes() { transporte->Answer(404, "").ForUrl("/Images/").Always(); }

    static std::string Pantalla(const std::string& pestana, const std::string& resto = "") {
        return std::string(Raiz) + "/Cuerpo/Pantallas/" + pestana + (resto.empty() ? "" : "/" + resto);
    }

    // The last request sent to `ruta` under Api(), or nullptr.
    const engine::WebTransfer* Ultima(const std::string& ruta) const {
        const engine::WebTransfer* encontrada = nullptr;
        for (const auto& t : transporte->Requests())
            if (t.url == ApiTelvarion::Api() + ruta) encontrada = &t;
        return encontrada;
    }
    size_t Enviadas(const std::string& metodoYRuta) const {
        size_t n = 0;
        for (const std::string& r : Rutas()) n += r == metodoYRuta;
        return n;
    }

    // The labels of the rows shown under `contenedor` (a list keeps rows only for what is in
    // view, and hides the spare ones), by the name of the label's object.
    std::vector<std::string> Textos(const std::string& contenedor, const std::string& hijo = "Texto") const {
        std::vector<std::string> textos;
        engine::Object& c = Buscar(contenedor);
        for (size_t i = 0; i < c.ChildCount(); ++i)
            if (!c.Child(i).IsPendingDestroy() && c.Child(i).ActiveSelf())
                textos.push_back(c.Child(i).FindChild(hijo)->GetComponent<engine::TextGraphic>()->GetText());
        return textos;
    }
};
