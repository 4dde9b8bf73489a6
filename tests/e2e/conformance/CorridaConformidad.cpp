#include "CorridaConformidad.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string_view>
#include <thread>

#include "LeerArchivo.h"

namespace {

using namespace std::chrono_literals;

// A loaded machine under the sanitizers; one run takes a few seconds on its own.
constexpr auto kLimite = 180s;

// Only what the tool needs: a search path, a home, the sanitizers' settings, and the password.
std::vector<std::string> Entorno(const std::filesystem::path& carpeta, const std::string& contrasenaAdmin) {
    std::vector<std::string> entorno = {"PATH=/usr/sbin:/usr/bin:/sbin:/bin", "HOME=" + carpeta.string()};
    for (const char* nombre : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"})
        if (const char* valor = std::getenv(nombre)) entorno.push_back(std::string(nombre) + "=" + valor);
    if (!contrasenaAdmin.empty()) entorno.push_back("TELVARION_CONFORMANCE_ADMIN_PASSWORD=" + contrasenaAdmin);
    return entorno;
}

constexpr const char* kPregunta = "Escribe el código de 6 números que llegó a ";

// Types an answer for every question that has appeared on standard error since the last look.
void Contestar(const std::filesystem::path& errores, int teclado, size_t& contestadas,
               const CorridaConformidad::Teclear& teclear) {
    const std::string texto = LeerArchivo(errores);
    size_t vista = 0;
    for (size_t n = 0; n <= contestadas; ++n) {
        vista = texto.find(kPregunta, vista);
        if (vista == std::string::npos) return;
        vista += std::string_view(kPregunta).size();
    }
    const size_t fin = texto.find(" (", vista);
    if (fin == std::string::npos) return;
    const std::string linea = teclear(texto.substr(vista, fin - vista)) + "\n";
    if (write(teclado, linea.data(), linea.size()) == static_cast<ssize_t>(linea.size())) ++contestadas;
}

int Esperar(pid_t pid, const std::function<void()>& mientras) {
    const auto fin = std::chrono::steady_clock::now() + kLimite;
    int estado = 0;
    while (waitpid(pid, &estado, WNOHANG) == 0) {
        if (mientras) mientras();
        if (std::chrono::steady_clock::now() > fin) {
            kill(pid, SIGKILL);
            waitpid(pid, &estado, 0);
            return -1;
        }
        std::this_thread::sleep_for(20ms);
    }
    return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
}

}  // namespace

std::vector<std::string> CorridaConformidad::Con(const std::string& veredicto) const {
    std::vector<std::string> ids;
    if (!informe.is_object()) return ids;
    for (const auto& r : informe["resultados"])
        if (r["veredicto"] == veredicto) ids.push_back(r["id"]);
    return ids;
}

nlohmann::json CorridaConformidad::Resultado(const std::string& id) const {
    if (informe.is_object())
        for (const auto& r : informe["resultados"])
            if (r["id"] == id) return r;
    return nullptr;
}

CorridaConformidad CorridaConformidad::Ejecutar(const std::filesystem::path& carpeta,
                                                const std::vector<std::string>& argumentos,
                                                const std::string& contrasenaAdmin,
                                                const std::vector<std::string>& entornoExtra, const Teclear& teclear) {
    CorridaConformidad c;
    c.carpeta = carpeta;
    std::filesystem::create_directories(carpeta / "salida");
    const auto salida = carpeta / "salida" / "stdout.txt";
    const auto errores = carpeta / "salida" / "stderr.txt";
    int teclado[2] = {-1, -1};
    if (pipe(teclado) != 0) return c;

    std::vector<std::string> textos = {TELVARION_CONFORMIDAD};
    textos.insert(textos.end(), argumentos.begin(), argumentos.end());
    std::vector<char*> argv;
    for (auto& t : textos) argv.push_back(t.data());
    argv.push_back(nullptr);
    std::vector<std::string> entorno = Entorno(carpeta, contrasenaAdmin);
    entorno.insert(entorno.end(), entornoExtra.begin(), entornoExtra.end());
    std::vector<char*> envp;
    for (auto& e : entorno) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_adddup2(&acciones, teclado[0], STDIN_FILENO);
    posix_spawn_file_actions_addclose(&acciones, teclado[1]);
    posix_spawn_file_actions_addopen(&acciones, STDOUT_FILENO, salida.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&acciones, STDERR_FILENO, errores.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addchdir_np(&acciones, carpeta.c_str());
    pid_t pid = -1;
    const int error = posix_spawn(&pid, argv[0], &acciones, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&acciones);
    close(teclado[0]);
    if (error != 0) {
        close(teclado[1]);
        return c;
    }
    size_t contestadas = 0;
    c.salida = Esperar(pid, teclear ? std::function<void()>([&] { Contestar(errores, teclado[1], contestadas, teclear); })
                                    : std::function<void()>());
    close(teclado[1]);
    c.texto = LeerArchivo(salida);
    c.errores = LeerArchivo(errores);
    const auto informe = carpeta / "informe.json";
    if (std::filesystem::exists(informe)) c.informe = nlohmann::json::parse(LeerArchivo(informe), nullptr, false);
    return c;
}
