#pragma once

#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sodium.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "ClienteCrudo.h"

extern char** environ;

namespace prueba {

// nginx in front of instances of the service on loopback, as scripts/cluster.sh sets it up:
// it replaces X-Forwarded-For with the address it saw, limits each client's connections and
// takes turns between the instances. Its files live in a fresh folder under /tmp; under root
// its workers run as nobody. Stopped on destruction, or when the test dies.
class NginxDePrueba {
public:
    static bool Instalado() { return std::system("command -v nginx >/dev/null 2>&1") == 0; }

    NginxDePrueba() {
        char plantilla[] = "/tmp/telvarion-nginx-XXXXXX";
        if (!::mkdtemp(plantilla)) throw std::runtime_error("No se pudo crear la carpeta de nginx de prueba.");
        carpeta_ = plantilla;
        if (::geteuid() == 0) {
            const passwd* nadie = ::getpwnam("nobody");
            if (!nadie || ::chown(carpeta_.c_str(), nadie->pw_uid, nadie->pw_gid) != 0) {
                throw std::runtime_error("No se pudo entregar la carpeta de nginx de prueba a nobody.");
            }
        }
    }

    ~NginxDePrueba() {
        Parar();
        std::filesystem::remove_all(carpeta_);
    }

    NginxDePrueba(const NginxDePrueba&) = delete;
    NginxDePrueba& operator=(const NginxDePrueba&) = delete;

    // (Re)starts nginx in front of the instances on `puertos`; its own port stays the same
    // across restarts once chosen (nginx cannot pick a free one: random ones are tried).
    void Arrancar(const std::vector<int>& puertos) {
        Parar();
        for (int intento = 0; intento < 30; ++intento) {
            if (puerto_ == 0 || intento > 0) puerto_ = 20000 + static_cast<int>(randombytes_uniform(40000));
            Escribir(puertos);
            if (Lanzar()) return;
        }
        throw std::runtime_error("nginx no arrancó; ver " + (carpeta_ / "error.log").string());
    }

    int Puerto() const { return puerto_; }

private:
    void Escribir(const std::vector<int>& puertos) const {
        std::ofstream conf(carpeta_ / "nginx.conf");
        const std::string c = carpeta_.string();
        conf << "daemon off;\nworker_processes 1;\n" << (::geteuid() == 0 ? "user nobody nogroup;\n" : "")
             << "pid " << c << "/nginx.pid;\nerror_log " << c << "/error.log warn;\n"
             << "events { worker_connections 1024; }\nhttp {\n  access_log off;\n"
             << "  client_body_temp_path " << c << "/cuerpos;\n  proxy_temp_path " << c << "/proxy;\n"
             << "  fastcgi_temp_path " << c << "/fastcgi;\n  uwsgi_temp_path " << c << "/uwsgi;\n"
             << "  scgi_temp_path " << c << "/scgi;\n  client_max_body_size 16m;\n"
             << "  limit_conn_zone $binary_remote_addr zone=porcliente:1m;\n  upstream telvarion {\n";
        for (int p : puertos) conf << "    server 127.0.0.1:" << p << ";\n";
        conf << "  }\n  server {\n    listen 127.0.0.1:" << puerto_ << ";\n    limit_conn porcliente 32;\n"
             << "    location / {\n      proxy_pass http://telvarion;\n      proxy_http_version 1.1;\n"
             << "      proxy_set_header Connection \"\";\n      proxy_set_header Host $host;\n"
             << "      proxy_set_header X-Forwarded-For $remote_addr;\n"
             << "      proxy_next_upstream error timeout;\n    }\n  }\n}\n";
    }

    // Starts nginx and waits until its port answers; false when it exited (port taken).
    bool Lanzar() {
        std::filesystem::remove(carpeta_ / "nginx.pid");
        std::vector<std::string> argumentos{"/usr/bin/setpriv", "--pdeathsig", "QUIT", "--", "nginx", "-c",
                                            (carpeta_ / "nginx.conf").string(), "-p", carpeta_.string()};
        std::vector<char*> argv;
        for (auto& a : argumentos) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t acciones;
        posix_spawn_file_actions_init(&acciones);
        const std::string salida = (carpeta_ / "salida.txt").string();
        posix_spawn_file_actions_addopen(&acciones, 1, salida.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        posix_spawn_file_actions_adddup2(&acciones, 1, 2);
        const int error = ::posix_spawnp(&pid_, argv[0], &acciones, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&acciones);
        if (error != 0) throw std::runtime_error("No se pudo ejecutar nginx.");
        for (int i = 0; i < 100; ++i) {
            if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = 0;
                return false;
            }
            // The pid file appears once the port is nginx's.
            if (std::filesystem::exists(carpeta_ / "nginx.pid") && ClienteCrudo(puerto_, "127.0.0.1").Conectado()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    void Parar() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGQUIT);
        ::waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }

    std::filesystem::path carpeta_;
    pid_t pid_ = 0;
    int puerto_ = 0;
};

}  // namespace prueba
