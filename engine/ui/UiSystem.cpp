/*
 * Ties the UI to its engine's frame; canvases refresh before pending layouts run, so layout works
 * on canvases already brought up to date.
 */
#include "engine/ui/UiSystem.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutSystem.h"

namespace engine {

UiSystem::UiSystem(Engine& engine)
    : inputHook_(engine.AddHook(FramePhase::Input, [this] { input_.Dispatch(); })),
      layoutHook_(engine.AddHook(FramePhase::Layout, [] {
          Canvas::RefreshAll();
          LayoutSystem::RunPending();
      })) {}

} // namespace engine
