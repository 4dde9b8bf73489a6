#pragma once

#include <memory>

#include "engine/ui/TextGraphic.h"

namespace engine {

// The toolkit's basic text. Rich-text tags are off until switched on.
class Text : public TextGraphic {
public:
    Text() : TextGraphic(false) {}

    // The font of every basic text without a font of its own; may be set to none.
    static std::shared_ptr<const Font> DefaultFont();
    static void SetDefaultFont(std::shared_ptr<const Font> font);

protected:
    std::shared_ptr<const Font> KindDefaultFont() const override { return DefaultFont(); }
};

} // namespace engine
