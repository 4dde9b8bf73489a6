#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/CurlHandles.h"
#include "engine/net/CurlTransfer.h"
#include "engine/net/PictureJob.h"
#include "engine/net/WebTransport.h"

namespace engine {

// The real transport: libcurl's multi interface, advanced without blocking from Poll() once
// per frame. Pictures are decoded on worker threads and delivered from a later Poll(). TLS peers are always verified; plain http goes to loopback hosts only, anything
// else is refused without being sent.
class CurlTransport final : public WebTransport {
public:
    CurlTransport();
    ~CurlTransport() override;

    uint64_t Start(WebTransfer transfer, Done done) override;
    void Cancel(uint64_t id) override;
    void Poll() override;

    // Transfers started and neither delivered nor cancelled.
    size_t PendingCount() const { return pending_.size(); }

    // For tests only: also trust the authorities in this PEM file (besides the system's
    // folder of authorities), so https can be tested against a test authority. "" undoes it.
    void TrustAuthorityFile(std::string pemFile) { authorityFile_ = std::move(pemFile); }

private:
    struct Pending {
        std::unique_ptr<CurlTransfer> transfer;  // null when refused before sending
        Done done;
        bool picture = false;
        std::unique_ptr<PictureJob> decoding;    // a picture received, being decoded
        std::optional<WebResponse> response;     // set once finished, until delivered
    };

    void Finish(uint64_t id, WebResponse response);
    void CollectFinished();
    void CollectDecoded();
    void DeliverFinished();

    std::shared_ptr<void> library_;  // keeps curl's global state up while handles exist
    CurlMulti multi_;
    std::map<uint64_t, Pending> pending_;  // after multi_: its transfers leave it first
    std::vector<uint64_t> finished_;
    size_t decoding_ = 0;
    // Decodings of cancelled transfers, let go once they end (or joined when the transport goes).
    std::vector<std::unique_ptr<PictureJob>> abandoned_;
    uint64_t nextId_ = 0;
    size_t running_ = 0;  // transfers inside the multi handle
    std::string authorityFile_;
};

} // namespace engine
