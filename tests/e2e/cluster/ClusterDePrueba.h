/*
 * Runs the service cluster for one test and gives that test its ports, process ids, logs and
 * mailed codes. The constructor spawns the script, then waits for the file origen in a fresh state
 * folder and takes the front port from it. The accessors read the script's other files in that
 * folder at each call, so they follow what was last written there. Pedir sends each request on its
 * own connection. The destructor waits for the script to end before it deletes the folder.
 */
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "ClienteCrudo.h"
#include "PostgresDePrueba.h"

// POSIX leaves this declaration to the program; posix_spawn needs it to hand the child this
// process's environment, admin password included.
extern char** environ;

namespace prueba {

// scripts/cluster.sh run as a child with `instancias` instances, on the test build's service
// program; stopped (and all its parts with it) on destruction, or when the test dies. Requests are raw HTTP from any
// loopback source address, to nginx or to one instance.
class ClusterDePrueba {
public:
    static constexpr const char* kContrasenaAdmin = "Parque#2026";

    // Status gives "" for a body that is not a JSON object, so a failed request compares unequal
    // to "OK".
    struct Contestacion {
        int codigo = 0;  // 0: no answer
        nlohmann::json cuerpo;
        std::string Status() const { return cuerpo.is_object() ? cuerpo.value("status", "") : ""; }
    };

    // Why the cluster cannot run here, nullopt when it can.
    static std::optional<std::string> Falta() {
        if (!PostgresDePrueba::Programas()) return "no está el servidor PostgreSQL (/usr/lib/postgresql/*/bin)";
        if (std::system("command -v nginx >/dev/null 2>&1") != 0) return "no está nginx";
        return std::nullopt;
    }

