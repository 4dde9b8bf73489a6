#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/api/PersonajeApi.h"
#include "tools/conformance/Buzon.h"
#include "tools/conformance/Identidades.h"
#include "tools/conformance/Sondeo.h"

// The walk over every route as the app's screens make it: places, a visitor who registers,
// verifies, signs in, edits the profile, scans and opens the catalogue with its pictures,
// changes the e-mail and recovers the password; an administrator who adds, edits and deletes a
// character and lists the visitors; expired sessions; bad input; timings; and at the end the
// characters of the run deleted. A check whose earlier step did not pass is skipped, naming it.
class Recorrido {
public:
    struct Administrador {
        std::string email;  // "" when the operator gave none
        std::string contrasena;
    };

    // `buzon` may be null: then every step that needs a code is skipped.
    Recorrido(Sondeo& sondeo, Identidades& identidades, Buzon* buzon, Administrador admin);

    void Ejecutar();

private:
    struct Visitante {
        std::string nombre;
        std::string email;
        std::string contrasena;
        std::string token;
    };

    void Lugares();
    void Registro();
    void InicioSesion();
    void Perfil();
    void Catalogo();
    void Imagenes();
    void Administracion();
    void PersonajeCreado(const std::string& id, const std::string& despuesDe, const std::vector<std::string>& datos);
    void SesionesCerradas();
    void CambioDeCorreo();
    void Recuperacion();
    void Tiempos();
    void Limpieza();

    // Signs in as the login screen does and keeps the token; true when it passed.
    bool Entrar(const std::string& id, const std::string& email, const std::string& contrasena, bool recordar,
                std::string& token, const Sondeo::Extra& extra = {});
    bool EntrarComoAdministrador(const std::string& id);
    // Logs out through the app's own CerrarSesion.
    Intercambio Salir(const std::string& token);
    // Sends `camino` with `email` and the code mailed to it since the mark, and judges it as `id`
    // (status "OK" with `miembros`); the answer when it passed.
    std::optional<Sondeo::Llamada> ConCodigo(const std::string& id, std::string_view clave, const std::string& camino,
                                             const std::string& email, const std::vector<std::string_view>& miembros);
    std::optional<PersonajeApi> Buscar(const std::string& nombre);

    Sondeo& s_;
    Identidades& ids_;
    Buzon* buzon_;
    Administrador admin_;
    Visitante visitante_;
    std::string tokenAdmin_;
    std::vector<std::string> lugar_;  // the ids of a country, one of its departments and one of its towns
    std::vector<PersonajeApi> personajes_;
    int escaneado_ = 0;
    int creado_ = 0;
    int blanco_ = 0;  // a character of the run that the bad-input cases aim at
};
