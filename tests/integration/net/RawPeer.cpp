/*
 * Accepts a single connection on a background thread, stores the request bytes as they came and
 * sends back a fixed reply. The constructor opens the listening socket before the thread starts,
 * so a client can connect at once. The thread and the test share the received text under a mutex,
 * and an atomic flag ends the waiting loops when the object is destroyed.
 */
#include "RawPeer.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <stdexcept>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace nettest {
namespace {

constexpr int kWaitMs = 20;
constexpr int kGiveUpMs = 5000;

// Waits one short slice of kWaitMs, so the loops around it look at the stop flag again every 20 ms
// instead of blocking in accept or recv.
bool Readable(int fd) {
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, kWaitMs) > 0;
}

// Header names are case-insensitive, hence the lowered copy. The leading line break keeps a name
// such as X-Content-Length from matching; 17 is the length of the searched text, and a head
// without the header counts as an empty body.
size_t ContentLength(const std::string& head) {
    std::string lower(head);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    const size_t at = lower.find("\r\ncontent-length:");
    return at == std::string::npos ? 0 : std::stoul(lower.substr(at + 17));
}

} // namespace

RawPeer::RawPeer(std::string reply) : reply_(std::move(reply)) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(listener_, 1) != 0 || getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("raw peer: no loopback socket");
    // The port was left at zero for the system to choose, so the real one is read back through
    // getsockname.
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
}

RawPeer::~RawPeer() {
    stopping_ = true;
    // The thread still uses the listener until it ends, so the join comes before the close.
    thread_.join();
    close(listener_);
}

std::string RawPeer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::string RawPeer::Received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

void RawPeer::Serve() {
    while (!stopping_) {
        if (!Readable(listener_)) continue;
        const int connection = accept(listener_, nullptr, nullptr);
        if (connection < 0) continue;
        std::string request = ReadRequest(connection);
        {
            std::lock_guard lock(mutex_);
            received_ = std::move(request);
        }
        // MSG_NOSIGNAL keeps a client that has already gone from ending the test process with
        // SIGPIPE.
        send(connection, reply_.data(), reply_.size(), MSG_NOSIGNAL);
        close(connection);
        return;
    }
}

std::string RawPeer::ReadRequest(int connection) const {
    std::string data;
    char buffer[4096];
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kGiveUpMs);
    while (!stopping_ && std::chrono::steady_clock::now() < deadline) {
        const size_t headEnd = data.find("\r\n\r\n");
        // With the blank line found at 60 and a Content-Length of 5, reading stops at 60 + 4 + 5 =
        // 69 bytes.
        if (headEnd != std::string::npos && data.size() >= headEnd + 4 + ContentLength(data.substr(0, headEnd)))
            break;
        if (!Readable(connection)) continue;
        const ssize_t n = recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        data.append(buffer, static_cast<size_t>(n));
    }
    return data;
}

} // namespace nettest
