// One request to the service as the HTTP layer hands it over, without a socket: decoding,
// routing, access rules and the handlers over a real database in a scratch folder. The input is
// the method, path, query, Authorization and Content-Type on one line each, then the body. An
// Authorization of "ADMIN" stands for the signed-in administrator's session, so the fuzzer
// reaches the routes behind it.
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <memory>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "FuzzSupport.h"
#include "service/src/Servicio.h"
#include "service/src/common/RelojManual.h"

namespace {

constexpr const char* kAdminEmail = "admin@telvarion.local";
constexpr const char* kAdminPassword = "Clave#2024a";

// The answer, once the request's steps have run on the service's pools.
servicio::RespuestaHttp Answer(const servicio::Servicio& service, servicio::SolicitudHttp request) {
    std::promise<servicio::RespuestaHttp> answer;
    std::future<servicio::RespuestaHttp> ready = answer.get_future();
    service.Atender(std::move(request),
                    servicio::Contestador([&](servicio::RespuestaHttp r) { answer.set_value(std::move(r)); }, {}));
    return ready.get();
}

struct Service {
    std::filesystem::path folder;
    std::unique_ptr<servicio::Servicio> service;
    std::string adminToken;

    Service() : folder(std::filesystem::temp_directory_path() / ("telvarion-fuzz-" + std::to_string(getpid()))) {
        std::filesystem::remove_all(folder);
        servicio::Configuracion c;
        c.carpetaDatos = folder;
        c.correoAdministrador = kAdminEmail;
        c.contrasenaAdministrador = kAdminPassword;
        c.costeHash = servicio::CosteHash::Minimo;
        c.reloj = std::make_shared<servicio::RelojManual>(1'700'000'000);
        c.registro = [](const std::string&) {};
        service = std::make_unique<servicio::Servicio>(std::move(c));
        servicio::SolicitudHttp login{"POST", "/api/login", std::nullopt, "",
                                      "application/x-www-form-urlencoded",
                                      "Email=admin%40telvarion.local&Contrasena=Clave%232024a", "127.0.0.1"};
        const auto answer = nlohmann::json::parse(Answer(*service, login).cuerpo, nullptr, false);
        if (!answer.is_object() || !answer.contains("token")) std::abort();
        adminToken = answer["token"].get<std::string>();
    }
    ~Service() {
        service.reset();
        std::filesystem::remove_all(folder);
    }
};

Service& TheService() {
    static Service s;
    return s;
}

// The next line of `rest`, taken off it.
std::string Line(std::string_view& rest) {
    const size_t end = rest.find('\n');
    std::string line(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    return line;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Service& s = TheService();
    std::string_view rest = fuzz::Bytes(data, size);
    servicio::SolicitudHttp q;
    q.metodo = Line(rest);
    q.camino = Line(rest);
    if (std::string query = Line(rest); !query.empty()) q.consulta = std::move(query);
    q.autorizacion = Line(rest);
    if (q.autorizacion == "ADMIN") q.autorizacion = "Bearer " + s.adminToken;
    q.tipoContenido = Line(rest);
    q.cuerpo = std::string(rest);
    q.cliente = "127.0.0.1";
    const servicio::RespuestaHttp answer = Answer(*s.service, std::move(q));
    // Every answer is a status the HTTP layer can send, never a crash or an internal error.
    if (answer.codigo < 200 || answer.codigo > 599 || answer.codigo == 500) std::abort();
    return 0;
}
