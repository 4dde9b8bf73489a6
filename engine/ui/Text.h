#pragma once

#include "engine/ui/TextGraphic.h"

namespace engine {

// The toolkit's basic text. Rich-text tags are off until switched on.
class Text : public TextGraphic {
public:
    Text() : TextGraphic(false) {}
};

} // namespace engine
