// Stopping the server: an answer still being worked out is delivered, and a client that comes
// meanwhile is turned away.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include "ClienteCrudo.h"
#include "service/src/common/Bitacora.h"
#include "service/src/http/ServidorHttp.h"

using prueba::ClienteCrudo;
using prueba::CodigoDe;
using namespace std::chrono_literals;

namespace {

servicio::RespuestaHttp Vacia(int codigo) { return {codigo, "application/json", "{}", {}}; }

std::unique_ptr<servicio::ServidorHttp> Arrancar(const servicio::Bitacora& bitacora,
                                                 servicio::ServidorHttp::Manejador manejador) {
    servicio::AjustesHttp ajustes;
    ajustes.puerto = 0;
    return std::make_unique<servicio::ServidorHttp>(ajustes, std::move(manejador), &Vacia, bitacora);
}

const std::string kPeticion = "GET /api/paises HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";

}  // namespace

TEST(Parada, EntregaLoPendienteYRechazaAlQueLlegaDespues) {
    const servicio::Bitacora bitacora;
    std::promise<servicio::Contestador> recibida;
    std::atomic<bool> primera = true;
    auto servidor = Arrancar(bitacora, [&](servicio::SolicitudHttp, servicio::Contestador contestar) {
        if (primera.exchange(false)) recibida.set_value(std::move(contestar));  // later ones get the fallback
    });
    const int puerto = servidor->Puerto();
    ClienteCrudo pendiente(puerto);
    pendiente.Enviar(kPeticion);
    servicio::Contestador contestar = recibida.get_future().get();

    std::thread parada([&] { servidor.reset(); });
    // Until the stop has begun a newcomer is still served (with the fallback answer); after
    // that it is turned away without one, while the pending request still waits.
    bool rechazado = false;
    for (int intento = 0; intento < 100 && !rechazado; ++intento) {
        std::this_thread::sleep_for(20ms);
        ClienteCrudo tardio(puerto);
        tardio.Enviar(kPeticion);
        rechazado = tardio.LeerHastaCierre(2s).empty();
    }
    EXPECT_TRUE(rechazado);
    contestar(Vacia(200));
    const std::string respuesta = pendiente.LeerHastaCierre(2s);
    EXPECT_EQ(CodigoDe(respuesta), 200) << respuesta;
    parada.join();
}
