#include "engine/json/JsonReader.h"

#include <string>

#include "engine/core/Log.h"

namespace engine::jsondetail {

bool ParseObject(std::string_view text, Json& object) {
    // The body itself is never logged: an answer may carry a session token.
    object = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (object.is_discarded()) {
        Log::Warning("JSON ilegible (" + std::to_string(text.size()) + " bytes); se usan los valores iniciales");
        return false;
    }
    if (!object.is_object()) {
        Log::Warning(std::string("El JSON no es un objeto sino ") + object.type_name() +
                     "; se usan los valores iniciales");
        return false;
    }
    return true;
}

} // namespace engine::jsondetail
