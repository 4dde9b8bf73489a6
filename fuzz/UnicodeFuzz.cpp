// The search folding and the Unicode helpers on arbitrary bytes, which need not be UTF-8.
#include <cstdlib>

#include "FuzzSupport.h"
#include "app/api/ApiTelvarion.h"
#include "engine/text/Unicode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using engine::Unicode;
    const std::string_view text = fuzz::Bytes(data, size);
    (void)ApiTelvarion::Normalizar(text);
    (void)Unicode::Trim(text);
    (void)Unicode::IsBlank(text);
    (void)Unicode::ToLowerCulture(text);
    (void)Unicode::ToUpperCulture(text);
    (void)Unicode::NormalizeNfc(Unicode::NormalizeNfd(text));
    // Truncation is held to its limit in UTF-16 units even when the cut falls inside a surrogate
    // pair: one emoji has 2 units, so a limit of 1 may not keep it whole.
    const size_t units = Unicode::Utf16Length(text);
    if (Unicode::Utf16Length(Unicode::TruncateUtf16(text, units / 2)) > units / 2) std::abort();
    // The cap of 64 bounds the calls a long input can cause.
    for (size_t i = 0; i < units && i < 64; ++i) (void)Unicode::CategoryAt(text, i);
    (void)Unicode::FromUtf16(Unicode::ToUtf16(text));
    return 0;
}
