#pragma once

// Puts the toolkit's widgets and every component of the app in the component table, so scene
// files can place them and set their fields. The program calls it once before its first scene;
// calling it again does no harm.
class ComponentesApp {
public:
    ComponentesApp() = delete;

    static void Registrar();
};
