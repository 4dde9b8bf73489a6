#pragma once

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "service/src/Configuracion.h"
#include "service/src/common/RelojManual.h"
#include "service/src/Servicio.h"
#include "NginxDePrueba.h"
#include "PostgresDePrueba.h"

namespace prueba {

// One answer as a client sees it.
struct Contestacion {
    int codigo = 0;  // HTTP status, 0 when no answer came
    nlohmann::json cuerpo;

    std::string Status() const { return cuerpo.is_object() ? cuerpo.value("status", "") : ""; }
    std::string Mensaje() const { return cuerpo.is_object() ? cuerpo.value("message", "") : cuerpo.dump(); }
};

using Campos = std::vector<std::pair<std::string, std::string>>;

// A real service on a loopback ephemeral port over a fresh data folder, with a manual clock,
// cheap password hashing and its log captured. Requests go through a real HTTP client. With
// TELVARION_PRUEBA_POSTGRES=1 in the environment its store is a throwaway PostgreSQL server
// instead of the folder's SQLite file; with TELVARION_PRUEBA_NGINX=1 it is two instances on
// that server behind nginx, and every request goes through nginx (HTTPS services stay one
// instance, direct). The test exits with code 77, skipped, when what it asks for is not
// installed.
class ServicioDePrueba {
public:
    static constexpr const char* kCorreoAdmin = "admin@telvarion.local";
    static constexpr const char* kContrasenaAdmin = "Parque#2026";
    static constexpr std::int64_t kInicio = 1'800'000'000;

    // `Despues`: nothing starts until Arrancar(), so tests can start instances side by side.
    enum class Arranque { Ahora, Despues };

    explicit ServicioDePrueba(std::function<void(servicio::Configuracion&)> ajustar = {},
                              Arranque arranque = Arranque::Ahora);
    // A second instance over the same store, data folder (key and outbox) and clock as
    // `primera`: two instances of one deployment. `primera` must outlive it.
    ServicioDePrueba(ServicioDePrueba& primera, std::function<void(servicio::Configuracion&)> ajustar = {},
                     Arranque arranque = Arranque::Ahora);

    // For the constructor: serve HTTPS with a certificate for 127.0.0.1 signed by the test
    // authority, whose PEM file AutoridadTls() gives to the client. The request helpers below
    // speak plain HTTP; Origen() says "https".
    static void ConTls(servicio::Configuracion& c);
    static std::filesystem::path AutoridadTls();
    ~ServicioDePrueba();

    void Arrancar();
    // Stops the service and starts a new one over the same data folder.
    void Reiniciar();
    void Detener();

    Contestacion Get(const std::string& ruta, const std::string& token = "") const;
    // A form POST with the fields in the given order, encoded as the app encodes them.
    Contestacion Post(const std::string& ruta, const Campos& campos, const std::string& token = "") const;
    // A POST with a body sent exactly as given.
    Contestacion PostCrudo(const std::string& ruta, const std::string& cuerpo, const std::string& tipo,
                           const std::string& token = "") const;
    httplib::Result Descargar(const std::string& camino) const;
    // A form POST from another loopback source address (127.0.0.x): another client.
    Contestacion PostDesde(const std::string& origen, const std::string& ruta, const Campos& campos,
                           const std::string& token = "") const;

    // The code of the most recent message sent to `email`, "" when none.
    std::string UltimoCodigo(const std::string& email) const;
    std::size_t CorreosPara(const std::string& email) const;
    // The whole text of the most recent message to `email`.
    std::string UltimoCorreo(const std::string& email) const;

    // Registers and verifies a visitor through the routes; returns the session token.
    std::string NuevoVisitante(const std::string& nombre, const std::string& email,
                               const std::string& contrasena = "Visita#2026");
    std::string SesionAdmin();
    // The ids of Colombia, its first department and that department's first municipality.
    Campos LugarValido() const;
    // A registration's form, in the app's order, with a valid place.
    Campos Alta(const std::string& nombre, const std::string& email, const std::string& clave) const;

    std::optional<std::string> ContrasenaInicial() { return servicio_->TomarContrasenaInicial(); }
    servicio::RelojManual& Reloj() { return *reloj_; }
    std::vector<std::string> Registro() const;
    const std::filesystem::path& Carpeta() const { return carpeta_; }
    // The PostgreSQL server under the store, null on SQLite.
    PostgresDePrueba* Postgres() const { return postgres_.get(); }
    int Puerto() const { return puerto_; }
    std::string Origen() const { return (tls_ ? "https" : "http") + std::string("://127.0.0.1:") + std::to_string(puerto_); }

private:
    servicio::Configuracion Configurar();
    std::vector<std::filesystem::path> Correos() const;

    std::function<void(servicio::Configuracion&)> ajustar_;
    std::filesystem::path carpeta_;
    bool propia_ = true;  // the folder is this instance's to remove
    std::shared_ptr<PostgresDePrueba> postgres_;
    std::shared_ptr<servicio::RelojManual> reloj_;
    mutable std::mutex mutexRegistro_;
    std::vector<std::string> registro_;
    std::unique_ptr<servicio::Servicio> servicio_;
    std::unique_ptr<servicio::Servicio> gemelo_;  // the second instance behind nginx
    std::unique_ptr<NginxDePrueba> nginx_;
    int puerto_ = 0;
    bool tls_ = false;
};

}  // namespace prueba
