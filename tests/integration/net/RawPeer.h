#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

namespace nettest {

// A one-shot peer on 127.0.0.1 that reads one request byte for byte (head and a
// Content-Length body), answers with `reply` exactly as given and closes. For checks that a
// parsing server would hide: the order of headers on the wire, malformed answers.
class RawPeer {
public:
    explicit RawPeer(std::string reply);
    ~RawPeer();
    RawPeer(const RawPeer&) = delete;
    RawPeer& operator=(const RawPeer&) = delete;

    std::string Url(const std::string& path) const;
    std::string Received() const;

private:
    void Serve();
    std::string ReadRequest(int connection) const;

    std::string reply_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_ = false;
    mutable std::mutex mutex_;
    std::string received_;
    std::thread thread_;
};

} // namespace nettest
