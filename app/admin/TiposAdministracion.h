#pragma once

// Puts the administration scene's components (the four screens and the tab bar) in the
// component table, so the scene file can create them.
class TiposAdministracion {
public:
    TiposAdministracion() = delete;
    static void Registrar();
};
