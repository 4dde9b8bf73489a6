#pragma once

#include "engine/core/ScopedInstall.h"
#include "engine/net/WebTransport.h"

namespace engine {

// Installs a transport of type T for as long as it lives, then puts the previous one back.
// Component tests: `ScopedTransport<ScriptedTransport> transport; transport->Answer(...)`.
template <class T>
using ScopedTransport = ScopedInstall<WebTransport, T>;

} // namespace engine
