/*
 * Launches the program under test and exchanges one line of JSON at a time with it over two pipes.
 * Orden and Exigir both end in Linea, which writes the line and has LeerLinea collect the answer,
 * so orders and answers stay paired. Terminar closes the input before it waits and keeps the exit
 * status, which can be collected from the system only once. Ejecutar shares the launching and
 * waiting helpers but uses no pipes.
 */
#include "tests/e2e/desktop/ProgramaEnMarcha.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

extern char** environ;

namespace {

using Reloj = std::chrono::steady_clock;

Reloj::time_point Limite(double segundos) {
    // Fractions survive the conversion: 0.5 becomes 500 ms in the clock's own integer unit.
    return Reloj::now() + std::chrono::duration_cast<Reloj::duration>(std::chrono::duration<double>(segundos));
}

// `entrada` and `salida` become the child's standard input and output; a negative one means
// /dev/null. The caller still owns both descriptors. Returns -1 when the launch fails.
pid_t Lanzar(const std::vector<std::string>& argumentos, const std::filesystem::path& registro,
             const std::map<std::string, std::string>& extra, int entrada, int salida) {
    std::vector<std::string> textos{TELVARION_PROGRAMA};
    textos.insert(textos.end(), argumentos.begin(), argumentos.end());
    std::vector<char*> argv;
    for (std::string& t : textos) argv.push_back(t.data());
    argv.push_back(nullptr);

    std::vector<std::string> variables;
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        // Inherited variables that `extra` also names are left out, so each of those appears once
        // and with the value from `extra`: an inherited DISPLAY=:0 gives way to DISPLAY=:124.
        if (!extra.contains(v.substr(0, v.find('=')))) variables.push_back(v);
    }
    for (const auto& [nombre, valor] : extra) variables.push_back(nombre + "=" + valor);
    std::vector<char*> envp;
    for (std::string& v : variables) envp.push_back(v.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    // dup2 leaves the copy without the close-on-exec flag, so the child keeps this end while the
    // original pipe descriptors close on exec.
    if (entrada >= 0) posix_spawn_file_actions_adddup2(&acciones, entrada, STDIN_FILENO);
    else posix_spawn_file_actions_addopen(&acciones, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (salida >= 0) posix_spawn_file_actions_adddup2(&acciones, salida, STDOUT_FILENO);
    else posix_spawn_file_actions_addopen(&acciones, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    // Opened for appending: two runs given the same `registro` follow one another in it.
    posix_spawn_file_actions_addopen(&acciones, STDERR_FILENO, registro.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &acciones, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&acciones);
    return pid;
}

// Returns the exit status, or 128 plus the signal number when a signal ended the process: SIGSEGV,
// 11 on Linux, gives 139. -1 means that waiting failed or the time ran out.
int Esperar(pid_t pid, double segundos) {
    const auto limite = Limite(segundos);
    int estado = 0;
    while (Reloj::now() < limite) {
        const pid_t r = waitpid(pid, &estado, WNOHANG);
        if (r == pid) return WIFEXITED(estado) ? WEXITSTATUS(estado) : 128 + WTERMSIG(estado);
        if (r < 0) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // SIGKILL cannot be caught or ignored, so the blocking waitpid that follows gets its answer
    // and reaps the child.
    kill(pid, SIGKILL);
    waitpid(pid, &estado, 0);
    return -1;
}

} // namespace

ProgramaEnMarcha::ProgramaEnMarcha(const std::vector<std::string>& argumentos, const std::filesystem::path& registro,
                                   const std::map<std::string, std::string>& entorno) {
    int haciaElPrograma[2];
    int desdeElPrograma[2];
    // Without O_CLOEXEC the child would inherit the writing end of its own input, and closing
    // `entrada_` here would never reach it as end of file.
    if (pipe2(haciaElPrograma, O_CLOEXEC) != 0 || pipe2(desdeElPrograma, O_CLOEXEC) != 0) return;
    std::vector<std::string> todos{"--script", "-"};
    todos.insert(todos.end(), argumentos.begin(), argumentos.end());
    pid_ = Lanzar(todos, registro, entorno, haciaElPrograma[0], desdeElPrograma[1]);
    // The child's ends are closed on this side, so a program that exits makes read return 0 at
    // once instead of leaving LeerLinea to its timeout.
    close(haciaElPrograma[0]);
    close(desdeElPrograma[1]);
    entrada_ = haciaElPrograma[1];
    salida_ = desdeElPrograma[0];
    // Writing to a program that has ended then fails in write, which Linea reports as an answer,
    // instead of killing the test process. The setting covers the whole process.
    signal(SIGPIPE, SIG_IGN);
}

ProgramaEnMarcha::~ProgramaEnMarcha() {
    // -2 marks a status that has not been collected yet.
    if (pid_ > 0 && estado_ == -2) Terminar(10);
    if (salida_ >= 0) close(salida_);
}

std::string ProgramaEnMarcha::LeerLinea(double segundos) {
    const auto limite = Limite(segundos);
    while (true) {
        // One read may bring more than a line: from "a\nb" this returns "a" and "b" waits in
        // `pendiente_` for the rest of its line.
        if (const size_t fin = pendiente_.find('\n'); fin != std::string::npos) {
            std::string linea = pendiente_.substr(0, fin);
            pendiente_.erase(0, fin + 1);
            return linea;
        }
        const auto resta = std::chrono::duration_cast<std::chrono::milliseconds>(limite - Reloj::now()).count();
        if (resta <= 0 || salida_ < 0) return "";
        pollfd espera{salida_, POLLIN, 0};
        // A timeout or an interrupted poll goes back to the top, where the time left is computed
        // again, so the total stays within `segundos`.
        if (poll(&espera, 1, static_cast<int>(resta)) <= 0) continue;
        char bloque[65536];
        const ssize_t leidos = read(salida_, bloque, sizeof bloque);
        if (leidos <= 0) return "";
        pendiente_.append(bloque, static_cast<size_t>(leidos));
    }
}

ProgramaEnMarcha::Json ProgramaEnMarcha::Linea(const std::string& linea, double segundos) {
    const std::string conFin = linea + "\n";
    // A partial write counts as a failure too. Every failure here takes the shape of a refused
    // order, so callers need only look at "ok".
    if (entrada_ < 0 || write(entrada_, conFin.data(), conFin.size()) != static_cast<ssize_t>(conFin.size()))
        return {{"ok", false}, {"error", "el programa no acepta órdenes"}};
    const std::string respuesta = LeerLinea(segundos);
    if (respuesta.empty()) return {{"ok", false}, {"error", "sin respuesta a " + linea}};
    Json j = Json::parse(respuesta, nullptr, false);
    if (j.is_discarded()) return {{"ok", false}, {"error", "respuesta que no es JSON: " + respuesta}};
    return j;
}

ProgramaEnMarcha::Json ProgramaEnMarcha::Orden(const Json& orden, double segundos) {
    return Linea(orden.dump(), segundos);
}

int ProgramaEnMarcha::Terminar(double segundos) {
    if (entrada_ >= 0) close(entrada_);
    // With -1 a later Linea is refused and a second Terminar does not close the descriptor again.
    entrada_ = -1;
    if (estado_ == -2) estado_ = pid_ > 0 ? Esperar(pid_, segundos) : -1;
    return estado_;
}

int ProgramaEnMarcha::Ejecutar(const std::vector<std::string>& argumentos, const std::filesystem::path& registro,
                               double segundos) {
    const pid_t pid = Lanzar(argumentos, registro, {}, -1, -1);
    return pid > 0 ? Esperar(pid, segundos) : -1;
}

ProgramaEnMarcha::Json ProgramaEnMarcha::Exigir(const Json& orden) {
    if (::testing::Test::HasFailure()) return Json::object();
    Json r = Orden(orden);
    // An answer without "ok" counts as a failure. The check does not leave the test; the
    // HasFailure above is what turns the following orders into no-ops.
    EXPECT_TRUE(r.value("ok", false)) << orden.dump() << " -> " << r.dump();
    return r;
}

std::vector<std::string> ProgramaEnMarcha::SinVentana(const std::string& origen, const std::filesystem::path& carpeta,
                                                      const std::string& perfil) {
    return {"--headless", "--server", origen,
            "--data", (carpeta / "datos").string(), "--screenshots", (carpeta / "capturas").string(),
            "--speech", (carpeta / "voz").string(), "--profile", perfil};
}

std::filesystem::path ProgramaEnMarcha::CarpetaDeLaPrueba() {
    // gtest knows the current test only while one runs, fixture constructor included. The folder
    // carries the test's name without its suite, so names must differ between suites. Emptying it
    // keeps an earlier run's files out of the counts.
    const std::filesystem::path carpeta = std::filesystem::path(TELVARION_TEST_OUTPUT_DIR) / "desktop" /
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(carpeta);
    std::filesystem::create_directories(carpeta);
    return carpeta;
}
