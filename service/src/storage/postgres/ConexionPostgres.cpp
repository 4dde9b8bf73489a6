/*
 * Runs the service's SQL over one libpq connection. Preparar looks the text up in the cache; on a
 * miss Numerar rewrites its placeholders and the server prepares it under a short name. The
 * SentenciaPostgres handed out then binds and runs it on this same connection, which must outlive
 * it. Bloquear takes that path too, while Ejecutar sends its text directly.
 */
#include "service/src/storage/postgres/ConexionPostgres.h"

#include <libpq-fe.h>

#include <algorithm>
#include <memory>

#include "service/src/storage/BaseNoDisponible.h"
#include "service/src/storage/postgres/FalloPostgres.h"
#include "service/src/storage/postgres/SentenciaPostgres.h"

namespace servicio {

namespace {

using Resultado = std::unique_ptr<PGresult, decltype(&PQclear)>;

bool EsDigito(char c) { return c >= '0' && c <= '9'; }

}  // namespace

ConexionPostgres::ConexionPostgres(const std::string& uri) {
    // Ours come first, so the URI's own values of the same keywords win.
    const char* claves[] = {"connect_timeout", "application_name", "dbname", nullptr};
    const char* valores[] = {"5", "telvarion-service", uri.c_str(), nullptr};
    // The final 1 has libpq expand `dbname` as a whole connection string or URI.
    conexion_ = PQconnectdbParams(claves, valores, 1);
    if (!conexion_) throw BaseNoDisponible("No hay memoria para conectar con PostgreSQL.");
    if (PQstatus(conexion_) != CONNECTION_OK) {
        std::string mensaje = PQerrorMessage(conexion_);
        while (!mensaje.empty() && mensaje.back() == '\n') mensaje.pop_back();
        PQfinish(conexion_);
        throw BaseNoDisponible("No se pudo conectar con PostgreSQL: " + mensaje);
    }
    Ejecutar("SET client_min_messages = warning");
}

ConexionPostgres::~ConexionPostgres() { PQfinish(conexion_); }

void ConexionPostgres::Ejecutar(const char* sql) {
    // PQexec may return null; PQresultStatus reads that as a fatal error, so it ends in Lanzar
    // too.
    Resultado resultado(PQexec(conexion_, sql), &PQclear);
    const ExecStatusType estado = PQresultStatus(resultado.get());
    if (estado != PGRES_COMMAND_OK && estado != PGRES_TUPLES_OK) FalloPostgres::Lanzar(conexion_, resultado.get());
}

Sentencia ConexionPostgres::Preparar(std::string_view sql) {
    auto posicion = cache_.find(std::string(sql));
    if (posicion == cache_.end()) {
        // The first text becomes t1, the next t2. A text the server refuses is not cached, so its
        // name goes to the next one.
        Preparada preparada{"t" + std::to_string(cache_.size() + 1)};
        const std::string numerada = Numerar(sql, preparada.parametros);
        Resultado resultado(PQprepare(conexion_, preparada.nombre.c_str(), numerada.c_str(), 0, nullptr), &PQclear);
        if (PQresultStatus(resultado.get()) != PGRES_COMMAND_OK) FalloPostgres::Lanzar(conexion_, resultado.get());
        posicion = cache_.emplace(std::string(sql), std::move(preparada)).first;
    }
    // The statement keeps a reference to this name, not a copy. An unordered_map does not move its
    // elements on a rehash, so the reference holds while later texts are added.
    return Sentencia(
        std::make_unique<SentenciaPostgres>(conexion_, posicion->second.nombre, posicion->second.parametros));
}

void ConexionPostgres::Bloquear(std::string_view clave) {
    // A transaction-level advisory lock on a 64-bit hash of the name: two names that collide
    // only wait for each other, which costs time, never a rule.
    Preparar("SELECT pg_advisory_xact_lock(hashtextextended(?, 1416916088))").Con(clave).Ejecutar();
}

bool ConexionPostgres::Reutilizable() const {
    return PQstatus(conexion_) == CONNECTION_OK && PQtransactionStatus(conexion_) == PQTRANS_IDLE;
}

std::string ConexionPostgres::Destino() const {
    const std::string host = PQhost(conexion_);
    return (host.starts_with("/") ? "socket " + host : host) + ":" + PQport(conexion_) + "/" + PQdb(conexion_);
}

// `a = ? AND b = '?' AND c = ?` becomes `a = $1 AND b = '?' AND c = $2`, with `parametros` at 2.
std::string ConexionPostgres::Numerar(std::string_view sql, int& parametros) {
    std::string resultado;
    resultado.reserve(sql.size() + 16);
    int siguiente = 0;
    parametros = 0;
    bool enTexto = false;
    for (std::size_t i = 0; i < sql.size(); ++i) {
        const char c = sql[i];
        // A doubled quote inside a text flips this twice, so the scan is still in the text after
        // it.
        if (c == '\'') enTexto = !enTexto;
        if (c != '?' || enTexto) {
            resultado += c;
            continue;
        }
        std::size_t fin = i + 1;
        while (fin < sql.size() && EsDigito(sql[fin])) ++fin;
        // `?1, ?1` becomes `$1, $1` with a highest number of 1: one bound value serves both
        // places.
        const int numero = fin > i + 1 ? std::stoi(std::string(sql.substr(i + 1, fin - i - 1))) : ++siguiente;
        parametros = std::max(parametros, numero);
        resultado += "$" + std::to_string(numero);
        // The loop's ++i then lands on `fin`, just past the digits.
        i = fin - 1;
    }
    return resultado;
}

}  // namespace servicio
