#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/json/JsonField.h"
#include "engine/json/JsonReader.h"

// Checks an answer against the wire record the app reads it into: each member the app reads
// must be there, of a JSON kind the app's own reader takes (so an `Opcion.id` sent as a number
// is reported, where the app would silently read it as ""). The kinds come from the record's
// field types, so this table can never drift from the records.
class RevisionMiembros {
public:
    using Json = nlohmann::json;

    // The problems of `miembros` of the flat answer `objeto`, read as `Record`; empty when none.
    // Lists are checked element by element, and every field of an element record is read.
    template <class Record>
    static std::vector<std::string> Revisar(const Json& objeto, std::span<const std::string_view> miembros) {
        std::vector<std::string> problemas;
        for (std::string_view nombre : miembros) {
            bool declarado = false;
            std::apply([&](const auto&... campo) { (Miembro(objeto, campo, nombre, declarado, problemas), ...); },
                       Record::Fields());
            if (!declarado) problemas.push_back("el registro no declara «" + std::string(nombre) + "»");
        }
        return problemas;
    }

private:
    // "texto", "entero", "lista"...: the kind of a JSON value as an operator reads it.
    static std::string Clase(const Json& valor);

    static constexpr size_t kMaximoProblemas = 4;

    template <class T>
    struct EsLista : std::false_type {};
    template <class T>
    struct EsLista<std::vector<T>> : std::true_type {};
    template <class T>
    struct EsLista<std::optional<std::vector<T>>> : std::true_type {};

    template <class T>
    static constexpr bool EsRegistro = requires { T::Fields(); };

    template <class Campo>
    static void Miembro(const Json& objeto, const Campo& campo, std::string_view nombre, bool& declarado,
                        std::vector<std::string>& problemas) {
        if (campo.name != nombre) return;
        declarado = true;
        using T = typename TipoCampo<Campo>::type;
        const auto encontrado = objeto.find(campo.name);
        if (encontrado == objeto.end()) {
            problemas.push_back("falta el miembro «" + std::string(nombre) + "» (" + Esperado<T>() + ")");
            return;
        }
        Valor<T>(*encontrado, std::string(nombre), problemas);
    }

    template <class Campo>
    struct TipoCampo;
    template <class R, class V>
    struct TipoCampo<engine::JsonField<R, V>> {
        using type = V;
    };

    template <class T>
    static void Valor(const Json& v, const std::string& camino, std::vector<std::string>& problemas) {
        if (problemas.size() >= kMaximoProblemas) return;
        if constexpr (EsLista<T>::value) {
            using Elemento = typename Desenvolver<T>::type::value_type;
            if (!v.is_array()) return Problema(camino, Esperado<T>(), v, problemas);
            for (size_t i = 0; i < v.size(); ++i) Valor<Elemento>(v[i], camino + "[" + std::to_string(i) + "]", problemas);
        } else if constexpr (EsRegistro<T>) {
            if (!v.is_object()) return Problema(camino, Esperado<T>(), v, problemas);
            std::apply([&](const auto&... campo) { (CampoDeElemento(v, campo, camino, problemas), ...); },
                       T::Fields());
        } else {
            if (!Aceptado<T>(v)) Problema(camino, Esperado<T>(), v, problemas);
        }
    }

    // Whether the app's reader takes the value `v` for a field of type T (a scalar): the same
    // sink the reader fills a field through, fed the value as its parser would.
    template <class T>
    static bool Aceptado(const Json& v) {
        using Escalar = engine::jsondetail::Scalar;
        Escalar escalar;
        std::string texto;
        if (v.is_boolean()) {
            escalar.kind = Escalar::Kind::Boolean;
            escalar.boolean = v.get<bool>();
        } else if (v.is_number_unsigned()) {
            escalar.kind = Escalar::Kind::Unsigned;
            escalar.unsignedValue = v.get<uint64_t>();
        } else if (v.is_number_integer()) {
            escalar.kind = Escalar::Kind::Signed;
            escalar.signedValue = v.get<int64_t>();
        } else if (v.is_number_float()) {
            escalar.kind = Escalar::Kind::Floating;
            escalar.floating = v.get<double>();
        } else if (v.is_string()) {
            escalar.kind = Escalar::Kind::String;
            texto = v.get<std::string>();
            escalar.text = &texto;
        }
        T leido{};
        bool aceptado = false;
        engine::jsondetail::FieldSink<T>(leido, &aceptado).Value(escalar);
        return aceptado;
    }

    template <class Campo>
    static void CampoDeElemento(const Json& v, const Campo& campo, const std::string& camino,
                                std::vector<std::string>& problemas) {
        using T = typename TipoCampo<Campo>::type;
        const std::string ruta = camino + "." + std::string(campo.name);
        const auto encontrado = v.find(campo.name);
        if (encontrado == v.end()) {
            if (problemas.size() < kMaximoProblemas) problemas.push_back("falta «" + ruta + "» (" + Esperado<T>() + ")");
            return;
        }
        Valor<T>(*encontrado, ruta, problemas);
    }

    template <class T>
    struct Desenvolver {
        using type = T;
    };
    template <class T>
    struct Desenvolver<std::optional<T>> {
        using type = T;
    };

    template <class T>
    static std::string Esperado() {
        if constexpr (EsLista<T>::value) return "lista";
        else if constexpr (EsRegistro<T>) return "objeto";
        else if constexpr (std::is_same_v<T, std::string>) return "texto";
        else if constexpr (std::is_same_v<T, bool>) return "booleano";
        else if constexpr (std::is_integral_v<T>) return "entero";
        else return "número";
    }

    static void Problema(const std::string& camino, const std::string& esperado, const Json& v,
                         std::vector<std::string>& problemas);
};
