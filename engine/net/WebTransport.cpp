/*
 * Forwards the static calls to one file-local InstalledService, so lookup, identity check and
 * replacement all act on the same slot, which Install() hands over by unique_ptr.
 */
#include "engine/net/WebTransport.h"

#include "engine/core/InstalledService.h"

namespace engine {
namespace {

InstalledService<WebTransport> installed("WebTransport");

} // namespace

WebTransport& WebTransport::Current() { return installed.Get(); }

bool WebTransport::IsCurrent(const WebTransport& transport) { return installed.Is(transport); }

std::unique_ptr<WebTransport> WebTransport::Install(std::unique_ptr<WebTransport> transport) {
    return installed.Install(std::move(transport));
}

} // namespace engine
