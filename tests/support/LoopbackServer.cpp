/*
 * Serves test routes from a background thread, which Start() launches and the destructor stops and
 * joins.
 */
#include "LoopbackServer.h"

#include <chrono>
#include <stdexcept>

namespace nettest {

LoopbackServer::LoopbackServer() : server_(std::make_unique<httplib::Server>()), scheme_("http") {}

LoopbackServer::LoopbackServer(X509* certificate, EVP_PKEY* key)
    : server_(std::make_unique<httplib::SSLServer>(certificate, key)), scheme_("https") {}

LoopbackServer::~LoopbackServer() {
    // Set before joining, so that waiting handlers can see it and return.
    stopping_ = true;
    if (!thread_.joinable()) return;
    server_->stop();
    thread_.join();
}

void LoopbackServer::Start() {
    // One answer per connection: no idle keep-alive connection holds up stopping.
    server_->set_keep_alive_max_count(1);
    // Binding comes before the thread starts, so Url() has its port once Start() returns.
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("no free loopback port");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // Waits about a second at most, and does not throw if that runs out.
    for (int i = 0; i < 500 && !server_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

std::string LoopbackServer::Url(const std::string& path) const {
    return scheme_ + "://127.0.0.1:" + std::to_string(port_) + path;
}

} // namespace nettest
