#pragma once

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <libpq-fe.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace prueba {

// A throwaway PostgreSQL server: a cluster made by initdb in a fresh folder under /tmp,
// listening only on a Unix socket inside that folder (no TCP port, so nothing collides with
// other servers on the machine). initdb and the server refuse to run as root, so under root
// they run as `nobody`. The server is this process's child and is told to quit when the
// process dies, so a test that crashes leaves no server behind. Stopped, and its folder
// removed, on destruction.
class PostgresDePrueba {
public:
    // The folder of initdb, postgres and pg_ctl, nullopt when the server is not installed.
    static std::optional<std::filesystem::path> Programas() {
        const std::filesystem::path raiz = "/usr/lib/postgresql";
        std::optional<std::filesystem::path> elegida;
        if (!std::filesystem::is_directory(raiz)) return elegida;
        for (const auto& version : std::filesystem::directory_iterator(raiz)) {
            const auto bin = version.path() / "bin";
            if (std::filesystem::exists(bin / "initdb") && std::filesystem::exists(bin / "postgres") &&
                (!elegida || bin > *elegida)) {
                elegida = bin;
            }
        }
        return elegida;
    }

    explicit PostgresDePrueba(const std::filesystem::path& programas) : programas_(programas) {
        char plantilla[] = "/tmp/telvarion-pg-XXXXXX";
        if (!::mkdtemp(plantilla)) throw std::runtime_error("No se pudo crear la carpeta de PostgreSQL de prueba.");
        carpeta_ = plantilla;
        if (::geteuid() == 0) {
            const passwd* nadie = ::getpwnam("nobody");
            if (!nadie || ::chown(carpeta_.c_str(), nadie->pw_uid, nadie->pw_gid) != 0) {
                throw std::runtime_error("No se pudo entregar la carpeta de PostgreSQL de prueba a nobody.");
            }
        }
        Correr({(programas_ / "initdb").string(), "-D", Datos(), "-A", "trust", "-U", "postgres", "--no-sync",
                "-E", "UTF8", "--locale=C"});
        Arrancar();
    }

    ~PostgresDePrueba() {
        Terminar(SIGQUIT);
        std::filesystem::remove_all(carpeta_);
    }

    PostgresDePrueba(const PostgresDePrueba&) = delete;
    PostgresDePrueba& operator=(const PostgresDePrueba&) = delete;

    // A libpq URI of the cluster's own database.
    std::string Uri() const { return "postgresql:///postgres?host=" + carpeta_.string() + "&user=postgres"; }

    // The server dies at once, as a crash would leave it (kill -9 of the postmaster).
    void Matar() { Terminar(SIGKILL); }

    // Starts the server (again, over the same data: after Matar it recovers from its log) and
    // returns once it accepts connections.
    void Arrancar() {
        for (int intento = 0;; ++intento) {
            pid_ = Lanzar({(programas_ / "postgres").string(), "-D", Datos(), "-k", carpeta_.string(), "-c",
                           "listen_addresses=", "-c", "max_connections=200"},
                          carpeta_ / "registro.txt");
            for (int i = 0; i < 600; ++i) {
                if (PQping(Uri().c_str()) == PQPING_OK) return;
                if (::waitpid(pid_, nullptr, WNOHANG) == pid_) break;
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            Terminar(SIGKILL);
            // Backends of a killed server may still hold its shared memory for a moment.
            if (intento >= 20) throw std::runtime_error("PostgreSQL no arrancó (ver " + Datos() + "/../registro.txt)");
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        }
    }

private:
    std::string Datos() const { return (carpeta_ / "datos").string(); }

    void Terminar(int senal) noexcept {
        if (pid_ <= 0) return;
        ::kill(pid_, senal);
        ::waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }

    // Runs a program and waits for it; throws if it fails.
    void Correr(const std::vector<std::string>& argumentos) const {
        const pid_t hijo = Lanzar(argumentos, carpeta_ / "programas.txt");
        int estado = 0;
        if (::waitpid(hijo, &estado, 0) != hijo || !WIFEXITED(estado) || WEXITSTATUS(estado) != 0) {
            throw std::runtime_error("Falló " + argumentos.front() + " (ver " + (carpeta_ / "programas.txt").string() + ")");
        }
    }

    // Starts a program with its output appended to `salida`, as nobody when this process is
    // root, and quitting (SIGQUIT: PostgreSQL's immediate stop) if this process dies first.
    pid_t Lanzar(std::vector<std::string> argumentos, const std::filesystem::path& salida) const {
        std::vector<std::string> prefijo{"/usr/bin/setpriv", "--pdeathsig", "QUIT"};
        if (::geteuid() == 0) prefijo.insert(prefijo.end(), {"--reuid=nobody", "--regid=nogroup", "--clear-groups"});
        prefijo.push_back("--");
        argumentos.insert(argumentos.begin(), prefijo.begin(), prefijo.end());
        std::vector<char*> argv;
        for (auto& a : argumentos) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t acciones;
        posix_spawn_file_actions_init(&acciones);
        posix_spawn_file_actions_addopen(&acciones, 1, salida.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        posix_spawn_file_actions_adddup2(&acciones, 1, 2);
        posix_spawn_file_actions_addchdir_np(&acciones, carpeta_.c_str());
        pid_t hijo = 0;
        const int error = ::posix_spawn(&hijo, argv[0], &acciones, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&acciones);
        if (error != 0) throw std::runtime_error("No se pudo ejecutar " + argumentos.front());
        return hijo;
    }

    std::filesystem::path programas_;
    std::filesystem::path carpeta_;
    pid_t pid_ = 0;  // the server, while it runs
};

}  // namespace prueba
