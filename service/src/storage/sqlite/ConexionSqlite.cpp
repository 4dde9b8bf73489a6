#include "service/src/storage/sqlite/ConexionSqlite.h"

#include <sqlite3.h>

#include <chrono>
#include <memory>
#include <thread>

#include "service/src/storage/ErrorBaseDatos.h"
#include "service/src/storage/sqlite/SentenciaSqlite.h"

namespace servicio {

namespace {

constexpr int kEsperaOcupadaMs = 10000;

[[noreturn]] void Fallar(sqlite3* base, int resultado) {
    throw ErrorBaseDatos(base ? sqlite3_errmsg(base) : sqlite3_errstr(resultado));
}

}  // namespace

ConexionSqlite::ConexionSqlite(const std::filesystem::path& archivo) {
    const int resultado = sqlite3_open_v2(archivo.c_str(), &base_,
                                          SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (resultado != SQLITE_OK) {
        sqlite3* base = base_;
        base_ = nullptr;
        const std::string mensaje = base ? sqlite3_errmsg(base) : sqlite3_errstr(resultado);
        sqlite3_close(base);
        throw ErrorBaseDatos(mensaje);
    }
    sqlite3_busy_timeout(base_, kEsperaOcupadaMs);
    // WAL lets readers run beside the single writer; FULL makes every answered write survive
    // a power cut, not only a crash of the process.
    PasarAWal();
    Ejecutar("PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;");
}

void ConexionSqlite::PasarAWal() {
    // Two instances opening a new file together: the switch of one can be refused at once,
    // without the busy wait, while the other's is under way; it is tried again for as long.
    const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(kEsperaOcupadaMs);
    while (true) {
        const int resultado = sqlite3_exec(base_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        if (resultado == SQLITE_OK) return;
        if ((resultado & 0xff) != SQLITE_BUSY || std::chrono::steady_clock::now() > limite) Fallar(base_, resultado);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

ConexionSqlite::~ConexionSqlite() {
    for (auto& [sql, preparada] : cache_) sqlite3_finalize(preparada.sentencia);
    sqlite3_close(base_);
}

void ConexionSqlite::Ejecutar(const char* sql) {
    const int resultado = sqlite3_exec(base_, sql, nullptr, nullptr, nullptr);
    if (resultado != SQLITE_OK) Fallar(base_, resultado);
}

Sentencia ConexionSqlite::Preparar(std::string_view sql) {
    auto [posicion, nueva] = cache_.try_emplace(std::string(sql));
    Preparada& preparada = posicion->second;
    if (!nueva && preparada.enUso) {
        // The same text is still being read further up the stack: give out a private copy.
        sqlite3_stmt* propia = nullptr;
        const int resultado = sqlite3_prepare_v2(base_, sql.data(), static_cast<int>(sql.size()), &propia, nullptr);
        if (resultado != SQLITE_OK) Fallar(base_, resultado);
        return Sentencia(std::make_unique<SentenciaSqlite>(propia, nullptr));
    }
    if (nueva) {
        const int resultado = sqlite3_prepare_v3(base_, sql.data(), static_cast<int>(sql.size()),
                                                 SQLITE_PREPARE_PERSISTENT, &preparada.sentencia, nullptr);
        if (resultado != SQLITE_OK) {
            cache_.erase(posicion);
            Fallar(base_, resultado);
        }
    }
    preparada.enUso = true;
    return Sentencia(std::make_unique<SentenciaSqlite>(preparada.sentencia, &preparada.enUso));
}

}  // namespace servicio
