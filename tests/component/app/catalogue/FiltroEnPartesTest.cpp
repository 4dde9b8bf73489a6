// A list screen's search that cannot finish within its budget: it goes on in slices over the
// frames and shows its result once complete; a newer search, or a new list, drops it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "app/catalogue/FiltroEnPartes.h"
#include "tests/support/Escenario.h"

using namespace std::chrono_literals;

namespace {

class Pantalla : public engine::Component {};

class FiltroEnPartesTest : public Escenario {
protected:
    // Every third of `cuantos` items, each taking about 10 µs to test: far beyond the budget.
    static engine::IncrementalFilter Lento(size_t cuantos) {
        return engine::IncrementalFilter(cuantos, [](size_t i) {
            const auto hasta = std::chrono::steady_clock::now() + 10us;
            while (std::chrono::steady_clock::now() < hasta) {
            }
            return i % 3 == 0;
        });
    }
    FiltroEnPartes::Mostrar Guardar(std::optional<std::vector<uint32_t>>& en) {
        return [&en](std::vector<uint32_t> r) { en = std::move(r); };
    }

    Pantalla& pantalla = engine::Object::Create("Pantalla").AddComponent<Pantalla>();
    FiltroEnPartes filtro;
};

TEST_F(FiltroEnPartesTest, AQuickSearchShowsAtOnceALongOneWhenCompleteOverSeveralFrames) {
    std::optional<std::vector<uint32_t>> rapido;
    filtro.Filtrar(pantalla, engine::IncrementalFilter(10, [](size_t i) { return i > 6; }), Guardar(rapido));
    EXPECT_EQ(rapido, (std::vector<uint32_t>{7, 8, 9}));

    std::optional<std::vector<uint32_t>> lento;
    filtro.Filtrar(pantalla, Lento(3000), Guardar(lento));
    EXPECT_FALSE(lento) << "30 ms of work is not done in one go";
    EXPECT_EQ(pantalla.RunningTaskCount(), 1u);
    int cuadros = 0;
    for (; !lento && cuadros < 200; ++cuadros) Paso();
    ASSERT_TRUE(lento);
    EXPECT_GT(cuadros, 2);
    EXPECT_EQ(lento->size(), 1000u);
    EXPECT_EQ(lento->back(), 2997u);
    EXPECT_EQ(pantalla.RunningTaskCount(), 0u);
}

TEST_F(FiltroEnPartesTest, ANewerSearchOrANewListDropsTheOneUnderWay) {
    std::optional<std::vector<uint32_t>> viejo;
    std::optional<std::vector<uint32_t>> nuevo;
    filtro.Filtrar(pantalla, Lento(3000), Guardar(viejo));
    Paso();
    filtro.Filtrar(pantalla, engine::IncrementalFilter(4, [](size_t) { return true; }), Guardar(nuevo));
    EXPECT_EQ(nuevo->size(), 4u);
    std::optional<std::vector<uint32_t>> cancelado;
    filtro.Filtrar(pantalla, Lento(3000), Guardar(cancelado));
    filtro.Cancelar();
    for (int i = 0; i < 100; ++i) Paso();
    EXPECT_FALSE(viejo);
    EXPECT_FALSE(cancelado);
    EXPECT_EQ(pantalla.RunningTaskCount(), 0u);
}

} // namespace
