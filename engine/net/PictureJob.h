#pragma once

#include <atomic>
#include <thread>

#include "engine/net/WebResponse.h"

namespace engine {

// Decodes one downloaded picture on a worker thread, so a large JPEG costs the frame nothing;
// the main thread asks Done() and takes the finished answer. Destroying a job waits for its
// decoding to end.
class PictureJob {
public:
    explicit PictureJob(WebResponse response);
    PictureJob(const PictureJob&) = delete;
    PictureJob& operator=(const PictureJob&) = delete;

    bool Done() const { return done_.load(std::memory_order_acquire); }
    // The answer with its texture (or the reason there is none). Only once Done().
    WebResponse Take() { return std::move(response_); }

private:
    WebResponse response_;
    std::atomic<bool> done_ = false;
    std::jthread worker_;  // last: it starts once everything it uses exists, and is joined first
};

} // namespace engine
