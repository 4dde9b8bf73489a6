/*
 * Runs web transfers on one curl multi handle and hands each result to its completion callback
 * from Poll(). An entry in pending_ follows a transfer through its stages: bytes moving inside
 * curl, then, for a successful picture, a decoding job, then a stored response whose id waits in
 * finished_. Refusals in Start() join at that last stage, so a caller gets its id before its
 * callback can run. running_ and decoding_ count the entries in the first two stages and let
 * Poll() skip idle work, so each change of stage must update them.
 */
#include "engine/net/CurlTransport.h"

#include "engine/core/Log.h"
#include "engine/net/UrlPolicy.h"

namespace engine {
namespace {

// curl's global set-up, shared by every transport (all on the main thread) and undone after
// the last one is gone.
std::shared_ptr<void> CurlLibrary() {
    static std::weak_ptr<void> shared;
    std::shared_ptr<void> library = shared.lock();
    if (!library) {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        library = std::shared_ptr<void>(nullptr, [](void*) { curl_global_cleanup(); });
        shared = library;
    }
    return library;
}

WebResponse Failure(std::string error) {
    WebResponse response;
    response.result = WebResult::ConnectionError;
    response.error = std::move(error);
    return response;
}

} // namespace

CurlTransport::CurlTransport() : library_(CurlLibrary()), multi_(curl_multi_init()) {
    if (!multi_) Log::Error("No se pudo crear el gestor de transferencias web");
}

CurlTransport::~CurlTransport() = default;

uint64_t CurlTransport::Start(WebTransfer transfer, Done done) {
    const uint64_t id = ++nextId_;
    Pending& pending = pending_[id];
    pending.done = std::move(done);
    pending.picture = transfer.picture;

    const UrlPolicy::Verdict verdict = UrlPolicy::Check(transfer.url);
    if (!verdict.allowed) {
        Log::Warning(verdict.refusal);
        Finish(id, Failure(verdict.refusal));
        return id;
    }
    if (!multi_) {
        Finish(id, Failure("No hay gestor de transferencias web"));
        return id;
    }
    auto curl = std::make_unique<CurlTransfer>(transfer, verdict.loopback, authorityFile_);
    if (curl->SetupError().empty()) {
        // The id, not a pointer, tags the handle: a finished message is looked up, never trusted.
        curl_easy_setopt(curl->Handle(), CURLOPT_PRIVATE, reinterpret_cast<char*>(static_cast<uintptr_t>(id)));
        curl->Join(multi_.get());
    }
    // Checked again because Join() can add an error of its own. On this path the local curl object
    // is dropped, pending.transfer stays null and running_ is not raised; Cancel() relies on that
    // pairing when it decides whether to lower the count.
    if (!curl->SetupError().empty()) {
        Finish(id, Failure(curl->SetupError()));
        return id;
    }
    pending.transfer = std::move(curl);
    ++running_;
    return id;
}

void CurlTransport::Cancel(uint64_t id) {
    auto it = pending_.find(id);
    if (it == pending_.end()) return;
    if (it->second.transfer) --running_;
    if (it->second.decoding) {
        --decoding_;
        // Destroying the job here would block the frame until its decoding ended, so it is parked
        // for Poll() to drop once it is Done().
        abandoned_.push_back(std::move(it->second.decoding));
    }
    pending_.erase(it);  // leaves the multi handle and closes its connection now
}

void CurlTransport::Poll() {
    if (running_ > 0) {
        int stillRunning = 0;
        // The count curl returns is not used: CollectFinished() reads the ended transfers from
        // curl's message queue instead.
        curl_multi_perform(multi_.get(), &stillRunning);
        CollectFinished();
    }
    if (decoding_ > 0) CollectDecoded();
    std::erase_if(abandoned_, [](const auto& job) { return job->Done(); });
    if (!finished_.empty()) DeliverFinished();
}

void CurlTransport::Finish(uint64_t id, WebResponse response) {
    pending_[id].response = std::move(response);
    finished_.push_back(id);
}

void CurlTransport::CollectFinished() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_.get(), &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        char* tag = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &tag);
        const auto id = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(tag));
        auto it = pending_.find(id);
        if (it == pending_.end()) continue;
        --running_;
        const CURLcode code = message->data.result;  // read before the handle goes
        WebResponse response = it->second.transfer->Finish(code);
        it->second.transfer.reset();
        // A failed picture has nothing to decode and goes straight to delivery with its error.
        if (it->second.picture && response.result == WebResult::Success) {
            it->second.decoding = std::make_unique<PictureJob>(std::move(response));
            ++decoding_;
        } else {
            Finish(id, std::move(response));
        }
    }
}

void CurlTransport::CollectDecoded() {
    for (auto& [id, pending] : pending_) {
        if (!pending.decoding || !pending.decoding->Done()) continue;
        --decoding_;
        WebResponse response = pending.decoding->Take();
        pending.decoding.reset();
        // Finish() writes to a key that is already in the map, so nothing is inserted while this
        // loop iterates.
        Finish(id, std::move(response));
    }
}

void CurlTransport::DeliverFinished() {
    // A completion may start or cancel transfers: each id is looked up again before it runs,
    // and transfers finished meanwhile wait for the next Poll().
    std::vector<uint64_t> batch;
    batch.swap(finished_);
    for (uint64_t id : batch) {
        auto it = pending_.find(id);
        if (it == pending_.end()) continue;
        // Moved out and erased before the callback runs, so a callback that cancels its own id
        // finds nothing, and PendingCount() no longer includes it.
        Pending delivered = std::move(it->second);
        pending_.erase(it);
        delivered.done(std::move(*delivered.response));
    }
}

} // namespace engine
