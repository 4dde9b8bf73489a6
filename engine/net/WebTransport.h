#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Weakable.h"
#include "engine/net/WebResponse.h"

namespace engine {

// One transfer as the transport sees it.
struct WebTransfer {
    std::string method;  // "GET" or "POST"
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;  // in the order they were set
    std::vector<std::pair<std::string, std::string>> form;     // POST: fields in order
    std::string body;          // POST: the encoded form
    double timeoutSeconds = 0;  // whole request; 0 = none
    bool picture = false;       // decode the body into a texture
};

// Carries out transfers. Completions are delivered from Poll(), on the main thread, never
// from Start(). The real one is CurlTransport; component tests use ScriptedTransport.
// Weakable so a request that outlives the transport it started on (a test that swapped the
// transport back first) can tell, and does not cancel through a dangling pointer.
class WebTransport : public Weakable {
public:
    using Done = std::function<void(WebResponse)>;

    virtual ~WebTransport() = default;

    // The installed transport (the program's CurlTransport, a test's double); asking when none
    // is installed stops the program with a message naming it.
    static WebTransport& Current();
    // Makes `transport` (null: none) current and hands back the previous one.
    static std::unique_ptr<WebTransport> Install(std::unique_ptr<WebTransport> transport);
    // Whether `transport` is the one installed.
    static bool IsCurrent(const WebTransport& transport);

    // Starts `transfer`; `done` runs once, from a later Poll(), unless cancelled first.
    virtual uint64_t Start(WebTransfer transfer, Done done) = 0;
    // Aborts a transfer that has not completed; `done` never runs.
    virtual void Cancel(uint64_t id) = 0;
    // Advances every transfer without blocking and delivers the completions.
    virtual void Poll() = 0;
};

} // namespace engine
