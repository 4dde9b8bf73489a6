#pragma once

#include <string>
#include <string_view>

namespace engine {

// Which addresses a transfer may go to: https anywhere; plain http only to this machine
// (localhost, 127.0.0.0/8, [::1]), where nothing on the way can read or change it.
class UrlPolicy {
public:
    struct Verdict {
        bool allowed = false;
        bool loopback = false;
        std::string refusal;  // why it was not allowed, in Spanish; "" when allowed
    };

    static Verdict Check(const std::string& url);
    // `host` as found in a URL: a name, an IPv4 address or a bracketed IPv6 address.
    static bool IsLoopbackHost(std::string_view host);
};

} // namespace engine
