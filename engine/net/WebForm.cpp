/*
 * Builds form bodies by escaping each name and value and joining them with = and &.
 */
#include "engine/net/WebForm.h"

namespace engine {
namespace {

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.' || c == '~';
}

} // namespace

WebForm& WebForm::Add(std::string name, std::string value) {
    fields_.push_back({std::move(name), std::move(value)});
    return *this;
}

WebForm& WebForm::Add(std::string name, int value) { return Add(std::move(name), std::to_string(value)); }

std::string WebForm::Encode() const {
    std::string encoded;
    for (const Field& field : fields_) {
        // Every field adds at least an =, so an empty string means this is the first one, even
        // when names are empty.
        if (!encoded.empty()) encoded += '&';
        encoded += Escape(field.name);
        encoded += '=';
        encoded += Escape(field.value);
    }
    return encoded;
}

std::string WebForm::Escape(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(text.size());
    for (char ch : text) {
        // Unsigned, so bytes above 0x7F give valid table indices: ñ is C3 B1 in UTF-8 and becomes
        // %C3%B1.
        const auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c)) {
            escaped += ch;
        } else if (c == ' ') {
            escaped += '+';
        } else {
            escaped += '%';
            escaped += hex[c >> 4];
            escaped += hex[c & 0x0F];
        }
    }
    return escaped;
}

} // namespace engine
