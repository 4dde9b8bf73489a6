// A label showing a server-given text: rich-text tags (sizes, colours, unclosed and nested) turned
// into markup and measured. The first bytes choose the label's style; the rest is its text.
#include "FuzzSupport.h"
#include "SilentLog.h"
#include "app/font/Tipografia.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontStyle.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/UiSystem.h"

namespace {

// The fuzzer calls the entry point many times in one process; the static's initialiser runs this
// global setup only on the first call.
void SetUpOnce() {
    static const bool ready = [] {
        fuzz::SilenceLog();
        Tipografia::Instalar();
        engine::Screen::Use(engine::DeviceProfile::Plain1080x1920());
        return true;
    }();
    (void)ready;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    SetUpOnce();
    engine::Engine engine(std::make_unique<engine::ManualClock>());
    engine::UiSystem::Of(engine);  // the UI's frame steps
    engine::Object& root = engine::Object::Create("Lienzo");
    auto& canvas = root.AddComponent<engine::LayoutRect>();
    root.AddComponent<engine::Canvas>();
    auto& label = engine::LayoutRect::CreateChild("Texto", canvas).GetObject().AddComponent<engine::Label>();
    label.SetFontSize(1 + data[0] % 120);
    label.SetWordWrap(data[1] & 1);
    label.SetRichText(data[1] & 2);
    if (data[1] & 4) label.SetFontStyle(engine::FontStyle::Bold | engine::FontStyle::UpperCase);
    label.SetAutoSize(data[1] & 8);
    label.SetText(std::string(fuzz::Bytes(data + 3, size - 3)));
    const float width = 1 + data[2] * 8;
    (void)label.Markup(label.FontSize());
    (void)label.PreferredWidth();
    (void)label.PreferredHeight(width);
    engine.Frame();
    return 0;
}
