/*
 * Builds the SQLite schema in three numbered steps, each a function that runs SQL through the
 * Conexion it is given. The first creates the base tables with IF NOT EXISTS and then adds two
 * columns to a usuarios table that lacks them, so it can run over a file that already has those
 * tables. The later two use plain CREATE and ALTER, so each succeeds only once on a file. An array
 * pairs numbers with functions, and Todas() hands it out as a read-only view.
 */
#include "service/src/storage/sqlite/MigracionesSqlite.h"

#include <string>

namespace servicio {

namespace {

// Files made by earlier versions get the columns added since; names here are constants.
void AgregarColumna(Conexion& conexion, const char* tabla, const char* columna, const char* tipo) {
    bool existe = false;
    {
        auto fila = conexion.Preparar("SELECT 1 FROM pragma_table_info(?) WHERE name = ?");
        fila.Con(tabla, columna);
        existe = fila.Fila();
    }
    // SQLite has no IF NOT EXISTS for ADD COLUMN, and adding a column twice is an error.
    if (existe) return;
    // Identifiers cannot be bound, so they are pasted in: ALTER TABLE usuarios ADD COLUMN
    // email_anterior TEXT.
    const std::string sql = std::string("ALTER TABLE ") + tabla + " ADD COLUMN " + columna + " " + tipo;
    conexion.Ejecutar(sql.c_str());
}

void Tablas(Conexion& conexion) {
    // IF NOT EXISTS leaves an existing table as it is, old columns included, so a column added to
    // one of these definitions also needs an AgregarColumna call below. The ON DELETE CASCADE
    // clauses act only on a connection with foreign key enforcement on.
    conexion.Ejecutar(R"sql(
CREATE TABLE IF NOT EXISTS ajustes(
  clave TEXT PRIMARY KEY,
  valor TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS paises(
  id INTEGER PRIMARY KEY,
  nombre TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS departamentos(
  id INTEGER PRIMARY KEY,
  id_pais INTEGER NOT NULL REFERENCES paises(id),
  nombre TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS departamentos_pais ON departamentos(id_pais);
CREATE TABLE IF NOT EXISTS municipios(
  id INTEGER PRIMARY KEY,
  id_departamento INTEGER NOT NULL REFERENCES departamentos(id),
  nombre TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS municipios_departamento ON municipios(id_departamento);
CREATE TABLE IF NOT EXISTS usuarios(
  id INTEGER PRIMARY KEY,
  nombre TEXT NOT NULL,
  email TEXT NOT NULL UNIQUE,
  hash TEXT NOT NULL,
  rol INTEGER NOT NULL DEFAULT 1,
  verificado INTEGER NOT NULL DEFAULT 0,
  id_municipio INTEGER REFERENCES municipios(id),
  creado INTEGER NOT NULL,
  ultimo_acceso INTEGER,
  email_anterior TEXT,
  cambio_correo INTEGER);
CREATE TABLE IF NOT EXISTS sesiones(
  huella TEXT PRIMARY KEY,
  id_usuario INTEGER NOT NULL REFERENCES usuarios(id) ON DELETE CASCADE,
  expira INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS sesiones_usuario ON sesiones(id_usuario);
CREATE TABLE IF NOT EXISTS codigos(
  id_usuario INTEGER NOT NULL REFERENCES usuarios(id) ON DELETE CASCADE,
  proposito TEXT NOT NULL,
  huella TEXT NOT NULL,
  expira INTEGER NOT NULL,
  intentos INTEGER NOT NULL DEFAULT 0,
  enviado INTEGER NOT NULL,
  PRIMARY KEY(id_usuario, proposito));
CREATE TABLE IF NOT EXISTS permisos(
  id_usuario INTEGER PRIMARY KEY REFERENCES usuarios(id) ON DELETE CASCADE,
  huella TEXT NOT NULL,
  expira INTEGER NOT NULL);
DROP TABLE IF EXISTS intentos_login;
CREATE TABLE IF NOT EXISTS intentos_acceso(
  email TEXT NOT NULL,
  cliente TEXT NOT NULL,
  fallidos INTEGER NOT NULL,
  desde INTEGER NOT NULL,
  bloqueado_hasta INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY(email, cliente)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS fallos_codigo(
  id_usuario INTEGER PRIMARY KEY REFERENCES usuarios(id) ON DELETE CASCADE,
  fallidos INTEGER NOT NULL,
  desde INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS pedidos_recuperacion(
  huella TEXT PRIMARY KEY,
  ultimo INTEGER NOT NULL) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS personajes(
  Id INTEGER PRIMARY KEY,
  Nombre TEXT NOT NULL,
  Historia TEXT NOT NULL,
  Imagen TEXT NOT NULL,
  Modelo_3d TEXT NOT NULL,
  Tipo TEXT NOT NULL CHECK(Tipo IN ('Mito', 'Leyenda')));
CREATE TABLE IF NOT EXISTS progreso(
  id_usuario INTEGER NOT NULL REFERENCES usuarios(id) ON DELETE CASCADE,
  id_personaje INTEGER NOT NULL REFERENCES personajes(Id) ON DELETE CASCADE,
  fecha INTEGER NOT NULL,
  PRIMARY KEY(id_usuario, id_personaje)) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS progreso_personaje ON progreso(id_personaje);
)sql");
    // On a new file usuarios already has both columns and these calls change nothing. Elsewhere
    // the existing rows get NULL.
    AgregarColumna(conexion, "usuarios", "email_anterior", "TEXT");
    AgregarColumna(conexion, "usuarios", "cambio_correo", "INTEGER");
    // This cannot move into the batch above: on a file whose usuarios lacks email_anterior, the
    // index would be asked for before its column exists.
    conexion.Ejecutar("CREATE INDEX IF NOT EXISTS usuarios_email_anterior ON usuarios(email_anterior)");
}

// What used to live in one instance's memory: request budgets, the catalogue's version
// (for the list each instance keeps) and the queue of mail no answer waits for.
void EstadoCompartido(Conexion& conexion) {
    // The CHECK and the inserted row keep catalogo to a single row, id 1, starting at version 0:
    // another id breaks the check and a second 1 breaks the key.
    conexion.Ejecutar(R"sql(
CREATE TABLE cupos(
  clave TEXT PRIMARY KEY,
  hasta INTEGER NOT NULL,
  usados INTEGER NOT NULL) WITHOUT ROWID;
CREATE INDEX cupos_hasta ON cupos(hasta);
CREATE TABLE catalogo(
  id INTEGER PRIMARY KEY CHECK(id = 1),
  version INTEGER NOT NULL);
INSERT INTO catalogo(id, version) VALUES(1, 0);
CREATE TABLE correos(
  id INTEGER PRIMARY KEY,
  para TEXT NOT NULL,
  asunto TEXT NOT NULL,
  cuerpo TEXT NOT NULL,
  reclamado INTEGER NOT NULL DEFAULT 0);
)sql");
}

// Rules against a determined attacker: later registrations of a pending address with their
// own codes, the budget of password tries per account, and indexes for the purges and for the
// visitor list.
void Defensas(Conexion& conexion) {
    // The new NOT NULL column of intentos_acceso needs its default, which gives existing rows 0.
    // The two indexes with a WHERE hold only the matching usuarios rows, and SQLite uses them only
    // for queries whose own conditions imply it.
    conexion.Ejecutar(R"sql(
CREATE TABLE registros_pendientes(
  id_usuario INTEGER NOT NULL REFERENCES usuarios(id) ON DELETE CASCADE,
  huella TEXT NOT NULL,
  nombre TEXT NOT NULL,
  hash TEXT NOT NULL,
  id_municipio INTEGER NOT NULL,
  expira INTEGER NOT NULL,
  intentos INTEGER NOT NULL,
  PRIMARY KEY(id_usuario, huella)) WITHOUT ROWID;
CREATE TABLE intentos_cuenta(
  email TEXT PRIMARY KEY,
  fallidos INTEGER NOT NULL,
  desde INTEGER NOT NULL,
  siguiente INTEGER NOT NULL) WITHOUT ROWID;
CREATE INDEX intentos_cuenta_desde ON intentos_cuenta(desde);
CREATE TABLE clientes_conocidos(
  email TEXT NOT NULL,
  cliente TEXT NOT NULL,
  hasta INTEGER NOT NULL,
  PRIMARY KEY(email, cliente)) WITHOUT ROWID;
CREATE INDEX clientes_conocidos_hasta ON clientes_conocidos(hasta);
ALTER TABLE intentos_acceso ADD COLUMN turno INTEGER NOT NULL DEFAULT 0;
CREATE INDEX usuarios_pendientes ON usuarios(creado) WHERE verificado = 0;
CREATE INDEX usuarios_visitas ON usuarios(ultimo_acceso DESC, id) WHERE ultimo_acceso IS NOT NULL;
CREATE INDEX pedidos_recuperacion_ultimo ON pedidos_recuperacion(ultimo);
)sql");
}

// Step 3 alters a table that step 1 creates, so the order matters. Files that have been through a
// step do not gain what is later added to it, so a schema change belongs in a new entry.
constexpr Migracion kMigraciones[] = {
    {1, Tablas},
    {2, EstadoCompartido},
    {3, Defensas},
};

}  // namespace

std::span<const Migracion> MigracionesSqlite::Todas() { return kMigraciones; }

}  // namespace servicio
