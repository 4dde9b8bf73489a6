/*
 * Holds the bound values as text, sends them in one PQexecPrepared call and reads the rows from
 * the result kept in memory. Binding has to come first: the first Fila or Ejecutar runs the
 * statement, and later calls reuse that result. Columns can be read only after Fila has returned
 * true.
 */
#include "service/src/storage/postgres/SentenciaPostgres.h"

#include <libpq-fe.h>

#include <charconv>

#include "service/src/storage/ErrorBaseDatos.h"
#include "service/src/storage/postgres/FalloPostgres.h"

namespace servicio {

SentenciaPostgres::SentenciaPostgres(pg_conn* conexion, const std::string& nombre, int parametros)
    : conexion_(conexion), nombre_(nombre), valores_(static_cast<std::size_t>(parametros)) {}

SentenciaPostgres::~SentenciaPostgres() { PQclear(resultado_); }

void SentenciaPostgres::Enlazar(int indice, std::int64_t valor) { Enlazar(indice, std::to_string(valor)); }

void SentenciaPostgres::Enlazar(int indice, std::string_view valor) { Casilla(indice) = std::string(valor); }

void SentenciaPostgres::EnlazarNulo(int indice) { Casilla(indice).reset(); }

// Parameters count from 1 and slots from 0: with two parameters, 1 and 2 map to slots 0 and 1, and
// 3 throws before anything is sent.
std::optional<std::string>& SentenciaPostgres::Casilla(int indice) {
    if (indice < 1 || static_cast<std::size_t>(indice) > valores_.size()) {
        throw ErrorBaseDatos("Parámetro " + std::to_string(indice) + " fuera de la sentencia " + nombre_);
    }
    return valores_[static_cast<std::size_t>(indice - 1)];
}

void SentenciaPostgres::Correr() {
    std::vector<const char*> punteros;
    punteros.reserve(valores_.size());
    // A null pointer is SQL NULL to libpq, so a parameter that was not bound goes out as NULL too.
    for (const auto& valor : valores_) punteros.push_back(valor ? valor->c_str() : nullptr);
    // Stored before the check, so the destructor frees a failed result when Lanzar throws.
    resultado_ = PQexecPrepared(conexion_, nombre_.c_str(), static_cast<int>(punteros.size()), punteros.data(),
                                nullptr, nullptr, 0);
    const ExecStatusType estado = PQresultStatus(resultado_);
    if (estado != PGRES_TUPLES_OK && estado != PGRES_COMMAND_OK) FalloPostgres::Lanzar(conexion_, resultado_);
}

bool SentenciaPostgres::Fila() {
    if (!resultado_) Correr();
    // Starts at -1, so the first call lands on row 0; a result of two rows gives true, true,
    // false.
    ++fila_;
    return fila_ < PQntuples(resultado_);
}

std::int64_t SentenciaPostgres::Ejecutar() {
    if (!resultado_) Correr();
    // libpq gives the count as text, "3" for three updated rows, and "" for a command without one,
    // which leaves `cuenta` at 0.
    const char* cambiadas = PQcmdTuples(resultado_);
    std::int64_t cuenta = 0;
    std::from_chars(cambiadas, cambiadas + std::char_traits<char>::length(cambiadas), cuenta);
    return cuenta;
}

std::int64_t SentenciaPostgres::Entero(int columna) const {
    if (PQgetisnull(resultado_, fila_, columna)) return 0;
    const char* texto = PQgetvalue(resultado_, fila_, columna);
    std::int64_t valor = 0;
    std::from_chars(texto, texto + PQgetlength(resultado_, fila_, columna), valor);
    return valor;
}

std::string SentenciaPostgres::Texto(int columna) const { return std::string(Vista(columna)); }

// Points into `resultado_`, so the view must not outlive the statement. A NULL has length 0 and
// reads as "".
std::string_view SentenciaPostgres::Vista(int columna) const {
    return std::string_view(PQgetvalue(resultado_, fila_, columna),
                            static_cast<std::size_t>(PQgetlength(resultado_, fila_, columna)));
}

}  // namespace servicio
