// The PostgreSQL engine's own pieces that need no server: the SQL it is handed and the URI.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "service/src/storage/ErrorBaseDatos.h"
#include "service/src/storage/postgres/BasePostgres.h"
#include "service/src/storage/postgres/ConexionPostgres.h"

using servicio::BasePostgres;
using servicio::ConexionPostgres;

TEST(BasePostgres, NumeraLosParametros) {
    struct Caso {
        const char* sql;
        const char* esperado;
        int parametros;
    } casos[] = {
        {"SELECT 1", "SELECT 1", 0},
        {"SELECT a FROM t WHERE b = ? AND c = ?", "SELECT a FROM t WHERE b = $1 AND c = $2", 2},
        {"VALUES(?1, ?2) WHERE x <= ?3 OR y <= ?3", "VALUES($1, $2) WHERE x <= $3 OR y <= $3", 3},
        {"SELECT '?' , ? WHERE n = 'a''?b'", "SELECT '?' , $1 WHERE n = 'a''?b'", 1},
    };
    for (const Caso& caso : casos) {
        int parametros = -1;
        EXPECT_EQ(ConexionPostgres::Numerar(caso.sql, parametros), caso.esperado) << caso.sql;
        EXPECT_EQ(parametros, caso.parametros) << caso.sql;
    }
}

TEST(BasePostgres, UnaUriMalFormadaNoMuestraSuContrasena) {
    for (const char* uri :
         {"postgresql://ana:Secr%zzeto@127.0.0.1:1/telvarion", "host=127.0.0.1 password=Secreto bogus=1"}) {
        try {
            BasePostgres base(uri);
            ADD_FAILURE() << "a malformed URI was accepted";
        } catch (const servicio::ErrorBaseDatos& e) {
            EXPECT_THAT(e.what(), ::testing::Not(::testing::HasSubstr("Secr"))) << e.what();
        }
    }
}
