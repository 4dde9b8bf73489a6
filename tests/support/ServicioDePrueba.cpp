/*
 * Runs the service inside the test process, on a data folder of its own, and gives tests an HTTP
 * client and a view of the mail it writes. Arrancar builds the configuration through Configurar
 * and starts either one instance or, when the environment asks for nginx, two behind that proxy;
 * requests then go to the port it leaves in `puerto_`. Folder, database and clock belong to the
 * fixture and not to the running service, so they survive Detener and Reiniciar, and a second
 * fixture can share them. Mail is read back from files, which is how registration finds its code.
 */
#include "ServicioDePrueba.h"

#include "ClienteCrudo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>

namespace prueba {

namespace {

// Parameterized tests have '/' in their names, which would nest folders, so "Suite/Caso.Prueba/0"
// becomes "Suite_Caso.Prueba_0". The random suffix keeps runs of the same test apart. The path is
// only cleared here, not created, and "servicio" is the name used when no test is running.
std::string CarpetaNueva() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::random_device azar;
    std::string nombre = info ? std::string(info->test_suite_name()) + "." + info->name() : "servicio";
    std::replace(nombre.begin(), nombre.end(), '/', '_');
    const auto carpeta =
        std::filesystem::path(TELVARION_TEST_OUTPUT_DIR) / "service" / (nombre + "-" + std::to_string(azar()));
    std::filesystem::remove_all(carpeta);
    return carpeta;
}

bool Pedido(const char* variable) {
    const char* valor = std::getenv(variable);
    return valor && std::string(valor) == "1";
}

// Exits the whole process with 77, after saying that the test is skipped, when nginx is asked for
// but not installed; the caller sees only true or false.
bool NginxSiSePide() {
    if (!Pedido("TELVARION_PRUEBA_NGINX")) return false;
    if (!NginxDePrueba::Instalado()) {
        std::printf("Se omite: la prueba pide nginx y no está instalado.\n");
        std::exit(77);
    }
    return true;
}

// Asking for nginx brings PostgreSQL too, because the two instances behind the proxy work on one
// database. A null result leaves the configuration's own database setting as it is.
std::shared_ptr<PostgresDePrueba> PostgresSiSePide() {
    if (!Pedido("TELVARION_PRUEBA_POSTGRES") && !Pedido("TELVARION_PRUEBA_NGINX")) return nullptr;
    const auto programas = PostgresDePrueba::Programas();
    if (!programas) {
        std::printf("Se omite: la prueba pide PostgreSQL y su servidor no está instalado "
                    "(no hay initdb ni postgres en /usr/lib/postgresql/*/bin).\n");
        std::exit(77);
    }
    return std::make_shared<PostgresDePrueba>(*programas);
}

// Without a response `codigo` keeps its default and the body becomes a JSON string with the error.
// The `false` turns off parse exceptions, so a body that is not JSON gives a discarded value
// instead of ending the test with a throw.
Contestacion Leer(const httplib::Result& resultado) {
    Contestacion c;
    if (!resultado) {
        c.cuerpo = "sin respuesta: " + httplib::to_string(resultado.error());
        return c;
    }
    c.codigo = resultado->status;
    c.cuerpo = nlohmann::json::parse(resultado->body, nullptr, false);
    return c;
}

// The certificate and key of the TLS service and their authority, kept beside this file.
// From the source tree's absolute path: __FILE__ is relative to the build folder when the compiler
// cache rewrites paths, and tests do not run from there.
std::filesystem::path CarpetaTls() {
    return std::filesystem::path(TELVARION_ASSETS_DIR).parent_path() / "tests" / "support" / "tls";
}

std::string Codificar(const Campos& campos) {
    std::string cuerpo;
    for (const auto& [nombre, valor] : campos) {
        if (!cuerpo.empty()) cuerpo += '&';
        cuerpo += httplib::detail::encode_query_param(nombre) + "=" + httplib::detail::encode_query_param(valor);
    }
    return cuerpo;
}

httplib::Headers Cabeceras(const std::string& token) {
    httplib::Headers cabeceras{{"Accept", "application/json"}};
    if (!token.empty()) cabeceras.emplace("Authorization", "Bearer " + token);
    return cabeceras;
}

std::string Leer(const std::filesystem::path& archivo) {
    std::ifstream entrada(archivo, std::ios::binary);
    std::stringstream texto;
    texto << entrada.rdbuf();
    return texto.str();
}

}  // namespace

