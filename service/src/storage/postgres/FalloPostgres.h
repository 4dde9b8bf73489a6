#pragma once

struct pg_conn;
struct pg_result;

namespace servicio {

// Turns a failed libpq call into the store's exceptions: BaseNoDisponible when the server is
// gone or going away, ErrorBaseDatos with the SQLSTATE otherwise. Only the primary message is
// kept: PostgreSQL's detail lines may quote the values of a row.
class FalloPostgres {
public:
    [[noreturn]] static void Lanzar(pg_conn* conexion, const pg_result* resultado);
    // True for the SQLSTATEs after which the same transaction may simply be run again.
    static bool EsReintentable(const char* estado);
};

}  // namespace servicio
