#pragma once

#include <string>
#include <utility>
#include <vector>

#include "EscenaDePrueba.h"
#include "app/api/ApiTelvarion.h"
#include "app/api/RespuestaSesion.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"

// The screen fixture with what the account screens' tests share: the scenes those screens lead
// to as empty builders, answers programmed per route, every request's form, and a signed-in user.
class PantallaCuentas : public EscenaDePrueba {
protected:
    PantallaCuentas() {
        RegistrarEscenasVacias({ApiTelvarion::EscenaInicioSesion, ApiTelvarion::EscenaMenu,
                                ApiTelvarion::EscenaAdministrador});
    }

    // Empties the field through the keyboard.
    void Vaciar(const std::string& ruta) {
        Tocar(ruta);
        Borrar(static_cast<int>(Componente<engine::InputField>(ruta).GetText().size()));
    }

    // The next request whose URL holds "/api/" + `ruta` gets this JSON body with status 200.
    engine::ScriptedReply& Responder(const std::string& ruta, std::string cuerpo) {
        return transporte->Answer(200, std::move(cuerpo)).ForUrl("/api/" + ruta);
    }
    using EscenaDePrueba::Esperar;
    // Steps until no transfer waits for its answer, and one frame more.
    void Esperar() {
        for (int i = 0; i < 20 && transporte->PendingCount() > 0; ++i) Paso();
        Paso();
    }

    std::vector<std::pair<std::string, std::string>> CamposDe(size_t peticion) const {
        return transporte->Requests().at(peticion).form;
    }
    size_t Peticiones() const { return transporte->Requests().size(); }
    void CerrarAviso() { Tocar("Aviso/Caja/Contenido/BotonAceptar"); }
    engine::Color ColorDe(const std::string& ruta) const { return Componente<engine::Image>(ruta).GetColor(); }

    void IniciarSesion() {
        RespuestaSesion r;
        r.token = "ficha";
        r.rol = 1;
        r.nombre = "Ana";
        ApiTelvarion::GuardarSesion(r, "ana@correo.co");
    }
    const std::string& Escena() const { return motor.ActiveSceneName(); }
};
