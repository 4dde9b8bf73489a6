#pragma once

// Conversions between the engine's UTF-8 text and ICU strings, for this folder's sources only:
// nothing outside engine/text sees an ICU type.

#include <unicode/unistr.h>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace engine::icutext {

// ICU counts lengths in int32_t; a longer text is read up to that many bytes or units.
inline int32_t Length(size_t size) {
    constexpr size_t kMax = static_cast<size_t>(std::numeric_limits<int32_t>::max());
    return static_cast<int32_t>(size < kMax ? size : kMax);
}

// Ill-formed UTF-8 reads as U+FFFD, so no input is rejected.
inline icu::UnicodeString ToIcu(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), Length(text.size())));
}

// A lone surrogate writes as U+FFFD, so the result is always well-formed UTF-8.
inline std::string FromIcu(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

} // namespace engine::icutext
