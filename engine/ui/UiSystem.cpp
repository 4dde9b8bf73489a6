/*
 * Ties input dispatch and layout to the engine's frame phases through two hooks.
 */
#include "engine/ui/UiSystem.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutSystem.h"

namespace engine {

UiSystem::UiSystem()
    : inputHook_(Engine::Current().AddHook(FramePhase::Input, [this] { input_.Dispatch(); })),
      layoutHook_(Engine::Current().AddHook(FramePhase::Layout, [] {
          // Canvases are refitted first, so the pending layout works from their new sizes.
          Canvas::RefreshAll();
          LayoutSystem::RunPending();
      })) {}

} // namespace engine
