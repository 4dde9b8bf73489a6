/*
 * Wraps one SQLite prepared statement for a single use: values are bound, Fila steps to a row, and
 * Entero or Texto read the columns of that row. Error codes from binding and stepping end in
 * Revisar, which throws them as ErrorBaseDatos. At destruction the flag pointer decides the
 * statement's fate: reset and marked free, or finalized.
 */
#include "service/src/storage/Sentencia.h"

#include <sqlite3.h>

#include "service/src/storage/ErrorBaseDatos.h"

namespace servicio {

Sentencia::Sentencia(sqlite3_stmt* sentencia, bool* enUso) : sentencia_(sentencia), enUso_(enUso) {}

Sentencia::Sentencia(Sentencia&& otra) noexcept : sentencia_(otra.sentencia_), enUso_(otra.enUso_) {
    // The null statement makes the moved-from destructor return at once, so the flag is cleared
    // once, by the new owner.
    otra.sentencia_ = nullptr;
    otra.enUso_ = nullptr;
}

Sentencia::~Sentencia() {
    if (!sentencia_) return;
    if (enUso_) {
        sqlite3_reset(sentencia_);
        sqlite3_clear_bindings(sentencia_);
        *enUso_ = false;
    } else {
        sqlite3_finalize(sentencia_);
    }
}

bool Sentencia::Fila() {
    const int resultado = sqlite3_step(sentencia_);
    if (resultado == SQLITE_ROW) return true;
    if (resultado == SQLITE_DONE) return false;
    Revisar(resultado);
    return false;
}

void Sentencia::Ejecutar() {
    while (Fila()) {
    }
}

std::int64_t Sentencia::Entero(int columna) const { return sqlite3_column_int64(sentencia_, columna); }

std::string Sentencia::Texto(int columna) const {
    const auto* texto = reinterpret_cast<const char*>(sqlite3_column_text(sentencia_, columna));
    if (!texto) return {};
    // The explicit length keeps text that contains NUL bytes whole.
    return std::string(texto, static_cast<std::size_t>(sqlite3_column_bytes(sentencia_, columna)));
}

void Sentencia::Enlazar(int indice, std::int64_t valor) { Revisar(sqlite3_bind_int64(sentencia_, indice, valor)); }

void Sentencia::Enlazar(int indice, std::string_view valor) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the view may die after this call.
    Revisar(sqlite3_bind_text64(sentencia_, indice, valor.data(), valor.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
}

void Sentencia::Enlazar(int indice, std::nullptr_t) { Revisar(sqlite3_bind_null(sentencia_, indice)); }

void Sentencia::Revisar(int resultado) const {
    if (resultado == SQLITE_OK) return;
    sqlite3* base = sqlite3_db_handle(sentencia_);
    throw ErrorBaseDatos(sqlite3_errmsg(base));
}

}  // namespace servicio
