#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/conformance/Buzon.h"

// Codes from an IMAP mailbox on this machine, read with libcurl: "imap://user@127.0.0.1:143/INBOX"
// (or imaps). The password is never part of the address: it comes from the environment.
// Only reads: messages are searched by recipient and fetched, never flagged or moved.
class BuzonImap final : public Buzon {
public:
    static constexpr const char* kVariableContrasena = "TELVARION_CONFORMANCE_IMAP_PASSWORD";

    // Null, with the reason in `error`, when the address is not an IMAP mailbox on loopback,
    // carries a password, or the mailbox cannot be searched with the password given.
    static std::optional<BuzonImap> Abrir(const std::string& url, std::string& error);

    void Marcar(const std::string& email) override;
    std::string Esperar(const std::string& email) override;
    std::string Descripcion() const override;

private:
    BuzonImap(std::string url, std::string contrasena);

    // The sequence numbers of the messages to `email`, oldest first; null when the server
    // could not be asked (the reason logged).
    std::optional<std::vector<long>> Buscar(const std::string& email) const;
    std::string Traer(long numero) const;
    // One IMAP exchange on a connection of its own; null when it failed.
    std::optional<std::string> Pedir(const std::string& url) const;

    std::string url_;  // the mailbox, without a trailing slash
    std::string contrasena_;
    mutable std::string ultimoError_;  // the last failure's reason, "" after a success
    std::map<std::string, size_t> vistos_;
};
