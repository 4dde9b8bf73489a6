#pragma once

#include <functional>
#include <string>
#include <vector>

#include "EscenaDePrueba.h"
#include "ServicioDePrueba.h"
#include "app/api/ApiTelvarion.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/ScopedTransport.h"
#include "engine/ui/Dropdown.h"
#include "tests/support/PasosHasta.h"

// A screen on its scene file, driven through input events as in the component tests, but over
// the real web transport and against a real reference service on a loopback port.
class RecorridoCuentas : public EscenaDePrueba {
protected:
    // The scenes a journey leaves for are empty; a journey that starts on the login screen keeps
    // its scene file.
    explicit RecorridoCuentas(const std::vector<std::string>& vacias = {ApiTelvarion::EscenaInicioSesion,
                                                                        ApiTelvarion::EscenaMenu,
                                                                        ApiTelvarion::EscenaAdministrador}) {
        RegistrarEscenasVacias(vacias);
        EXPECT_TRUE(ApiTelvarion::ConfigurarServidor(servicio.Origen()));
    }
    ~RecorridoCuentas() override { ApiTelvarion::ConfigurarServidor(ApiTelvarion::ServidorLocal); }

    // Steps frames until `listo` holds (prueba::PasosHasta); the second fails the test, naming
    // `que`, when it never does.
    bool Hasta(const std::function<bool()>& listo) {
        return prueba::PasosHasta([this] { Paso(); }, listo);
    }
    void Hasta(const std::function<bool()>& listo, const std::string& que) {
        ASSERT_TRUE(Hasta(listo)) << "no llegó: " << que;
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
