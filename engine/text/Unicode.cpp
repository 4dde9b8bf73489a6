/*
 * Provides trimming, case mapping, normalization and category queries by handing UTF-8 text to
 * ICU. Trim and IsBlank walk the UTF-8 bytes directly, while the other text operations convert to
 * UTF-16 first and, where they return text, convert back. ToUtf16, FromUtf16 and Utf16Length share
 * one substitution character for ill-formed input, which keeps lengths, cuts and indices
 * consistent with each other. The only state is the current culture, read by the culture-dependent
 * case mappings and replaced by SetCulture.
 */
#include "engine/text/Unicode.h"

#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/text/IcuText.h"

namespace engine {
namespace {

using icutext::FromIcu;
using icutext::ToIcu;

constexpr UChar32 kReplacement = 0xFFFD;

struct CultureState {
    std::string tag;
    icu::Locale locale;
};

// A function-local static is built on first use, so the culture can be read even while other
// globals are still being initialized.
CultureState& CurrentCulture() {
    static CultureState state{"es-CO", icu::Locale("es", "CO")};
    return state;
}

// `instance` picks the normal form, since ICU's getters for NFD and NFC share one signature. The
// normalizer it returns belongs to ICU and must not be deleted. On failure the text comes back
// unnormalized.
std::string Normalize(std::string_view text, const icu::Normalizer2* (*instance)(UErrorCode&)) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* normalizer = instance(status);
    icu::UnicodeString result;
    if (U_SUCCESS(status)) result = normalizer->normalize(ToIcu(text), status);
    if (U_FAILURE(status)) {
        Log::Error(std::string("No se pudo normalizar el texto: ") + u_errorName(status));
        return std::string(text);
    }
    return FromIcu(result);
}

// Reads the character that starts at `index` and moves past it. An ill-formed sequence reads
// negative: it is text, not space.
bool SpaceAfter(std::string_view text, int32_t& index) {
    UChar32 c = 0;
    U8_NEXT(reinterpret_cast<const uint8_t*>(text.data()), index, icutext::Length(text.size()), c);
    return c >= 0 && u_isUWhiteSpace(c);
}

// Reads the character that ends at `index` and moves to its start.
bool SpaceBefore(std::string_view text, int32_t& index) {
    UChar32 c = 0;
    U8_PREV(reinterpret_cast<const uint8_t*>(text.data()), 0, index, c);
    return c >= 0 && u_isUWhiteSpace(c);
}

} // namespace

std::string Unicode::Trim(std::string_view text) {
    const int32_t length = icutext::Length(text.size());
    int32_t begin = 0;
    // `begin` advances only after a character proved to be space. For " a", reading the space sets
    // it to 1, then reading "a" ends the loop and leaves it there.
    for (int32_t next = 0; next < length && SpaceAfter(text, next);) begin = next;
    int32_t end = length;
    // Stopping at `begin` keeps `end` from passing it. In an all-blank text `begin` already equals
    // the length, so this loop does not run and the result is empty.
    for (int32_t previous = length; previous > begin && SpaceBefore(text, previous);) end = previous;
    return std::string(text.substr(static_cast<size_t>(begin), static_cast<size_t>(end - begin)));
}

bool Unicode::IsBlank(std::string_view text) {
    const int32_t length = icutext::Length(text.size());
    for (int32_t index = 0; index < length;)
        if (!SpaceAfter(text, index)) return false;
    return true;
}

std::string Unicode::ToLowerInvariant(std::string_view text) {
    // The root locale keeps the result independent of SetCulture: "I" becomes "i" even under
    // Turkish, where ToLowerCulture gives a dotless "ı".
    return FromIcu(ToIcu(text).toLower(icu::Locale::getRoot()));
}

std::string Unicode::ToLowerCulture(std::string_view text) {
    return FromIcu(ToIcu(text).toLower(CurrentCulture().locale));
}

std::string Unicode::ToUpperCulture(std::string_view text) {
    // Upper-casing can change the length, as "ß" becomes "SS", so positions in the input need not
    // hold in the result.
    return FromIcu(ToIcu(text).toUpper(CurrentCulture().locale));
}

