#pragma once

#include <array>
#include <cstddef>
#include <string>

#include <curl/curl.h>

#include "engine/net/CurlHandles.h"
#include "engine/net/WebResponse.h"
#include "engine/net/WebTransport.h"

namespace engine {

// One transfer on curl's side: the easy handle configured from a WebTransfer, the buffers it
// writes into, and its place in the multi handle, which it leaves when destroyed, so a
// cancelled transfer is torn down (its connection closed) at once.
class CurlTransfer {
public:
    // Answers larger than this are cut off: a broken or hostile peer cannot exhaust memory.
    static constexpr size_t MaxBodyBytes = 16 * 1024 * 1024;

    // `authorityFile`: a PEM file of authorities trusted besides the system's ("" for none).
    CurlTransfer(const WebTransfer& transfer, bool loopback, const std::string& authorityFile = "");
    ~CurlTransfer();
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    // "" when the handle is ready to be added, else why it could not be set up.
    const std::string& SetupError() const { return setupError_; }
    CURL* Handle() const { return easy_.get(); }
    // Joins `multi`; false (and SetupError() set) when curl refused.
    bool Join(CURLM* multi);
    // The answer once curl reported the transfer finished with `code`.
    WebResponse Finish(CURLcode code);

private:
    static size_t Receive(char* data, size_t size, size_t count, void* self);
    void Configure(const WebTransfer& transfer, bool loopback, const std::string& authorityFile);
    template <class V>
    void Set(CURLoption option, V value);
    void AppendHeader(const std::string& line);
    std::string Describe(CURLcode code) const;

    CurlEasy easy_;
    CurlHeaderList headers_;
    std::string requestBody_;
    std::string received_;
    std::array<char, CURL_ERROR_SIZE> errorText_{};
    std::string setupError_;
    CURLcode setupCode_ = CURLE_OK;
    CURLM* multi_ = nullptr;  // the multi handle this transfer is in, not owned
    bool overflow_ = false;
};

} // namespace engine
