#include "engine/ui/UiSystem.h"

#include "engine/ui/ActivityWatch.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutSystem.h"

namespace engine {

UiSystem::UiSystem()
    : inputHook_(Engine::Current().AddHook(FramePhase::Input, [this] { input_.Dispatch(); })),
      layoutHook_(Engine::Current().AddHook(FramePhase::Layout, [] {
          ActivityWatch::Poll();
          Canvas::RefreshAll();
          LayoutSystem::RunPending();
      })) {}

} // namespace engine
