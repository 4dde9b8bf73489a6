// The texts read aloud: a story as the service sends it, cleaned of tags and cut into pieces.
#include "FuzzSupport.h"
#include "app/ar/LectorVoz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::Bytes(data, size);
    (void)LectorVoz::Partir(LectorVoz::Limpiar(text));
    (void)LectorVoz::Partir(text);
    return 0;
}
