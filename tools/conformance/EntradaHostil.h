#pragma once

#include <optional>
#include <string>

#include "tools/conformance/Sondeo.h"

// Requests the app never sends but an attacker would, on every route that needs a session or a
// form: no token, a made-up token, a visitor's token on the administration routes, and each
// form with one of its fields missing. A service that accepts one, or answers it with anything
// but a JSON object, is warned about; the app itself is not hurt, so nothing here fails the run.
class EntradaHostil {
public:
    // Either token may be "": the cases that need it are skipped. `blanco` is the Id of a
    // character of the run that the administration routes aim at (0 when there is none).
    EntradaHostil(Sondeo& sondeo, std::string tokenVisitante, std::string tokenAdmin, int blanco);

    void Ejecutar();

private:
    void SinSesionValida(const std::string& caso, const std::string& token);
    void VisitanteEnAdministracion();
    void FaltanCampos();

    // The route with the values the walk last sent it, aimed at the run's own character.
    std::optional<Sondeo::Ultima> Base(const RutaProtocolo& ruta) const;
    const std::string& TokenPara(const RutaProtocolo& ruta) const;

    Sondeo& s_;
    std::string tokenVisitante_;
    std::string tokenAdmin_;
    int blanco_;
};
