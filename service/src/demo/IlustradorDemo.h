#pragma once

#include <filesystem>
#include <string>

namespace servicio {

// Draws the demo pictures with cairo: one night scene per character of the demo catalogue and
// the visitor list's row icon. Pictures already in the folder are left as they are.
class IlustradorDemo {
public:
    static void DibujarTodo(const std::filesystem::path& carpeta);
};

}  // namespace servicio
