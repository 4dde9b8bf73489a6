#pragma once

#include "engine/ui/TextGraphic.h"

namespace engine {

// The rich text widget the application uses for its texts. Rich-text tags are on.
class Label : public TextGraphic {
public:
    Label() : TextGraphic(true) {}
};

} // namespace engine
