#pragma once

#include <unistd.h>

namespace servicio {

// Owns a POSIX file descriptor and closes it on every path.
class DescriptorArchivo {
public:
    explicit DescriptorArchivo(int fd) : fd_(fd) {}
    ~DescriptorArchivo() {
        if (fd_ >= 0) ::close(fd_);
    }
    DescriptorArchivo(const DescriptorArchivo&) = delete;
    DescriptorArchivo& operator=(const DescriptorArchivo&) = delete;

    int Fd() const { return fd_; }
    bool Valido() const { return fd_ >= 0; }
    // Closes now, reporting whether the close (the last chance to see a write error) worked.
    bool Cerrar() {
        const int fd = fd_;
        fd_ = -1;
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int fd_;
};

}  // namespace servicio
