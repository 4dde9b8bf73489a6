#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace faulttest {

// A peer on 127.0.0.1 that reads one HTTP request (head and a Content-Length body) and then
// misbehaves as its script says: the script gets the connection and a flag raised when the peer
// is being destroyed, and must return soon after it rises.
class FaultPeer {
public:
    using Script = std::function<void(int connection, const std::atomic<bool>& stopping)>;

    explicit FaultPeer(Script script);
    ~FaultPeer();
    FaultPeer(const FaultPeer&) = delete;
    FaultPeer& operator=(const FaultPeer&) = delete;

    std::string Origin() const;

    // Scripts. Writes give up quietly once the client has gone.
    static Script Reply(std::string bytes);                   // sends, then closes
    static Script Silent();                                   // sends nothing until stopped
    static Script Reset(std::string bytes);                   // sends, then resets the connection
    static Script Drip(std::string head, std::string body);   // the body one byte every 200 ms
    static Script Huge(size_t bodyBytes);                     // a 200 of that many bytes of JSON text
    static Script Flood(std::string head, size_t bodyBytes);  // the head, then that many bytes, no length given
    // An origin where nothing listens: connections to it are refused.
    static std::string RefusingOrigin();

private:
    void Serve();

    Script script_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_ = false;
    std::thread thread_;
};

} // namespace faulttest