const std::string& Unicode::Culture() { return CurrentCulture().tag; }

void Unicode::SetCulture(std::string tag) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(tag, status);
    if (U_FAILURE(status) || locale.isBogus()) {
        Log::Warning("Etiqueta de cultura no válida, se conserva " + CurrentCulture().tag + ": " + tag);
        return;
    }
    // Tag and locale are replaced together so they keep describing the same culture. Culture()
    // returns a reference into this state, so one held from before now reads the new tag.
    CurrentCulture() = {std::move(tag), std::move(locale)};
}

std::string Unicode::NormalizeNfd(std::string_view text) { return Normalize(text, icu::Normalizer2::getNFDInstance); }

std::string Unicode::NormalizeNfc(std::string_view text) { return Normalize(text, icu::Normalizer2::getNFCInstance); }

std::string Unicode::RemoveCategory(std::string_view text, Category category) {
    std::u16string units = ToUtf16(text);
    // The test sees single units, so both halves of a surrogate pair read as Surrogate, not as the
    // category of the character they form. After NormalizeNfd, removing NonSpacingMark turns "é"
    // (e + U+0301) into "e".
    std::erase_if(units, [category](char16_t unit) { return CategoryOf(unit) == category; });
    return FromUtf16(units);
}

size_t Unicode::Utf16Length(std::string_view text) {
    // Preflight only: the same substitution as ToUtf16, so both agree on invalid input.
    UErrorCode status = U_ZERO_ERROR;
    // With no buffer ICU reports an overflow in `status` but still sets the length, so the status
    // is deliberately not checked.
    int32_t length = 0;
    u_strFromUTF8WithSub(nullptr, 0, &length, text.data(), icutext::Length(text.size()), kReplacement, nullptr, &status);
    return static_cast<size_t>(length);
}

std::string Unicode::TruncateUtf16(std::string_view text, size_t units) {
    // For "a😀" the units are a, D83D, DE00. A limit of 2 would cut between the last two, so it
    // drops to 1 and the result is "a".
    std::u16string wide = ToUtf16(text);
    if (wide.size() <= units) return FromUtf16(wide);
    // Cutting between the halves of a pair would leave a lone surrogate: drop the whole pair.
    if (units > 0 && U16_IS_LEAD(wide[units - 1]) && U16_IS_TRAIL(wide[units])) --units;
    wide.resize(units);
    return FromUtf16(wide);
}

Unicode::Category Unicode::CategoryAt(std::string_view text, size_t index) {
    // Converts the whole text on every call; a loop over many indices is cheaper with one ToUtf16
    // and CategoryOf on each unit.
    std::u16string units = ToUtf16(text);
    return index < units.size() ? CategoryOf(units[index]) : Category::Unassigned;
}

Unicode::Category Unicode::CategoryOf(char32_t codePoint) {
    return static_cast<Category>(u_charType(static_cast<UChar32>(codePoint)));
}

std::u16string Unicode::ToUtf16(std::string_view text) {
    // Every UTF-8 byte gives at most one UTF-16 code unit, so text.size() units always suffice.
    std::u16string out(text.size(), u'\0');
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    // ASCII text fills the buffer exactly, leaving no room for a terminator. ICU reports that as a
    // warning, which U_SUCCESS accepts.
    u_strFromUTF8WithSub(out.data(), icutext::Length(out.size()), &length, text.data(), icutext::Length(text.size()),
                         kReplacement, nullptr, &status);
    out.resize(U_SUCCESS(status) ? static_cast<size_t>(length) : 0);
    return out;
}

std::string Unicode::FromUtf16(std::u16string_view text) {
    // A code unit gives at most three UTF-8 bytes (a pair gives four for two units).
    std::string out(text.size() * 3, '\0');
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    u_strToUTF8WithSub(out.data(), icutext::Length(out.size()), &length, text.data(), icutext::Length(text.size()),
                       kReplacement, nullptr, &status);
    // Cuts the worst-case buffer down to what was written: "a" reserves three bytes and keeps one,
    // "€" uses all three.
    out.resize(U_SUCCESS(status) ? static_cast<size_t>(length) : 0);
    return out;
}

} // namespace engine
