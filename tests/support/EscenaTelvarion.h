#pragma once

#include <string>
#include <vector>

#include "EscenaDePrueba.h"
#include "app/api/ApiTelvarion.h"
#include "app/api/RespuestaSesion.h"
#include "engine/core/LogCapture.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/TextGraphic.h"
#include "PuenteEnEspera.h"

// The shared scene fixture with what the catalogue and administration tests add: a signed-in
// session, the routes asked so far, taps on objects found by walking the tree, the log, and the
// speech bridge the listen button reaches (installed ahead of the engine). The scenes the screens
// leave for are empty.
class EscenaTelvarion : public PuenteEnEspera, public EscenaDePrueba {
protected:
    EscenaTelvarion() { RegistrarEscenasVacias({ApiTelvarion::EscenaInicioSesion, ApiTelvarion::EscenaMenu, "Vacia"}); }

    using EscenaDePrueba::Tocar;
    void Tocar(const engine::Object& objeto) {
        ui.Input().Click(objeto.GetComponent<engine::LayoutRect>()->WorldRect().Center());
        Paso();
    }

    void IniciarSesion(int rol) {
        RespuestaSesion r;
        r.token = "tok-prueba";
        r.rol = rol;
        r.nombre = "Ana";
        ApiTelvarion::GuardarSesion(r, "ana@correo.co");
    }

    // The requests sent under Api() so far, as method and route ("GET personajes").
    std::vector<std::string> Rutas() const {
        std::vector<std::string> rutas;
        const std::string api = ApiTelvarion::Api();
        for (const auto& t : transporte->Requests())
            if (t.url.starts_with(api)) rutas.push_back(t.method + " " + t.url.substr(api.size()));
        return rutas;
    }

    // What the list under `contenido` shows, top to bottom: each shown row's "Texto", or the row's
    // own text where it has none (the catalogue's progress line). A list keeps rows only for what
    // is in view and hides the spare ones.
    std::vector<std::string> TextosDeLaLista(const std::string& contenido) const {
        std::vector<std::string> textos;
        engine::Object& contenedor = Buscar(contenido);
        for (size_t i = 0; i < contenedor.ChildCount(); ++i) {
            engine::Object& fila = contenedor.Child(i);
            if (fila.IsPendingDestroy() || !fila.ActiveSelf()) continue;
            engine::Object* texto = fila.FindChild("Texto") ? fila.FindChild("Texto") : &fila;
            textos.push_back(texto->GetComponent<engine::TextGraphic>()->GetText());
        }
        return textos;
    }

    engine::LogCapture registro;
};