    explicit ClusterDePrueba(int instancias) {
        // An array, not a pointer to a literal, because mkdtemp writes the final name over the
        // X's.
        char plantilla[] = "/tmp/telvarion-cluster-prueba-XXXXXX";
        if (!::mkdtemp(plantilla)) throw std::runtime_error("No se pudo crear la carpeta del clúster.");
        estado_ = plantilla;
        // setpriv asks the kernel to send TERM to the script if its parent dies without running
        // the destructor. It then becomes bash by exec, so guion_ is the script's own pid.
        std::vector<std::string> argumentos{"/usr/bin/setpriv", "--pdeathsig", "TERM", "--", "/bin/bash",
                                            TELVARION_CLUSTER_SCRIPT, "--instances",
                                            std::to_string(instancias), "--service", TELVARION_SERVICE_PROGRAM,
                                            "--state", estado_.string()};
        // These pointers lead into argumentos, which must stay unchanged until the spawn.
        std::vector<char*> argv;
        for (auto& a : argumentos) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::setenv("TELVARION_ADMIN_PASSWORD", kContrasenaAdmin, 1);
        posix_spawn_file_actions_t acciones;
        posix_spawn_file_actions_init(&acciones);
        salida_ = estado_.string() + "-salida.txt";
        // Standard output is opened first and then copied to standard error, so both end up in the
        // one file that the exception quotes.
        posix_spawn_file_actions_addopen(&acciones, 1, salida_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&acciones, 1, 2);
        if (::posix_spawn(&guion_, argv[0], &acciones, nullptr, argv.data(), environ) != 0) guion_ = 0;
        posix_spawn_file_actions_destroy(&acciones);
        // Waits up to 1200 turns of 100 ms, two minutes. A script that exits early is reaped here
        // and guion_ zeroed, since its pid may then be reused.
        for (int i = 0; i < 1200 && guion_ > 0 && !std::filesystem::exists(estado_ / "origen"); ++i) {
            if (::waitpid(guion_, nullptr, WNOHANG) == guion_) {
                guion_ = 0;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        if (!std::filesystem::exists(estado_ / "origen")) {
            throw std::runtime_error("El clúster no arrancó: " + Leer(salida_));
        }
        const std::string origen = Leer(estado_ / "origen");
        puerto_ = std::stoi(origen.substr(origen.rfind(':') + 1));
    }

    ~ClusterDePrueba() {
        if (guion_ > 0) {
            ::kill(guion_, SIGTERM);
            ::waitpid(guion_, nullptr, 0);
        }
        std::filesystem::remove(salida_);
        std::filesystem::remove_all(estado_);
    }

    // A copy would stop the same script and delete the same folder twice.
    ClusterDePrueba(const ClusterDePrueba&) = delete;
    ClusterDePrueba& operator=(const ClusterDePrueba&) = delete;

    int Puerto() const { return puerto_; }
    int PuertoInstancia(int n) const {
        return std::stoi(Leer(estado_ / "instancias" / (std::to_string(n) + ".puerto")));
    }
    pid_t PidInstancia(int n) const { return std::stoi(Leer(estado_ / "instancias" / (std::to_string(n) + ".pid"))); }
    // The first line of postmaster.pid is the server's pid; extraction stops at its end. A missing
    // file gives 0.
    pid_t PidPostgres() const {
        std::istringstream pid(Leer(estado_ / "pg" / "datos" / "postmaster.pid"));
        pid_t numero = 0;
        pid >> numero;
        return numero;
    }
    std::string Database() const {
        std::string uri = Leer(estado_ / "database");
        while (!uri.empty() && uri.back() == '\n') uri.pop_back();
        return uri;
    }

    // A form POST (or a GET when `campos` is empty and `metodo` says so) from `origen`.
    Contestacion Pedir(int puerto, const std::string& origen, const std::string& metodo, const std::string& ruta,
                       const std::vector<std::pair<std::string, std::string>>& campos = {},
                       const std::string& token = "") const {
        std::string cuerpo;
        for (const auto& [nombre, valor] : campos) {
            cuerpo += (cuerpo.empty() ? "" : "&") + Codificar(nombre) + "=" + Codificar(valor);
        }
        std::string solicitud = metodo + " /api/" + ruta + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n";
        if (!token.empty()) solicitud += "Authorization: Bearer " + token + "\r\n";
        if (metodo == "POST") {
            solicitud += "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                         std::to_string(cuerpo.size()) + "\r\n";
        }
        const std::string respuesta = ClienteCrudo::Pedir(puerto, origen, solicitud + "\r\n" + cuerpo);
        // With exceptions off, text that is not JSON becomes a discarded value instead of
        // throwing.
        return {CodigoDe(respuesta), nlohmann::json::parse(CuerpoDe(respuesta), nullptr, false)};
    }

    // The lines of the instances' logs that contain `texto`, for failure messages.
    std::string LineasDelRegistro(const std::string& texto) const {
        std::string lineas;
        for (const auto& e : std::filesystem::directory_iterator(estado_ / "instancias")) {
            if (e.path().extension() != ".log") continue;
            std::istringstream registro(Leer(e.path()));
            for (std::string linea; std::getline(registro, linea);) {
                if (linea.find(texto) != std::string::npos) lineas += linea + "\n";
            }
        }
        return lineas;
    }

    // The code of the latest message to `email` in the instances' shared outbox.
    std::string UltimoCodigo(const std::string& email) const {
        std::vector<std::filesystem::path> archivos;
        for (const auto& e : std::filesystem::directory_iterator(estado_ / "datos" / "outbox")) {
            const bool visible = e.path().filename().string().front() != '.';
            if (e.path().extension() == ".eml" && visible) archivos.push_back(e.path());
        }
        // Sorting through reverse iterators puts the greatest name first, which is the latest
        // message as long as names sort in writing order.
        std::sort(archivos.rbegin(), archivos.rend());
        for (const auto& archivo : archivos) {
            const std::string texto = Leer(archivo);
            if (texto.find("\r\nTo: " + email + "\r\n") == std::string::npos) continue;
            std::smatch codigo;
            // Searching from the blank line on keeps digits in the headers from passing as the
            // code; the word boundaries refuse runs longer than six.
            const std::string cuerpo = texto.substr(texto.find("\r\n\r\n"));
            if (std::regex_search(cuerpo, codigo, std::regex(R"(\b(\d{6})\b)"))) return codigo[1];
        }
        return "";
    }

private:
    // A file that cannot be opened reads as "".
    static std::string Leer(const std::filesystem::path& archivo) {
        std::ifstream entrada(archivo);
        std::stringstream texto;
        texto << entrada.rdbuf();
        return texto.str();
    }

    // Percent-encodes byte by byte: '#' is 0x23, so a#b becomes a%23b. The unsigned char keeps
    // UTF-8 bytes from turning into negative indexes.
    static std::string Codificar(const std::string& texto) {
        static constexpr char kHex[] = "0123456789ABCDEF";
        std::string resultado;
        for (unsigned char c : texto) {
            if (std::isalnum(c) || c == '-' || c == '_' || c == '.') {
                resultado += static_cast<char>(c);
            } else {
                resultado += '%';
                resultado += kHex[c >> 4];
                resultado += kHex[c & 0xF];
            }
        }
        return resultado;
    }

    std::filesystem::path estado_;
    std::string salida_;
    // 0 means there is no child to signal or wait for.
    pid_t guion_ = 0;
    int puerto_ = 0;
};

}  // namespace prueba
