#pragma once

#include <memory>

#include "engine/ui/TextGraphic.h"

namespace engine {

// The rich text widget the application uses for its texts. Rich-text tags are on.
class Label : public TextGraphic {
public:
    Label() : TextGraphic(true) {}

    // The font of every label without a font of its own; may be set to none.
    static std::shared_ptr<const Font> DefaultFont();
    static void SetDefaultFont(std::shared_ptr<const Font> font);

protected:
    std::shared_ptr<const Font> KindDefaultFont() const override { return DefaultFont(); }
};

} // namespace engine
