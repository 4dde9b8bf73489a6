#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include <httplib.h>

namespace nettest {

// An HTTP server on 127.0.0.1 and an ephemeral port, serving on its own thread; https when
// given a certificate and its key. Register routes on Routes() before Start().
class LoopbackServer {
public:
    LoopbackServer();
    LoopbackServer(X509* certificate, EVP_PKEY* key);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    httplib::Server& Routes() { return *server_; }
    void Start();
    std::string Url(const std::string& path) const;
    // True once the server is shutting down: handlers that wait must give up.
    bool Stopping() const { return stopping_; }

private:
    std::unique_ptr<httplib::Server> server_;
    std::string scheme_;
    std::thread thread_;
    std::atomic<bool> stopping_ = false;
    int port_ = 0;
};

} // namespace nettest
