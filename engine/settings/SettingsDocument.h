#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>

namespace engine {

// The stored form of a settings store: a small JSON document with a version and one member per
// kind of value, so a text that looks like a number is still a text when it is read back.
//   {"version": 1, "text": {"usuario_email": "…"}, "integer": {"rol": 2}}
class SettingsDocument {
public:
    using Values = std::map<std::string, std::variant<std::string, int>>;

    struct Decoded {
        std::optional<Values> values; // absent when the document is not one of ours
        std::string problem;          // why not, for the log
    };

    static std::string Encode(const Values& values);
    static Decoded Decode(const std::string& bytes);
};

} // namespace engine
