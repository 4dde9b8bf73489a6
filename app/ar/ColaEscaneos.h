#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/api/RespuestaApi.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"

// The scans that could not be recorded for lack of a connection or by a service error, kept in
// the stored settings per account (so they survive closing the app, a restart and a logout) and
// sent again by themselves, oldest first and one at a time, while the app runs: at once after
// any request the service answered, otherwise after a pause that grows from 5 s to 5 minutes.
// Lives on a persistent object of its own, made once by Obtener().
class ColaEscaneos : public engine::Component {
public:
    static constexpr double PausaInicial = 5;
    static constexpr double PausaMaxima = 300;

    static ColaEscaneos& Obtener();

    // Keeps the scan of `idPersonaje` by the account `email`, unless it is already kept.
    void Encolar(std::string_view email, int idPersonaje);

    // The account's kept scans, oldest first; and dropping one (its marker has appeared).
    static std::vector<int> Pendientes(std::string_view email);
    static void Quitar(std::string_view email, int idPersonaje);
    static std::string Clave(std::string_view email);

    bool Enviando() const { return enviando; }
    // Engine time of the next try when nothing wakes the queue earlier.
    double ProximoIntento() const { return proximoIntento; }

protected:
    void Update() override;

private:
    enum class Resultado { Registrado, SinConexion, ErrorServicio, SesionRechazada, Rechazado };

    bool Toca() const;
    engine::Task EnviarSiguiente();
    static Resultado Clasificar(const RespuestaApi& respuesta, int codigoHttp);
    // Logs why and waits the pause, which then grows.
    void Esperar(const std::string& motivo);
    void Pausar();

    static void Guardar(std::string_view email, const std::vector<int>& ids);
    // Drops the scans whose marker is stored and returns the rest.
    static std::vector<int> SinMarca(std::string_view email);

    bool enviando = false;
    double proximoIntento = 0;
    double pausa = PausaInicial;
    // The service's answers counted when the queue last failed: a later one wakes it.
    uint64_t contestadasVistas = 0;

    static inline engine::Ref<ColaEscaneos> instancia;
};
