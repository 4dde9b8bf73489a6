/*
 * Converts the settings map to JSON text and back. Encode sorts the entries into two objects by
 * kind; Decode checks the version and both objects, then fills one map, texts first and integers
 * second. Decoding is all or nothing: the first problem found gives no values, only a text that
 * says why. Both objects are required on reading, so Encode writes them even when empty.
 */
#include "engine/settings/SettingsDocument.h"

#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {
namespace {

using nlohmann::json;

constexpr int Version = 1;
constexpr const char* VersionMember = "version";
constexpr const char* TextMember = "text";
constexpr const char* IntegerMember = "integer";

std::optional<int> AsInt(const json& number) {
    // The parser keeps non-negative integers as unsigned, so they are compared before narrowing:
    // 18446744073709551615 read as int64 would become -1 and pass the check further down.
    if (number.is_number_unsigned()) {
        auto value = number.get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(value);
    }
    // Floats are refused even when whole, so 2.0 is not an integer here.
    if (!number.is_number_integer()) return std::nullopt;
    auto value = number.get<std::int64_t>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(value);
}

// Adds the members of `group` to `values`; a problem text when the group is not well formed.
std::string ReadTexts(const json& group, SettingsDocument::Values& values) {
    if (!group.is_object()) return "el miembro \"text\" no es un objeto";
    for (const auto& [key, value] : group.items()) {
        if (!value.is_string()) return "el valor de texto \"" + key + "\" no es un texto";
        // `values` is still empty when Decode calls this, so a clash of kinds cannot show yet;
        // ReadIntegers finds it.
        values.emplace(key, value.get<std::string>());
    }
    return {};
}

std::string ReadIntegers(const json& group, SettingsDocument::Values& values) {
    if (!group.is_object()) return "el miembro \"integer\" no es un objeto";
    for (const auto& [key, value] : group.items()) {
        std::optional<int> number = AsInt(value);
        if (!number) return "el valor entero \"" + key + "\" no es un entero de 32 bits";
        // A key under both kinds cannot come from a store: the document was changed by hand or broken.
        if (!values.emplace(key, *number).second) return "la clave \"" + key + "\" aparece con los dos tipos";
    }
    return {};
}

} // namespace

std::string SettingsDocument::Encode(const Values& values) {
    json texts = json::object();
    json integers = json::object();
    for (const auto& [key, value] : values) {
        if (const auto* text = std::get_if<std::string>(&value))
            texts[key] = *text;
        else
            integers[key] = std::get<int>(value);
    }
    // A braced list of pairs that each start with a string becomes a JSON object, not an array.
    json document = {{VersionMember, Version}, {TextMember, std::move(texts)}, {IntegerMember, std::move(integers)}};
    try {
        // dump throws type_error on invalid UTF-8. The second dump puts U+FFFD in place of the bad
        // bytes, so that text reads back changed.
        return document.dump(2);
    } catch (const json::type_error&) {
        // Text is UTF-8 throughout the program, so this is a caller's fault; keeping every other
        // value beats refusing to save the whole store because of one broken byte.
        Log::Warning("Ajustes con UTF-8 no válido: se guardan con caracteres de sustitución");
        return document.dump(2, ' ', false, json::error_handler_t::replace);
    }
}

SettingsDocument::Decoded SettingsDocument::Decode(const std::string& bytes) {
    // With exceptions off, bad input, empty text included, gives a discarded value instead of a
    // throw.
    json document = json::parse(bytes, nullptr, /*allow_exceptions=*/false);
    if (document.is_discarded()) return {std::nullopt, "no es JSON válido"};
    if (!document.is_object()) return {std::nullopt, "no es un objeto JSON"};
    auto version = document.find(VersionMember);
    // The kind is tested first because 1.0 would compare equal to 1; only an integer 1 gets
    // through.
    if (version == document.end() || !version->is_number_integer() || *version != Version)
        return {std::nullopt, "versión ausente o desconocida"};
    auto texts = document.find(TextMember);
    auto integers = document.find(IntegerMember);
    if (texts == document.end() || integers == document.end())
        return {std::nullopt, "faltan los miembros \"text\" o \"integer\""};

    Values values;
    std::string problem = ReadTexts(*texts, values);
    if (problem.empty()) problem = ReadIntegers(*integers, values);
    if (!problem.empty()) return {std::nullopt, problem};
    return {std::move(values), {}};
}

} // namespace engine
