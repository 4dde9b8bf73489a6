#include "service/src/storage/postgres/FalloPostgres.h"

#include <libpq-fe.h>

#include <cstring>
#include <string>

#include "service/src/storage/BaseNoDisponible.h"

namespace servicio {

namespace {

// Connection failures (class 08) and the server shutting down or starting up (57P01..57P03).
bool EsCaida(const std::string& estado) {
    return estado.starts_with("08") || estado == "57P01" || estado == "57P02" || estado == "57P03";
}

}  // namespace

void FalloPostgres::Lanzar(pg_conn* conexion, const pg_result* resultado) {
    const char* estado = resultado ? PQresultErrorField(resultado, PG_DIAG_SQLSTATE) : nullptr;
    const char* primario = resultado ? PQresultErrorField(resultado, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    std::string mensaje = primario ? primario : PQerrorMessage(conexion);
    while (!mensaje.empty() && mensaje.back() == '\n') mensaje.pop_back();
    const std::string sqlstate = estado ? estado : "";
    if (PQstatus(conexion) != CONNECTION_OK || EsCaida(sqlstate)) throw BaseNoDisponible(mensaje, sqlstate);
    throw ErrorBaseDatos(mensaje, sqlstate);
}

bool FalloPostgres::EsReintentable(const char* estado) {
    // Serialization failure and deadlock: the server undid the transaction; a new run decides again.
    return std::strcmp(estado, "40001") == 0 || std::strcmp(estado, "40P01") == 0;
}

}  // namespace servicio
