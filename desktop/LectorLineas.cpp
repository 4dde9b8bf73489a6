/*
 * Splits a descriptor's bytes into lines: Siguiente takes one from the pending buffer and calls
 * Leer for more only when no line break is waiting there.
 */
#include "desktop/LectorLineas.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

LectorLineas::LectorLineas(const std::string& ruta) {
    if (ruta == "-") {
        fd_ = STDIN_FILENO;
        return;
    }
    fd_ = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) {
        error_ = "No se pudo abrir el guion " + ruta + ": " + std::strerror(errno);
        fin_ = true;
        return;
    }
    propio_ = true;
}

LectorLineas::~LectorLineas() {
    if (propio_) ::close(fd_);
}

void LectorLineas::Leer() {
    // Only what is there already: a pipe with nothing in it waits for the next frame.
    while (!fin_) {
        pollfd espera{fd_, POLLIN, 0};
        // The zero timeout makes poll return at once. POLLHUP counts as readable so that read can
        // return 0 and mark the end once a pipe's writer has closed it.
        if (::poll(&espera, 1, 0) <= 0 || !(espera.revents & (POLLIN | POLLHUP))) return;
        char bloque[4096];
        const ssize_t leidos = ::read(fd_, bloque, sizeof bloque);
        if (leidos < 0 && (errno == EINTR || errno == EAGAIN)) return;
        if (leidos <= 0) {
            fin_ = true;
            return;
        }
        pendiente_.append(bloque, static_cast<size_t>(leidos));
        if (pendiente_.find('\n') != std::string::npos) return;
    }
}

std::optional<std::string> LectorLineas::Siguiente() {
    if (pendiente_.find('\n') == std::string::npos) Leer();
    size_t fin = pendiente_.find('\n');
    if (fin == std::string::npos) {
        // The last line of a file needs no line break.
        if (!fin_ || pendiente_.empty()) return std::nullopt;
        fin = pendiente_.size();
    }
    std::string linea = pendiente_.substr(0, fin);
    // With "a\nb" the first call returns "a" and erases two characters; at the end of input "b"
    // has no break, so the erase is capped at the one character left.
    pendiente_.erase(0, fin + 1 > pendiente_.size() ? pendiente_.size() : fin + 1);
    if (linea.ends_with('\r')) linea.pop_back();
    return linea;
}
