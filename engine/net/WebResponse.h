#pragma once

#include <memory>
#include <string>

#include "engine/core/Texture.h"

namespace engine {

enum class WebResult { InProgress, Success, ConnectionError, ProtocolError };

// What a finished transfer produced.
struct WebResponse {
    WebResult result = WebResult::InProgress;
    long status = 0;            // HTTP status code, 0 when none arrived
    std::string body;           // "" when there is none
    std::string error;          // the transport's description of a failure, "" when none
    std::shared_ptr<const Texture> texture;  // picture requests: the decoded picture, or null
};

} // namespace engine
