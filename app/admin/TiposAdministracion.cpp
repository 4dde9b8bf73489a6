/*
 * Forwards to the Registrar of each administration component in turn, so a component added to that
 * scene needs its call here.
 */
#include "app/admin/TiposAdministracion.h"

#include "app/admin/Eliminar.h"
#include "app/admin/Modificar.h"
#include "app/admin/PestanasAdministrador.h"
#include "app/admin/SubirPersonaje.h"
#include "app/admin/VistaUsuarios.h"

void TiposAdministracion::Registrar() {
    SubirPersonaje::Registrar();
    Modificar::Registrar();
    Eliminar::Registrar();
    VistaUsuarios::Registrar();
    PestanasAdministrador::Registrar();
}
