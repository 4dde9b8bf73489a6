#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/conformance/Conductor.h"
#include "tools/conformance/Informe.h"
#include "tools/conformance/RutaProtocolo.h"

// One check's request and judgement: a route of the table sent through the app's client with
// the values a screen would put in its form, and the answer judged as the app reads it.
class Sondeo {
public:
    struct Llamada {
        Intercambio intercambio;
        nlohmann::json objeto;  // the callback's text when it is a JSON object, else null
    };

    // What the app needs of an answer for this case.
    struct Esperado {
        Esperado(std::vector<std::string> e = {}, std::vector<std::string_view> m = {}, bool h = false)
            : estados(std::move(e)), miembros(std::move(m)), http401(h) {}

        std::vector<std::string> estados;        // the statuses that lead where the case goes; none: any
        std::vector<std::string_view> miembros;  // read with those statuses, besides status and message
        bool http401;                            // the code that makes the app delete its session
    };

    // A further test of a good answer: the problem, or nothing.
    using Extra = std::function<std::optional<std::string>(const Llamada&)>;

    // The last values a route was sent with by the walk, for the bad-input cases.
    struct Ultima {
        std::string camino;
        std::vector<std::string> valores;
        std::string token;
    };

    Sondeo(Conductor& conductor, Informe& informe);

    // The stored session, as the app keeps it after a sign-in; "" signs out.
    void UsarSesion(const std::string& token, const std::string& email = "", int rol = 1);
    std::string Token() const;

    // `camino` is the route with its query or id; `valores` go to the route's fields in order.
    // `recordar` false keeps the values out of Ultimas (the administrator's password).
    Llamada Llamar(const RutaProtocolo& ruta, const std::string& camino, const std::vector<std::string>& valores,
                   bool recordar = true);
    Llamada Llamar(std::string_view clave, const std::string& camino, const std::vector<std::string>& valores,
                   bool recordar = true);

    // Judges and reports; true when it passed.
    bool Juzgar(const std::string& id, const RutaProtocolo& ruta, const Llamada& llamada, const Esperado& esperado,
                const Extra& extra = {});
    // Sends and judges in one go.
    bool Comprobar(const std::string& id, std::string_view clave, const std::string& camino,
                   const std::vector<std::string>& valores, const Esperado& esperado, const Extra& extra = {});

    // True when every check named passed; otherwise `id` is reported skipped, naming the first
    // that did not.
    bool Requiere(const std::string& id, std::initializer_list<std::string_view> previos);

    void Pasa(const std::string& id, std::string detalle);
    void Falla(const std::string& id, std::string detalle, const Intercambio* i = nullptr);
    void Omite(const std::string& id, std::string porque);
    void Avisa(const std::string& id, std::string detalle, const Intercambio* i = nullptr);

    const std::map<std::string, Ultima>& Ultimas() const { return ultimas_; }
    Conductor& conductor() { return conductor_; }
    Informe& informe() { return informe_; }

private:
    // Why the answer does not do for the app, or nothing.
    static std::optional<std::string> Problema(const RutaProtocolo& ruta, const Llamada& llamada,
                                               const Esperado& esperado);

    Conductor& conductor_;
    Informe& informe_;
    std::map<std::string, Ultima> ultimas_;
};