ServicioDePrueba::ServicioDePrueba(std::function<void(servicio::Configuracion&)> ajustar, Arranque arranque)
    : ajustar_(std::move(ajustar)),
      carpeta_(CarpetaNueva()),
      postgres_(PostgresSiSePide()),
      reloj_(std::make_shared<servicio::RelojManual>(kInicio)) {
    if (arranque == Arranque::Ahora) Arrancar();
}

// A second service over the first one's folder, database and clock. `propia_` is false, so
// destroying this one leaves the folder to `primera`, which must outlive it for the data to stay.
ServicioDePrueba::ServicioDePrueba(ServicioDePrueba& primera, std::function<void(servicio::Configuracion&)> ajustar,
                                   Arranque arranque)
    : ajustar_(std::move(ajustar)),
      carpeta_(primera.carpeta_),
      propia_(false),
      postgres_(primera.postgres_),
      reloj_(primera.reloj_) {
    if (arranque == Arranque::Ahora) Arrancar();
}

// The service stops before its data folder is removed, so it is not left writing into a deleted
// folder.
ServicioDePrueba::~ServicioDePrueba() {
    Detener();
    if (propia_) std::filesystem::remove_all(carpeta_);
}

// Makes a new configuration on each call, twice per start in nginx mode, so `ajustar_` must bear
// being run repeatedly.
servicio::Configuracion ServicioDePrueba::Configurar() {
    servicio::Configuracion c;
    // Port 0 lets the system pick a free one, so tests can run side by side; Iniciar returns the
    // port chosen.
    c.http.puerto = 0;
    c.http.hilos = 4;
    c.carpetaDatos = carpeta_;
    if (postgres_) c.baseDatos = postgres_->Uri();
    c.contrasenaAdministrador = kContrasenaAdmin;
    c.costeHash = servicio::CosteHash::Minimo;
    c.reloj = reloj_;
    // The log callback can run on the service's threads, hence the lock, which Registro takes too.
    // It captures `this`, so the fixture must stay in place while the service runs.
    c.registro = [this](const std::string& linea) {
        std::lock_guard<std::mutex> bloqueo(mutexRegistro_);
        registro_.push_back(linea);
    };
    // Runs last, so a test can override any value set above.
    if (ajustar_) ajustar_(c);
    return c;
}

void ServicioDePrueba::Arrancar() {
    servicio::Configuracion c = Configurar();
    // Read after `ajustar_` has run, since that is what may set a certificate. A service with TLS
    // is reached directly, even when nginx is asked for.
    tls_ = !c.http.certificado.empty();
    if (!tls_ && NginxSiSePide()) {
        c.http.confiarEnProxy = true;
        servicio::Configuracion otra = Configurar();
        otra.http.confiarEnProxy = true;
        servicio_ = std::make_unique<servicio::Servicio>(std::move(c));
        gemelo_ = std::make_unique<servicio::Servicio>(std::move(otra));
        if (!nginx_) nginx_ = std::make_unique<NginxDePrueba>();
        // Both instances must be listening before nginx starts, as it is given the ports they
        // return.
        nginx_->Arrancar({servicio_->Iniciar(), gemelo_->Iniciar()});
        puerto_ = nginx_->Puerto();
        return;
    }
    servicio_ = std::make_unique<servicio::Servicio>(std::move(c));
    puerto_ = servicio_->Iniciar();
}

