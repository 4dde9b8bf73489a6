#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace servicio {

// An application/x-www-form-urlencoded body, decoded. A body with a broken escape, a field that
// is not UTF-8, a NUL byte or the same field twice is refused whole, so no handler ever has to
// guess which of two values the client meant.
class Formulario {
public:
    static std::optional<Formulario> Leer(std::string_view cuerpo);
    // A URL path with its %XX escapes decoded ("+" stays a plus sign); nullopt under the same
    // conditions that refuse a form field.
    static std::optional<std::string> DecodificarCamino(std::string_view camino);

    // The field's value, or nullptr when the form does not carry it.
    const std::string* Campo(std::string_view nombre) const;

private:
    std::vector<std::pair<std::string, std::string>> campos_;
};

}  // namespace servicio
