#pragma once

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace prueba {

// A small SMTP peer on a loopback port: accepts sessions one after another and keeps the
// recipients and the DATA section of every message.
class PuertaSmtp {
public:
    PuertaSmtp();
    ~PuertaSmtp();
    PuertaSmtp(const PuertaSmtp&) = delete;
    PuertaSmtp& operator=(const PuertaSmtp&) = delete;

    int Puerto() const { return puerto_; }
    std::vector<std::string> Mensajes() const;
    std::vector<std::string> Destinatarios() const;

private:
    void Atender();
    void Sesion(int cliente);

    int escucha_ = -1;
    int puerto_ = 0;
    mutable std::mutex mutex_;
    std::vector<std::string> mensajes_;
    std::vector<std::string> destinatarios_;
    std::thread hilo_;
};

}  // namespace prueba
