#include "tools/conformance/EntradaHostil.h"

#include <utility>
#include <vector>

#include "app/api/ApiTelvarion.h"
#include "app/api/RespuestaApi.h"
#include "app/api/Rutas.h"
#include "tools/conformance/Estados.h"
#include "tools/conformance/TablaRutas.h"

namespace {

using Llamada = Sondeo::Llamada;

// Any well-formed bearer value that no service handed out.
const std::string kTokenInventado(64, '0');

// "" for an answer that is no object or whose status is not a text (read the app's way).
std::string Status(const Llamada& l) {
    return l.objeto.is_object() ? ApiTelvarion::Leer<RespuestaApi>(l.intercambio.texto).status : "";
}

bool EsRutaConId(const RutaProtocolo& ruta) { return ruta.clave.find("{id}") != std::string::npos; }

bool ConSesion(const RutaProtocolo& ruta) { return ruta.acceso != Acceso::Libre && ruta.clave != "POST logout"; }

}  // namespace

EntradaHostil::EntradaHostil(Sondeo& sondeo, std::string tokenVisitante, std::string tokenAdmin, int blanco)
    : s_(sondeo), tokenVisitante_(std::move(tokenVisitante)), tokenAdmin_(std::move(tokenAdmin)), blanco_(blanco) {}

void EntradaHostil::Ejecutar() {
    SinSesionValida("sin token", "");
    SinSesionValida("token inventado", kTokenInventado);
    VisitanteEnAdministracion();
    FaltanCampos();
    s_.UsarSesion("");
}

std::optional<Sondeo::Ultima> EntradaHostil::Base(const RutaProtocolo& ruta) const {
    const auto ultima = s_.Ultimas().find(ruta.clave);
    if (ultima == s_.Ultimas().end()) return std::nullopt;
    Sondeo::Ultima base = ultima->second;
    if (EsRutaConId(ruta) && blanco_ != 0) base.camino = Rutas::AdminPersonaje(blanco_);
    return base;
}

const std::string& EntradaHostil::TokenPara(const RutaProtocolo& ruta) const {
    static const std::string ninguno;
    if (ruta.acceso == Acceso::Administrador) return tokenAdmin_;
    return ruta.acceso == Acceso::Sesion ? tokenVisitante_ : ninguno;
}

void EntradaHostil::SinSesionValida(const std::string& caso, const std::string& token) {
    for (const RutaProtocolo& ruta : TablaRutas::Todas()) {
        if (!ConSesion(ruta)) continue;
        const std::string id = ruta.clave + " (" + caso + ")";
        const auto base = Base(ruta);
        if (!base) {
            s_.Omite(id, "la ruta no se probó antes con una sesión abierta");
            continue;
        }
        s_.UsarSesion(token);
        const Llamada l = s_.Llamar(ruta, base->camino, base->valores, false);
        const std::string status = Status(l);
        if (status == Estados::Ok) {
            s_.Avisa(id, "la ruta aceptó la petición " + caso, &l.intercambio);
        } else if (status != Estados::NoAutenticado || l.intercambio.codigoHttp != 401) {
            s_.Avisa(id,
                     (l.objeto.is_object() ? "respondió «" + status + "» con HTTP " + std::to_string(l.intercambio.codigoHttp)
                                           : std::string("no respondió con un objeto JSON")) +
                         "; lo esperado es «NO_AUTENTICADO» con HTTP 401",
                     &l.intercambio);
        } else {
            s_.Pasa(id, "«NO_AUTENTICADO», HTTP 401");
        }
    }
}

void EntradaHostil::VisitanteEnAdministracion() {
    for (const RutaProtocolo& ruta : TablaRutas::Todas()) {
        if (ruta.acceso != Acceso::Administrador) continue;
        const std::string id = ruta.clave + " (token de visitante)";
        const auto base = Base(ruta);
        if (!base || tokenVisitante_.empty()) {
            s_.Omite(id, base ? "no hay sesión de visitante abierta" : "la ruta no se probó antes como administrador");
            continue;
        }
        s_.UsarSesion(tokenVisitante_);
        const Llamada l = s_.Llamar(ruta, base->camino, base->valores, false);
        if (Status(l) == Estados::Ok)
            s_.Avisa(id, "un visitante pudo usar una ruta de administración", &l.intercambio);
        else if (!l.objeto.is_object())
            s_.Avisa(id, "no respondió con un objeto JSON", &l.intercambio);
        else
            s_.Pasa(id, "rechazada con «" + Status(l) + "»");
    }
}

void EntradaHostil::FaltanCampos() {
    for (const RutaProtocolo& ruta : TablaRutas::Todas()) {
        if (ruta.campos.empty()) continue;
        const std::string id = ruta.clave + " (faltan campos)";
        const auto base = Base(ruta);
        const std::string& token = TokenPara(ruta);
        if (!base || (ruta.acceso != Acceso::Libre && token.empty())) {
            s_.Omite(id, base ? "no hay una sesión abierta para esta ruta" : "la ruta no se probó antes");
            continue;
        }
        std::vector<std::string> aceptados;
        std::optional<Intercambio> primero;
        for (size_t falta = 0; falta < ruta.campos.size(); ++falta) {
            RutaProtocolo incompleta = ruta;
            std::vector<std::string> valores = base->valores;
            incompleta.campos.erase(incompleta.campos.begin() + static_cast<std::ptrdiff_t>(falta));
            if (falta < valores.size()) valores.erase(valores.begin() + static_cast<std::ptrdiff_t>(falta));
            s_.UsarSesion(token);
            const Llamada l = s_.Llamar(incompleta, base->camino, valores, false);
            if (l.objeto.is_object() && Status(l) != Estados::Ok) continue;
            aceptados.push_back("«" + ruta.campos[falta] + "»" + (l.objeto.is_object() ? "" : " (sin objeto JSON)"));
            if (!primero) primero = l.intercambio;
        }
        if (aceptados.empty()) {
            s_.Pasa(id, ruta.campos.size() == 1 ? "rechazada sin su campo"
                                                : "rechazada sin cada uno de sus " + std::to_string(ruta.campos.size()) + " campos");
            continue;
        }
        std::string lista;
        for (const auto& a : aceptados) lista += (lista.empty() ? "" : ", ") + a;
        s_.Avisa(id, "aceptada, o sin respuesta JSON, sin " + lista, &*primero);
    }
}
