#include "ServicioDefectuoso.h"

#include <chrono>

ServicioDefectuoso::ServicioDefectuoso(int puertoReal, Defecto defecto)
    : puertoReal_(puertoReal), defecto_(std::move(defecto)) {
    auto manejar = [this](const httplib::Request& p, httplib::Response& r) { Reenviar(p, r); };
    servidor_.Get(".*", manejar);
    servidor_.Post(".*", manejar);
    puerto_ = servidor_.bind_to_any_port("127.0.0.1");
    hilo_ = std::thread([this] { servidor_.listen_after_bind(); });
    while (!servidor_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

ServicioDefectuoso::~ServicioDefectuoso() {
    servidor_.stop();
    hilo_.join();
}

void ServicioDefectuoso::Reenviar(const httplib::Request& peticion, httplib::Response& respuesta) const {
    httplib::Client cliente("127.0.0.1", puertoReal_);
    httplib::Headers cabeceras;
    for (const char* nombre : {"Accept", "Authorization"})
        if (peticion.has_header(nombre)) cabeceras.emplace(nombre, peticion.get_header_value(nombre));
    // The raw target, so "%20" reaches the real service as the client sent it.
    const auto real = peticion.method == "POST"
                          ? cliente.Post(peticion.target.c_str(), cabeceras, peticion.body,
                                         peticion.get_header_value("Content-Type").c_str())
                          : cliente.Get(peticion.target.c_str(), cabeceras);
    Respuesta r;
    if (real) r = {real->status, real->body, real->get_header_value("Content-Type")};
    else r = {502, R"({"status":"ERROR","message":"El servicio real no respondió."})", "application/json"};
    if (defecto_) defecto_(peticion, r);
    respuesta.status = r.codigo;
    respuesta.set_content(r.cuerpo, r.tipo.c_str());
}
