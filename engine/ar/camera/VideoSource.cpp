#include "engine/ar/camera/VideoSource.h"

#include <cerrno>
#include <string>

#include <dlfcn.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/ProgramFiles.h"

// The installed module, from the program's folder, and the build folder that an uninstalled
// program runs in: both given by the packaging rules (cmake/Packaging.cmake).
#ifndef TELVARION_BUILD_DIR
#define TELVARION_BUILD_DIR ""
#endif
#ifndef TELVARION_INSTALLED_VIDEO_MODULE
#define TELVARION_INSTALLED_VIDEO_MODULE TELVARION_VIDEO_MODULE
#endif

namespace engine {
namespace {

// The module stays mapped once loaded (RTLD_NODELETE): OpenCV's codecs leave threads and
// registrations behind that must not lose their code. Closing only gives the reference back.
std::shared_ptr<void> LoadModule() {
    const std::string path =
        ProgramFiles::Find(TELVARION_BUILD_DIR, TELVARION_VIDEO_MODULE, TELVARION_INSTALLED_VIDEO_MODULE).string();
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!handle) {
        const char* why = ::dlerror();
        Log::Error(std::string("No se pudo cargar el módulo de vídeo: ") + (why ? why : path));
        return nullptr;
    }
    return {handle, [](void* h) { ::dlclose(h); }};
}

// Open is spelled out by the caller because dlsym returns an untyped address: it must match the
// entry's real signature.
template <typename Open, typename... Args>
std::unique_ptr<FrameSource> OpenWith(const std::shared_ptr<void>& module, const char* entry, Args... args) {
    if (!module) return nullptr;
    auto* open = reinterpret_cast<Open*>(::dlsym(module.get(), entry));
    if (!open) {
        Log::Error(std::string("El módulo de vídeo no tiene ") + entry + ".");
        return nullptr;
    }
    return std::unique_ptr<FrameSource>(open(args...));
}

} // namespace

VideoSource::VideoSource(int camera)
    : module_(LoadModule()), capture_(OpenWith<FrameSource*(int)>(module_, "TelvarionOpenCamera", camera)) {}

// The pointer from c_str() need only last for this call, as the entry copies the path into its own
// string.
VideoSource::VideoSource(const std::string& path)
    : module_(LoadModule()),
      capture_(OpenWith<FrameSource*(const char*)>(module_, "TelvarionOpenVideo", path.c_str())) {}

VideoSource::~VideoSource() = default;

std::optional<cv::Mat> VideoSource::Next() { return capture_ ? capture_->Next() : std::nullopt; }

Camera::State VideoSource::CameraAccess(int camera) {
    if (camera < 0) return Camera::State::Missing;
    const std::string device = "/dev/video" + std::to_string(camera);
    if (::access(device.c_str(), R_OK | W_OK) == 0) return Camera::State::Filming;
    // errno still holds the reason access() failed; a device that does not exist gives ENOENT,
    // hence Missing.
    return errno == EACCES || errno == EPERM ? Camera::State::Denied : Camera::State::Missing;
}

} // namespace engine
