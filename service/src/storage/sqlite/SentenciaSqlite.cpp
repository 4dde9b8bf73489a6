/*
 * Wraps one sqlite3_stmt: values are bound first, Fila() steps through the rows, and the column
 * readers read the current one. Failures in binding and stepping go through Revisar(), which
 * throws with the connection's message. The destructor either gives the statement back to its
 * cache or finalizes it.
 */
#include "service/src/storage/sqlite/SentenciaSqlite.h"

#include <sqlite3.h>

#include "service/src/storage/ErrorBaseDatos.h"

namespace servicio {

SentenciaSqlite::SentenciaSqlite(sqlite3_stmt* sentencia, bool* enUso) : sentencia_(sentencia), enUso_(enUso) {}

SentenciaSqlite::~SentenciaSqlite() {
    if (enUso_) {
        // A reset alone keeps the bound values, so they are cleared too before the next use.
        sqlite3_reset(sentencia_);
        sqlite3_clear_bindings(sentencia_);
        *enUso_ = false;
    } else {
        sqlite3_finalize(sentencia_);
    }
}

bool SentenciaSqlite::Fila() {
    const int resultado = sqlite3_step(sentencia_);
    if (resultado == SQLITE_ROW) return true;
    if (resultado == SQLITE_DONE) return false;
    Revisar(resultado);
    return false;
}

std::int64_t SentenciaSqlite::Ejecutar() {
    while (Fila()) {
    }
    // SQLite reports the connection's latest INSERT, UPDATE or DELETE, so after another kind of
    // statement this is an earlier count.
    return sqlite3_changes64(sqlite3_db_handle(sentencia_));
}

std::int64_t SentenciaSqlite::Entero(int columna) const { return sqlite3_column_int64(sentencia_, columna); }

std::string SentenciaSqlite::Texto(int columna) const { return std::string(Vista(columna)); }

std::string_view SentenciaSqlite::Vista(int columna) const {
    const auto* texto = reinterpret_cast<const char*>(sqlite3_column_text(sentencia_, columna));
    if (!texto) return {};
    // Asked for after the text, so that it counts the UTF-8 bytes. The view lasts only until the
    // next step or reset.
    return std::string_view(texto, static_cast<std::size_t>(sqlite3_column_bytes(sentencia_, columna)));
}

void SentenciaSqlite::Enlazar(int indice, std::int64_t valor) {
    Revisar(sqlite3_bind_int64(sentencia_, indice, valor));
}

void SentenciaSqlite::Enlazar(int indice, std::string_view valor) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's text need not outlive this
    // call.
    Revisar(sqlite3_bind_text64(sentencia_, indice, valor.data(), valor.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
}

void SentenciaSqlite::EnlazarNulo(int indice) { Revisar(sqlite3_bind_null(sentencia_, indice)); }

void SentenciaSqlite::Revisar(int resultado) const {
    if (resultado == SQLITE_OK) return;
    throw ErrorBaseDatos(sqlite3_errmsg(sqlite3_db_handle(sentencia_)));
}

}  // namespace servicio
