#pragma once

#include <string>
#include <string_view>

// Where the verification and recovery codes that the run triggers are read from.
class Buzon {
public:
    virtual ~Buzon() = default;

    // Notes what has already come for `email`, just before the request that mails it a code.
    virtual void Marcar(const std::string& email) = 0;
    // The code of the newest message to `email` since Marcar; "" when none came in time.
    virtual std::string Esperar(const std::string& email) = 0;
    // For the report: where codes are read from.
    virtual std::string Descripcion() const = 0;

    // The first six-digit number standing alone in the body of an RFC 5322 message (after its
    // header; not inside a word or an address), "" when there is none.
    static std::string CodigoDe(std::string_view mensaje);
    // Whether the message's "To:" header names `email` (case-blind, as addresses are).
    static bool EsPara(std::string_view mensaje, std::string_view email);
};
