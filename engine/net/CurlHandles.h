#pragma once

#include <memory>

#include <curl/curl.h>

namespace engine {

// Owning handles for the curl objects the transport creates, each freed with its own call.
template <auto Release>
struct CurlRelease {
    template <class T>
    void operator()(T* handle) const {
        Release(handle);
    }
};

using CurlEasy = std::unique_ptr<CURL, CurlRelease<curl_easy_cleanup>>;
using CurlMulti = std::unique_ptr<CURLM, CurlRelease<curl_multi_cleanup>>;
using CurlHeaderList = std::unique_ptr<curl_slist, CurlRelease<curl_slist_free_all>>;
using CurlUrlHandle = std::unique_ptr<CURLU, CurlRelease<curl_url_cleanup>>;
using CurlText = std::unique_ptr<char, CurlRelease<curl_free>>;

} // namespace engine
