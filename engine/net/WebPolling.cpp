#include "engine/net/WebPolling.h"

#include "engine/net/WebTransport.h"

namespace engine {

FrameHook WebPolling::Attach(Engine& engine) {
    // Current() is looked up every frame: a test may install another transport meanwhile.
    return engine.AddHook(FramePhase::Transfers, [] { WebTransport::Current().Poll(); });
}

} // namespace engine