void ServicioDePrueba::ConTls(servicio::Configuracion& c) {
    c.http.certificado = CarpetaTls() / "servidor.pem";
    c.http.clave = CarpetaTls() / "servidor.key";
}

std::filesystem::path ServicioDePrueba::AutoridadTls() { return CarpetaTls() / "autoridad.pem"; }

// Resetting the pointers makes a second call do nothing, so the destructor can follow an explicit
// Detener. nginx and PostgreSQL are left alone.
void ServicioDePrueba::Detener() {
    for (auto* instancia : {&gemelo_, &servicio_}) {
        if (*instancia) (*instancia)->Detener();
        instancia->reset();
    }
}

// Keeps the data, the clock and the collected log, but the port may change, so clients must read
// it again.
void ServicioDePrueba::Reiniciar() {
    Detener();
    Arrancar();
}

Contestacion ServicioDePrueba::Get(const std::string& ruta, const std::string& token) const {
    httplib::Client cliente("127.0.0.1", puerto_);
    return Leer(cliente.Get(("/api/" + ruta).c_str(), Cabeceras(token)));
}

Contestacion ServicioDePrueba::Post(const std::string& ruta, const Campos& campos, const std::string& token) const {
    return PostCrudo(ruta, Codificar(campos), "application/x-www-form-urlencoded", token);
}

// Writes the request by hand because it must leave from the address `origen`. Content-Length
// counts the bytes of the encoded body, and "Connection: close" asks the server to end the
// connection after its answer.
Contestacion ServicioDePrueba::PostDesde(const std::string& origen, const std::string& ruta, const Campos& campos,
                                         const std::string& token) const {
    const std::string cuerpo = Codificar(campos);
    std::string solicitud = "POST /api/" + ruta + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" +
                            "Accept: application/json\r\n" +
                            "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                            std::to_string(cuerpo.size()) + "\r\n";
    if (!token.empty()) solicitud += "Authorization: Bearer " + token + "\r\n";
    const std::string respuesta = ClienteCrudo::Pedir(puerto_, origen, solicitud + "\r\n" + cuerpo);
    Contestacion c;
    c.codigo = CodigoDe(respuesta);
    c.cuerpo = nlohmann::json::parse(CuerpoDe(respuesta), nullptr, false);
    return c;
}

Contestacion ServicioDePrueba::PostCrudo(const std::string& ruta, const std::string& cuerpo, const std::string& tipo,
                                         const std::string& token) const {
    httplib::Client cliente("127.0.0.1", puerto_);
    return Leer(cliente.Post(("/api/" + ruta).c_str(), Cabeceras(token), cuerpo, tipo.c_str()));
}

// Takes the path as it is, without the "/api/" prefix or a token, and returns the raw result,
// which is empty when the request fails.
httplib::Result ServicioDePrueba::Descargar(const std::string& camino) const {
    httplib::Client cliente("127.0.0.1", puerto_);
    return cliente.Get(camino.c_str());
}

std::vector<std::filesystem::path> ServicioDePrueba::Correos() const {
    // Either instance may have taken a queued message: both must have handed theirs over.
    for (auto* instancia : {&servicio_, &gemelo_}) {
        if (*instancia) (*instancia)->EsperarCorreos();
    }
    std::vector<std::filesystem::path> archivos;
    const auto buzon = carpeta_ / "outbox";
    if (!std::filesystem::exists(buzon)) return archivos;
    for (const auto& entrada : std::filesystem::directory_iterator(buzon)) {
        if (entrada.path().extension() == ".eml" && entrada.path().filename().string().front() != '.') {
            archivos.push_back(entrada.path());
        }
    }
    // Directory order is unspecified; sorting by name is what lets UltimoCorreo take the last
    // match as the latest.
    std::sort(archivos.begin(), archivos.end());
    return archivos;
}

