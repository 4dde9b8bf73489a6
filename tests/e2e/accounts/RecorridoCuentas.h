#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "EscenaDePrueba.h"
#include "app/api/ApiTelvarion.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/ScopedTransport.h"
#include "engine/ui/Dropdown.h"
#include "tests/service/api/ServicioDePrueba.h"

// A screen on its scene file, driven through input events as in the component tests, but over
// the real web transport and against a real reference service on a loopback port.
class RecorridoCuentas : public EscenaDePrueba {
protected:
    RecorridoCuentas() {
        RegistrarEscenasVacias({ApiTelvarion::EscenaInicioSesion, ApiTelvarion::EscenaMenu,
                                ApiTelvarion::EscenaAdministrador});
        EXPECT_TRUE(ApiTelvarion::ConfigurarServidor(servicio.Origen()));
    }
    ~RecorridoCuentas() override { ApiTelvarion::ConfigurarServidor(ApiTelvarion::ServidorLocal); }

    // Steps frames until `listo` holds; a journey that waits longer than a sanitized build needs
    // is a failure, not a wait.
    void Hasta(const std::function<bool()>& listo, const std::string& que) {
        const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!listo() && std::chrono::steady_clock::now() < fin) {
            Paso();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(listo()) << "no llegó: " << que;
    }
    void HastaAviso() {
        Hasta([this] { return AvisoAbierto(); }, "el aviso");
    }
    void CerrarAviso() { Tocar("Aviso/Caja/Contenido/BotonAceptar"); }

    // Waits for the dropdown's list and taps the option named `nombre`.
    void Elegir(const std::string& dropdown, const std::string& nombre) {
        auto& lista = Componente<engine::Dropdown>(dropdown);
        int indice = -1;
        Hasta(
            [&] {
                const auto& opciones = lista.Options();
                for (size_t i = 0; i < opciones.size(); ++i)
                    if (opciones[i].text == nombre) indice = static_cast<int>(i);
                return indice > 0;
            },
            nombre + " en " + dropdown);
        Tocar(dropdown);
        Tocar("Lista desplegable/Panel/Contenido/Opcion " + std::to_string(indice));
    }
    // The first real option of the dropdown, once its list has come.
    std::string Primera(const std::string& dropdown) {
        auto& lista = Componente<engine::Dropdown>(dropdown);
        Hasta([&] { return lista.Options().size() > 1; }, "la lista de " + dropdown);
        return lista.Options().size() > 1 ? lista.Options()[1].text : "";
    }

    prueba::ServicioDePrueba servicio;
    engine::ScopedTransport<engine::CurlTransport> red;
};
