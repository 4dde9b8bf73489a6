/*
 * Wraps ICU's regular expressions behind UTF-8 strings. The constructor compiles the pattern once;
 * each operation then converts its text to UTF-16, makes a matcher of its own over that copy and
 * converts any resulting text back. A pattern that failed to compile is kept as a null pointer,
 * from which every operation takes its fallback: no match, the text unchanged, or the text as a
 * single piece.
 */
#include "engine/text/Regex.h"

#include <unicode/parseerr.h>
#include <unicode/regex.h>
#include <unicode/utypes.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/text/IcuText.h"

namespace engine {
namespace {

using icutext::FromIcu;
using icutext::ToIcu;

uint32_t IcuFlags(unsigned flags) {
    uint32_t icuFlags = 0;
    if (flags & Regex::IgnoreCase) icuFlags |= UREGEX_CASE_INSENSITIVE;
    if (flags & Regex::Multiline) icuFlags |= UREGEX_MULTILINE;
    if (flags & Regex::DotAll) icuFlags |= UREGEX_DOTALL;
    return icuFlags;
}

} // namespace

struct Regex::Impl {
    std::string source;
    std::unique_ptr<icu::RegexPattern> pattern;

    // A matcher per call: matching keeps state in the matcher, and a Regex is shared as const.
    // The matcher reads `input` in place, so the caller keeps it alive while it is used.
    std::unique_ptr<icu::RegexMatcher> Matcher(const icu::UnicodeString& input) const {
        // Says nothing here because the constructor already logged the compile error; logging
        // again would repeat it on every call.
        if (!pattern) return nullptr;
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::RegexMatcher> matcher(pattern->matcher(input, status));
        if (U_FAILURE(status)) {
            Log::Error("No se pudo preparar la expresión regular " + source + ": " + u_errorName(status));
            return nullptr;
        }
        return matcher;
    }
};

Regex::Regex(std::string_view pattern, unsigned flags) : impl_(std::make_unique<Impl>()) {
    impl_->source = std::string(pattern);
    UParseError where{};
    UErrorCode status = U_ZERO_ERROR;
    impl_->pattern.reset(icu::RegexPattern::compile(ToIcu(pattern), IcuFlags(flags), where, status));
    if (U_FAILURE(status)) {
        // A null pattern is the one mark of an invalid expression: Valid and Matcher both test it,
        // so it must not survive a failed compile.
        impl_->pattern.reset();
        Log::Error("Expresión regular no válida " + impl_->source + " (" + u_errorName(status) + ", posición " +
                   std::to_string(where.offset) + ")");
    }
}

Regex::~Regex() = default;
Regex::Regex(Regex&&) noexcept = default;
Regex& Regex::operator=(Regex&&) noexcept = default;

// `impl_` is null after the object has been moved from, so that state reads as invalid too.
bool Regex::Valid() const { return impl_ && impl_->pattern; }

bool Regex::Search(std::string_view text) const {
    // Declared before the matcher so that it is destroyed after it: the matcher points into this
    // string. Passing a temporary instead would leave it reading freed memory.
    const icu::UnicodeString input = ToIcu(text);
    auto matcher = impl_ ? impl_->Matcher(input) : nullptr;
    return matcher && matcher->find();
}

bool Regex::FullMatch(std::string_view text) const {
    const icu::UnicodeString input = ToIcu(text);
    auto matcher = impl_ ? impl_->Matcher(input) : nullptr;
    UErrorCode status = U_ZERO_ERROR;
    // matches() needs the whole input to fit, unlike find(): "b" is found in "abc" but does not
    // match it in full.
    return matcher && matcher->matches(status) && U_SUCCESS(status);
}

std::string Regex::Replace(std::string_view text, std::string_view replacement) const {
    const icu::UnicodeString input = ToIcu(text);
    auto matcher = impl_ ? impl_->Matcher(input) : nullptr;
    if (!matcher) return std::string(text);
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString result = matcher->replaceAll(ToIcu(replacement), status);
    if (U_FAILURE(status)) {
        // A replacement naming a group the pattern lacks: the text is left as it was.
        Log::Error("Reemplazo no válido para " + impl_->source + ": " + u_errorName(status));
        return std::string(text);
    }
    return FromIcu(result);
}

std::vector<std::string> Regex::Split(std::string_view text) const {
    const icu::UnicodeString input = ToIcu(text);
    auto matcher = impl_ ? impl_->Matcher(input) : nullptr;
    if (!matcher) return {std::string(text)};
    std::vector<std::string> pieces;
    int32_t pieceStart = 0;
    UErrorCode status = U_ZERO_ERROR;
    while (matcher->find()) {
        const int32_t matchStart = matcher->start(status);
        // Copies from the end of the previous match up to the start of this one. Splitting "a,,b"
        // on "," gives [0,1) "a", then the empty [2,2), and the code after the loop adds [3,4)
        // "b".
        pieces.push_back(FromIcu(input.tempSubStringBetween(pieceStart, matchStart)));
        pieceStart = matcher->end(status);
    }
    // The tail is added even when empty, so "a," gives "a" and "", and a text without matches
    // comes back as its only piece.
    pieces.push_back(FromIcu(input.tempSubStringBetween(pieceStart, input.length())));
    return pieces;
}

std::vector<std::string> Regex::Matches(std::string_view text) const {
    const icu::UnicodeString input = ToIcu(text);
    auto matcher = impl_ ? impl_->Matcher(input) : nullptr;
    // Stays empty both when nothing matches and when the pattern is invalid; Valid tells the two
    // apart.
    std::vector<std::string> found;
    UErrorCode status = U_ZERO_ERROR;
    while (matcher && matcher->find()) found.push_back(FromIcu(matcher->group(status)));
    return found;
}

} // namespace engine
