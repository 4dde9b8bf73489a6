#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3_stmt;

namespace servicio {

// A prepared statement borrowed from a connection for one use. Values only ever enter SQL as
// bound parameters. The destructor resets it so the connection can hand it out again.
class Sentencia {
public:
    Sentencia(sqlite3_stmt* sentencia, bool* enUso);
    Sentencia(Sentencia&& otra) noexcept;
    Sentencia(const Sentencia&) = delete;
    Sentencia& operator=(const Sentencia&) = delete;
    Sentencia& operator=(Sentencia&&) = delete;
    ~Sentencia();

    // Binds the values to parameters 1..n, in order.
    template <class... T>
    Sentencia& Con(const T&... valores) {
        int indice = 0;
        (Enlazar(++indice, valores), ...);
        return *this;
    }

    // Steps once: true when a row is ready to read, false when the statement is done.
    bool Fila();
    // Runs a statement that returns no rows.
    void Ejecutar();

    std::int64_t Entero(int columna) const;
    std::string Texto(int columna) const;

private:
    void Enlazar(int indice, std::int64_t valor);
    void Enlazar(int indice, int valor) { Enlazar(indice, static_cast<std::int64_t>(valor)); }
    void Enlazar(int indice, std::string_view valor);
    void Enlazar(int indice, const std::string& valor) { Enlazar(indice, std::string_view(valor)); }
    void Enlazar(int indice, const char* valor) { Enlazar(indice, std::string_view(valor)); }
    void Enlazar(int indice, std::nullptr_t);
    void Revisar(int resultado) const;

    sqlite3_stmt* sentencia_;
    bool* enUso_;  // the cache's flag; null for a statement this object finalizes itself
};

}  // namespace servicio
