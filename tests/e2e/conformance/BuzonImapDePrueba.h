#pragma once

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>

// A small IMAP server on loopback over a folder of .eml files (a service's outbox), read only:
// what libcurl needs for LOGIN, SELECT, SEARCH TO "address" and FETCH n BODY[]. Messages are
// numbered in the order of their file names, which is the order the outbox wrote them.
class BuzonImapDePrueba {
public:
    BuzonImapDePrueba(std::filesystem::path carpeta, std::string usuario, std::string contrasena);
    ~BuzonImapDePrueba();
    BuzonImapDePrueba(const BuzonImapDePrueba&) = delete;
    BuzonImapDePrueba& operator=(const BuzonImapDePrueba&) = delete;

    std::string Url() const { return "imap://" + usuario_ + "@127.0.0.1:" + std::to_string(puerto_) + "/INBOX"; }
    int Ingresos() const { return ingresos_; }
    int Rechazos() const { return rechazos_; }

private:
    void Atender();
    void Conversar(int cliente);
    // The reply to one tagged command line, "" to end the connection after it.
    std::string Responder(const std::string& linea, bool& seguir);

    std::filesystem::path carpeta_;
    std::string usuario_;
    std::string contrasena_;
    int escucha_ = -1;
    int puerto_ = 0;
    std::atomic<bool> fin_{false};
    std::atomic<int> ingresos_{0};
    std::atomic<int> rechazos_{0};
    std::thread hilo_;
};
