/*
 * Holds the single owner of the active transport in a function-local static. Current() fills an
 * empty slot on demand, while Install() swaps ownership out to its caller, so a reference from
 * Current() lasts no longer than that owner keeps it.
 */
#include "engine/net/WebTransport.h"

#include "engine/net/CurlTransport.h"

namespace engine {
namespace {

std::unique_ptr<WebTransport>& Installed() {
    static std::unique_ptr<WebTransport> transport;
    return transport;
}

} // namespace

WebTransport& WebTransport::Current() {
    auto& installed = Installed();
    if (!installed) installed = std::make_unique<CurlTransport>();
    return *installed;
}

// Compares addresses and creates nothing, so with an empty slot the answer is false.
bool WebTransport::IsCurrent(const WebTransport& transport) { return Installed().get() == &transport; }

std::unique_ptr<WebTransport> WebTransport::Install(std::unique_ptr<WebTransport> transport) {
    return std::exchange(Installed(), std::move(transport));
}

} // namespace engine
