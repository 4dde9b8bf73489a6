/*
 * The release store publishes the finished response_ to whichever thread sees Done() return true.
 */
#include "engine/net/PictureJob.h"

#include "engine/picture/PictureDecoder.h"

namespace engine {

PictureJob::PictureJob(WebResponse response)
    : response_(std::move(response)), worker_([this] {
          PictureDecoder::Complete(response_);
          done_.store(true, std::memory_order_release);
      }) {}

} // namespace engine
