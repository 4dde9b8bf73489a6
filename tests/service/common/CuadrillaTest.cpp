// A pool's workers keep their Puesto while work is queued and rest it only once the queue is
// empty; each worker's Puesto lives on that worker's thread.
#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "service/src/common/Cuadrilla.h"

using servicio::Cuadrilla;
using servicio::Puesto;

namespace {

// What the pool did, in order, and on which threads.
struct Diario {
    std::mutex mutex;
    std::vector<std::string> sucesos;
    std::vector<std::thread::id> hilos;

    void Anotar(std::string suceso) {
        std::lock_guard<std::mutex> bloqueo(mutex);
        sucesos.push_back(std::move(suceso));
        hilos.push_back(std::this_thread::get_id());
    }
};

class PuestoAnotado final : public Puesto {
public:
    explicit PuestoAnotado(Diario& diario) : diario_(diario) { diario_.Anotar("abre"); }
    ~PuestoAnotado() override { diario_.Anotar("cierra"); }
    void Descansar() override { diario_.Anotar("descansa"); }

private:
    Diario& diario_;
};

TEST(Cuadrilla, ElPuestoDescansaSoloCuandoNoQuedaTrabajo) {
    Diario diario;
    std::promise<void> soltar;
    {
        Cuadrilla cuadrilla(1, 8, 0, [&] { return std::make_unique<PuestoAnotado>(diario); });
        std::shared_future<void> suelto = soltar.get_future().share();
        ASSERT_TRUE(cuadrilla.Encargar(Cuadrilla::Tarea([&, suelto] {
            suelto.wait();
            diario.Anotar("tarea");
        })));
        for (int i = 0; i < 2; ++i) ASSERT_TRUE(cuadrilla.Encargar(Cuadrilla::Tarea([&] { diario.Anotar("tarea"); })));
        soltar.set_value();
        cuadrilla.Esperar();
        // Once more after a rest: the worker takes its Puesto up again.
        ASSERT_TRUE(cuadrilla.Encargar(Cuadrilla::Tarea([&] { diario.Anotar("tarea"); })));
    }
    // Whether the worker found the queue empty once before the first task depends on timing.
    std::vector<std::string> sucesos = diario.sucesos;
    if (sucesos.size() > 1 && sucesos[1] == "descansa") sucesos.erase(sucesos.begin() + 1);
    const std::vector<std::string> esperados = {"abre",     "tarea", "tarea",    "tarea",
                                                "descansa", "tarea", "descansa", "cierra"};
    // The last task may be queued before the worker rests from the first three.
    const std::vector<std::string> juntos = {"abre", "tarea", "tarea", "tarea", "tarea", "descansa", "cierra"};
    EXPECT_TRUE(sucesos == esperados || sucesos == juntos) << ::testing::PrintToString(sucesos);
    for (const std::thread::id hilo : diario.hilos) {
        EXPECT_EQ(hilo, diario.hilos.front());
        EXPECT_NE(hilo, std::this_thread::get_id());
    }
}

}  // namespace
