#include "tools/conformance/Sondeo.h"

#include <algorithm>
#include <utility>

#include "app/api/ApiTelvarion.h"
#include "app/api/RespuestaSesion.h"
#include "engine/net/AsciiCase.h"
#include "engine/net/WebForm.h"
#include "engine/text/Unicode.h"
#include "tools/conformance/Relato.h"
#include "tools/conformance/RevisionMiembros.h"
#include "tools/conformance/TablaRutas.h"

namespace {

std::string Unir(const std::vector<std::string>& partes, std::string_view separador) {
    std::string texto;
    for (size_t n = 0; n < partes.size(); ++n) texto += (n ? std::string(separador) : "") + partes[n];
    return texto;
}

std::string Entrecomillar(const std::vector<std::string>& estados) {
    std::vector<std::string> citados;
    for (const auto& e : estados) citados.push_back("«" + e + "»");
    return Unir(citados, " o ");
}

std::string DescripcionBuena(const Sondeo::Llamada& llamada, const Sondeo::Esperado& esperado) {
    std::string texto = "status «" + llamada.objeto.value("status", "") + "»";
    std::vector<std::string> miembros(esperado.miembros.begin(), esperado.miembros.end());
    if (!miembros.empty()) texto += " con " + Unir(miembros, ", ");
    if (esperado.http401) texto += ", HTTP 401";
    return texto;
}

}  // namespace

Sondeo::Sondeo(Conductor& conductor, Informe& informe) : conductor_(conductor), informe_(informe) {}

void Sondeo::UsarSesion(const std::string& token, const std::string& email, int rol) {
    if (token.empty()) {
        ApiTelvarion::BorrarSesion();
        return;
    }
    RespuestaSesion sesion;
    sesion.token = token;
    sesion.rol = rol;
    ApiTelvarion::GuardarSesion(sesion, email);
}

std::string Sondeo::Token() const { return ApiTelvarion::Token(); }

Sondeo::Llamada Sondeo::Llamar(std::string_view clave, const std::string& camino,
                               const std::vector<std::string>& valores, bool recordar) {
    return Llamar(TablaRutas::De(clave), camino, valores, recordar);
}

Sondeo::Llamada Sondeo::Llamar(const RutaProtocolo& ruta, const std::string& camino,
                               const std::vector<std::string>& valores, bool recordar) {
    std::unique_ptr<engine::WebRequest> w;
    if (ruta.metodo == "GET") {
        w = ApiTelvarion::Get(camino);
    } else {
        engine::WebForm form;
        for (size_t n = 0; n < ruta.campos.size() && n < valores.size(); ++n) form.Add(ruta.campos[n], valores[n]);
        w = ApiTelvarion::Post(camino, form);
    }
    if (recordar) ultimas_[ruta.clave] = {camino, valores, Token()};
    Llamada llamada{conductor_.Enviar(std::move(w)), nullptr};
    informe_.Medir(ruta.clave, llamada.intercambio.milisegundos);
    auto objeto = nlohmann::json::parse(llamada.intercambio.texto, nullptr, false);
    if (objeto.is_object()) llamada.objeto = std::move(objeto);
    return llamada;
}

std::optional<std::string> Sondeo::Problema(const RutaProtocolo& ruta, const Llamada& llamada, const Esperado& esperado) {
    const Intercambio& i = llamada.intercambio;
    if (!i.terminado) return "no hubo respuesta en el tiempo de la app";
    if (i.texto == ApiTelvarion::RespuestaSinConexion && i.cuerpo != i.texto)
        return "la respuesta no es un objeto JSON: la app mostraría «" + std::string(ApiTelvarion::MensajeSinConexion) + "»";
    if (!llamada.objeto.is_object()) return "la respuesta no es un objeto JSON que la app pueda leer";
    static constexpr std::string_view base[] = {"status", "message"};
    auto problemas = RevisionMiembros::Revisar<RespuestaApi>(llamada.objeto, base);
    if (!problemas.empty()) return Unir(problemas, "; ");
    const std::string status = llamada.objeto["status"];
    if (!esperado.estados.empty() && std::ranges::find(esperado.estados, status) == esperado.estados.end()) {
        std::string motivo = "status «" + status + "», y la app espera " + Entrecomillar(esperado.estados);
        for (const auto& e : esperado.estados)
            if (engine::EqualsIgnoringAsciiCase(status, e)) motivo += " (la app distingue mayúsculas de minúsculas)";
        return motivo;
    }
    if (status != "OK" && engine::Unicode::IsBlank(llamada.objeto["message"].get<std::string>()))
        return "«message» vacío: la app no diría nada al usuario";
    problemas = ruta.revisar(llamada.objeto, esperado.miembros);
    if (!problemas.empty()) return Unir(problemas, "; ");
    if (esperado.http401 && i.codigoHttp != 401)
        return "HTTP " + std::to_string(i.codigoHttp) + " en vez de 401: la app no borraría la sesión guardada";
    return std::nullopt;
}

bool Sondeo::Juzgar(const std::string& id, const RutaProtocolo& ruta, const Llamada& llamada, const Esperado& esperado,
                    const Extra& extra) {
    auto problema = Problema(ruta, llamada, esperado);
    if (!problema && extra) problema = extra(llamada);
    if (problema) {
        Falla(id, *problema, &llamada.intercambio);
        return false;
    }
    Pasa(id, DescripcionBuena(llamada, esperado));
    return true;
}

bool Sondeo::Comprobar(const std::string& id, std::string_view clave, const std::string& camino,
                       const std::vector<std::string>& valores, const Esperado& esperado, const Extra& extra) {
    const RutaProtocolo& ruta = TablaRutas::De(clave);
    return Juzgar(id, ruta, Llamar(ruta, camino, valores), esperado, extra);
}

bool Sondeo::Requiere(const std::string& id, std::initializer_list<std::string_view> previos) {
    for (std::string_view previo : previos) {
        const Veredicto v = informe_.De(std::string(previo));
        if (v == Veredicto::Pasa) continue;
        Omite(id, "depende de «" + std::string(previo) + "», que " +
                      (v == Veredicto::Falla ? "falló" : "no pasó"));
        return false;
    }
    return true;
}

void Sondeo::Pasa(const std::string& id, std::string detalle) { informe_.Anotar({id, Veredicto::Pasa, std::move(detalle), "", ""}); }

void Sondeo::Falla(const std::string& id, std::string detalle, const Intercambio* i) {
    informe_.Anotar({id, Veredicto::Falla, std::move(detalle), i ? Relato::Enviado(*i) : "", i ? Relato::Recibido(*i) : ""});
}

void Sondeo::Omite(const std::string& id, std::string porque) {
    informe_.Anotar({id, Veredicto::Omitida, std::move(porque), "", ""});
}

void Sondeo::Avisa(const std::string& id, std::string detalle, const Intercambio* i) {
    informe_.Anotar({id, Veredicto::Aviso, std::move(detalle), i ? Relato::Enviado(*i) : "", i ? Relato::Recibido(*i) : ""});
}
