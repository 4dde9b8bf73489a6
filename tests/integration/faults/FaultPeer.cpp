/*
 * Runs a small TCP server on the loopback interface that answers each connection with a scripted
 * fault. The constructor opens the listener and then starts a thread, which takes clients one at a
 * time: it reads the request, runs the script on the socket and closes it. The script factories
 * return closures that own their bytes, so they stay valid on that thread. An atomic stop flag is
 * the signal between the two threads; the destructor raises it, and the accept loop and the longer
 * scripts check it between short steps.
 */
#include "FaultPeer.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace faulttest {
namespace {

using namespace std::chrono_literals;

// Also true when the other end has hung up or the socket has failed; the recv that follows then
// returns zero or less. A time-out or a failed poll gives false.
bool Readable(int fd, int waitMs) {
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, waitMs) > 0;
}

// A listening socket on 127.0.0.1 and an ephemeral port, and that port.
int Listen(int& port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed port asks the system for a free one, which getsockname reads back below.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(fd, 4) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("fault peer: no loopback socket");
    port = ntohs(address.sin_port);
    return fd;
}

// send may accept only part of the data, hence the loop. MSG_NOSIGNAL turns a write to a departed
// client into an error return, where SIGPIPE would end the whole test process.
bool Send(int connection, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t sent = send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(sent));
    }
    return true;
}

// `bytes` filler bytes, until they are sent, the client goes or the peer stops.
bool SendFiller(int connection, size_t bytes, const std::atomic<bool>& stopping) {
    const std::string block(64 * 1024, 'a');
    for (size_t left = bytes; left > 0 && !stopping;) {
        const size_t now = std::min(left, block.size());
        if (!Send(connection, std::string_view(block).substr(0, now))) return false;
        left -= now;
    }
    // False even with everything sent if the stop flag has risen, so Huge then skips its closing
    // bytes.
    return !stopping;
}

// Reads the request head and as much body as its Content-Length announces.
void ReadRequest(int connection) {
    std::string data;
    char buffer[4096];
    // Each wait lasts up to 20 ms, so about five seconds of silence end the reading; arriving data
    // starts the count again.
    for (int idle = 0; idle < 250; ++idle) {
        const size_t headEnd = data.find("\r\n\r\n");
        if (headEnd != std::string::npos) {
            // The first letter is left out to match both `Content-Length` and `content-Length`; 14
            // is the length of the searched text. A match beyond the head belongs to the body and
            // is ignored.
            const size_t at = data.find("ontent-Length:");
            const size_t body = at == std::string::npos || at > headEnd ? 0 : std::stoul(data.substr(at + 14));
            if (data.size() >= headEnd + 4 + body) return;
        }
        if (!Readable(connection, 20)) continue;
        const ssize_t got = recv(connection, buffer, sizeof buffer, 0);
        if (got <= 0) return;
        data.append(buffer, static_cast<size_t>(got));
        idle = 0;
    }
}

} // namespace

FaultPeer::FaultPeer(Script script) : script_(std::move(script)) {
    // The port must be known and listening before the thread starts and before Origin is called.
    listener_ = Listen(port_);
    thread_ = std::thread([this] { Serve(); });
}

FaultPeer::~FaultPeer() {
    stopping_ = true;
    // The listener is closed only after the join, because Serve uses it until it returns.
    thread_.join();
    close(listener_);
}

std::string FaultPeer::Origin() const { return "http://127.0.0.1:" + std::to_string(port_); }

void FaultPeer::Serve() {
    while (!stopping_) {
        if (!Readable(listener_, 20)) continue;
        const int connection = accept(listener_, nullptr, nullptr);
        if (connection < 0) continue;
        // Closing a socket with unread input can make TCP send a reset, which would spoil the
        // scripts that need an orderly end.
        ReadRequest(connection);
        script_(connection, stopping_);
        close(connection);
    }
}

FaultPeer::Script FaultPeer::Reply(std::string bytes) {
    return [bytes = std::move(bytes)](int connection, const std::atomic<bool>&) { Send(connection, bytes); };
}

FaultPeer::Script FaultPeer::Silent() {
    return [](int, const std::atomic<bool>& stopping) {
        while (!stopping) std::this_thread::sleep_for(10ms);
    };
}

FaultPeer::Script FaultPeer::Reset(std::string bytes) {
    return [bytes = std::move(bytes)](int connection, const std::atomic<bool>&) {
        Send(connection, bytes);
        // A zero linger time makes close() send a reset instead of an orderly end.
        const linger abort{1, 0};
        // This only sets the option; the reset goes out when Serve closes the connection after the
        // script.
        setsockopt(connection, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
    };
}

FaultPeer::Script FaultPeer::Drip(std::string head, std::string body) {
    return [head = std::move(head), body = std::move(body)](int connection, const std::atomic<bool>& stopping) {
        if (!Send(connection, head)) return;
        for (char c : body) {
            if (stopping || !Send(connection, std::string_view(&c, 1))) return;
            std::this_thread::sleep_for(200ms);
        }
    };
}

FaultPeer::Script FaultPeer::Huge(size_t bodyBytes) {
    return [bodyBytes](int connection, const std::atomic<bool>& stopping) {
        const std::string opening = "{\"status\":\"OK\",\"x\":\"", closing = "\"}";
        const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                                 std::to_string(bodyBytes) + "\r\nConnection: close\r\n\r\n";
        if (!Send(connection, head + opening)) return;
        // The filler makes the length exact: for 50,000,000 bytes, 20 of opening and 2 of closing
        // leave 49,999,978.
        if (SendFiller(connection, bodyBytes - opening.size() - closing.size(), stopping)) Send(connection, closing);
    };
}

FaultPeer::Script FaultPeer::Flood(std::string head, size_t bodyBytes) {
    return [head = std::move(head), bodyBytes](int connection, const std::atomic<bool>& stopping) {
        if (Send(connection, head)) SendFiller(connection, bodyBytes, stopping);
    };
}

std::string FaultPeer::RefusingOrigin() {
    int port = 0;
    // Listen finds a free port, and closing its socket at once leaves nobody to accept there.
    close(Listen(port));
    return "http://127.0.0.1:" + std::to_string(port);
}

} // namespace faulttest
