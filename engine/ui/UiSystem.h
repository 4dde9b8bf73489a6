#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiInput.h"

namespace engine {

class Canvas;
class InputField;

// The UI of one engine, as an event loop owns its windows: its canvases, the focused field, the
// trees waiting for layout and the count of visual changes, plus its part of the frame loop
// (the Input step hands out the queued input, the Layout step refits the canvases to the screen
// and lays out what changed). Made with the engine's first UI use and freed with the engine, so
// two engines in one process never see each other's canvases or focus.
class UiSystem final : public EnginePart {
public:
    explicit UiSystem(Engine& engine);
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // The current engine's.
    static UiSystem& Current() { return Of(Engine::Current()); }
    static UiSystem& Of(Engine& engine) { return engine.Part<UiSystem>(); }

    UiInput& Input() { return input_; }

private:
    friend class Canvas;
    friend class InputField;
    friend class LayoutSystem;
    friend class VisualChanges;

    UiInput input_;
    std::vector<Ref<Canvas>> canvases_;
    uint64_t canvasesCreated_ = 0;
    Ref<InputField> focused_;
    std::vector<Ref<Object>> pendingLayouts_;
    uint64_t treesLaidOut_ = 0;
    uint64_t visualChanges_ = 0;
    FrameHook inputHook_;
    FrameHook layoutHook_;
};

} // namespace engine
