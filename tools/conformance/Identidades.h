#pragma once

#include <random>
#include <string>

// The names this run gives what it creates, all carrying one recognisable prefix, so an
// operator can tell them from the park's own data and the run can find them again to delete.
class Identidades {
public:
    // `correoBase` is an address the operator can read (the administrator's): test addresses
    // are its local part with a "+" tag, which most mail servers deliver to the same mailbox.
    explicit Identidades(const std::string& correoBase);

    // "conformidad-xkqbtf": in every address, and, capitalised, in every name and story.
    const std::string& Prefijo() const { return prefijo_; }
    // "Conformidad xkqbtf " + `quien`.
    std::string Nombre(const std::string& quien) const;
    // "admin+conformidad-xkqbtf-a@parque.org".
    std::string Correo(const std::string& quien) const;
    // A fresh password that both the registration's and the profile's rules accept.
    std::string Contrasena();
    // Whether a text was written by this run.
    bool EsNuestro(const std::string& texto) const;

private:
    std::mt19937 azar_;
    std::string prefijo_;
    std::string etiquetaNombre_;
    std::string local_;
    std::string dominio_;
};
