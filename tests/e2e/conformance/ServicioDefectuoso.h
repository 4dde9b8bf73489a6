#pragma once

#include <httplib.h>

#include <functional>
#include <string>
#include <thread>

// A scripted faulty service: a loopback proxy in front of a real reference service that passes
// every request on untouched and lets a test rewrite the answer of the one route it breaks.
class ServicioDefectuoso {
public:
    struct Respuesta {
        int codigo = 0;
        std::string cuerpo;
        std::string tipo;
    };
    // Called on the proxy's threads with the request (its raw target in `target`) and the real
    // service's answer, which it may change.
    using Defecto = std::function<void(const httplib::Request&, Respuesta&)>;

    ServicioDefectuoso(int puertoReal, Defecto defecto);
    ~ServicioDefectuoso();
    ServicioDefectuoso(const ServicioDefectuoso&) = delete;
    ServicioDefectuoso& operator=(const ServicioDefectuoso&) = delete;

    std::string Origen() const { return "http://127.0.0.1:" + std::to_string(puerto_); }

private:
    void Reenviar(const httplib::Request& peticion, httplib::Response& respuesta) const;

    int puertoReal_;
    Defecto defecto_;
    httplib::Server servidor_;
    int puerto_ = 0;
    std::thread hilo_;
};