std::string ServicioDePrueba::UltimoCorreo(const std::string& email) const {
    const auto archivos = Correos();
    for (auto it = archivos.rbegin(); it != archivos.rend(); ++it) {
        const std::string texto = Leer(*it);
        // Matches the whole header line, so an address that is only the ending or beginning of
        // another does not count.
        if (texto.find("\r\nTo: " + email + "\r\n") != std::string::npos) return texto;
    }
    return "";
}

std::size_t ServicioDePrueba::CorreosPara(const std::string& email) const {
    std::size_t cuenta = 0;
    for (const auto& archivo : Correos()) {
        if (Leer(archivo).find("\r\nTo: " + email + "\r\n") != std::string::npos) ++cuenta;
    }
    return cuenta;
}

// Looks only after the blank line that ends the headers, where other numbers may appear. The word
// boundaries demand exactly six digits: "123456." gives 123456, while "1234567" gives nothing.
// Returns "" when there is no message or no code.
std::string ServicioDePrueba::UltimoCodigo(const std::string& email) const {
    const std::string texto = UltimoCorreo(email);
    const auto cuerpo = texto.find("\r\n\r\n");
    if (cuerpo == std::string::npos) return "";
    std::smatch codigo;
    // The matches point into this string, so it must be a named variable that lives until the code
    // is returned.
    const std::string resto = texto.substr(cuerpo);
    if (!std::regex_search(resto, codigo, std::regex(R"(\b(\d{6})\b)"))) return "";
    return codigo[1];
}

// Takes the first country, then its first department, then that one's first municipality, so the
// three ids agree with each other. An empty list makes `at(0)` throw.
Campos ServicioDePrueba::LugarValido() const {
    const auto paises = Get("paises").cuerpo["opciones"];
    const std::string pais = paises.at(0)["id"];
    const std::string departamento = Get("departamentos?id_pais=" + pais).cuerpo["opciones"].at(0)["id"];
    const std::string municipio = Get("municipios?id_departamento=" + departamento).cuerpo["opciones"].at(0)["id"];
    return {{"id_pais", pais}, {"id_departamento", departamento}, {"id_municipio", municipio}};
}

// Registers, then verifies with the code from the mail; UltimoCodigo waits for queued messages
// through Correos, so no pause is needed in between. A failed step is reported but does not stop
// the rest, and the token is "" when the answer has none.
std::string ServicioDePrueba::NuevoVisitante(const std::string& nombre, const std::string& email,
                                             const std::string& contrasena) {
    Campos campos{{"Nombre", nombre}, {"Email", email}, {"Contrasena", contrasena}};
    for (auto& lugar : LugarValido()) campos.push_back(lugar);
    const Contestacion registro = Post("registro", campos);
    EXPECT_EQ(registro.Status(), "OK") << registro.Mensaje();
    const Contestacion verificacion = Post("registro/verificar", {{"Email", email}, {"codigo", UltimoCodigo(email)}});
    EXPECT_EQ(verificacion.Status(), "OK") << verificacion.Mensaje();
    return verificacion.cuerpo.value("token", "");
}

std::string ServicioDePrueba::SesionAdmin() {
    const Contestacion login = Post("login", {{"Email", kCorreoAdmin}, {"Contrasena", kContrasenaAdmin}});
    EXPECT_EQ(login.Status(), "OK") << login.Mensaje();
    return login.cuerpo.value("token", "");
}

// Returns a copy made under the lock, so the caller can walk it while the service keeps logging.
std::vector<std::string> ServicioDePrueba::Registro() const {
    std::lock_guard<std::mutex> bloqueo(mutexRegistro_);
    return registro_;
}

// Builds the same fields NuevoVisitante sends but posts nothing, so a test can alter them first.
// It needs the service running, since LugarValido asks it for the places.
Campos ServicioDePrueba::Alta(const std::string& nombre, const std::string& email, const std::string& clave) const {
    Campos campos{{"Nombre", nombre}, {"Email", email}, {"Contrasena", clave}};
    for (auto& l : LugarValido()) campos.push_back(l);
    return campos;
}

}  // namespace prueba
