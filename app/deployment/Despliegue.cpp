/*
 * Reads the deployment data into one shared object and hands it out read-only. Cargar fills a
 * local copy and moves it into place only after the read succeeds, so a failed load keeps the
 * earlier data.
 */
#include "app/deployment/Despliegue.h"

#include <fstream>
#include <sstream>
#include <utility>

#include "engine/core/Log.h"
#include "engine/json/JsonReader.h"

namespace {

// A static inside the function is built on first use, so it does not depend on the initialisation
// order of other globals.
Despliegue& Cargado() {
    static Despliegue despliegue;
    return despliegue;
}

bool& HayDatos() {
    static bool hay = false;
    return hay;
}

// Only warns: an empty value, or one that still contains "[[", does not stop the load.
void AvisarSiFalta(const char* clave, const std::string& valor) {
    if (valor.empty() || valor.find("[[") != std::string::npos)
        engine::Log::Warning(std::string("Dato de despliegue sin rellenar: ") + clave);
}

} // namespace

bool Despliegue::Cargar(const std::string& ruta) {
    std::ifstream archivo(ruta, std::ios::binary);
    std::ostringstream texto;
    texto << archivo.rdbuf();
    Despliegue leido;
    // A file that did not open is caught by the first test, so its empty text never reaches the
    // parser.
    if (!archivo || !engine::JsonReader::TryRead(texto.str(), leido)) {
        engine::Log::Error("No se pudieron leer los datos de despliegue: " + ruta);
        return false;
    }
    AvisarSiFalta("servidor", leido.servidor);
    AvisarSiFalta("parque", leido.parque);
    AvisarSiFalta("region", leido.region);
    AvisarSiFalta("institucion", leido.institucion);
    AvisarSiFalta("responsable_1", leido.responsable1);
    AvisarSiFalta("responsable_2", leido.responsable2);
    AvisarSiFalta("sitio_web", leido.sitioWeb);
    Cargado() = std::move(leido);
    HayDatos() = true;
    return true;
}

const Despliegue& Despliegue::Actual() {
    // Said once: a program that forgot to load the file shows empty names in the terms.
    static bool avisado = false;
    if (!HayDatos() && !std::exchange(avisado, true))
        engine::Log::Warning("Datos de despliegue sin cargar: falta Despliegue::Cargar al arrancar.");
    return Cargado();
}
