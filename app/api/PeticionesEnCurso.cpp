/*
 * Each Marca enters its start time in a shared map when built and removes it when destroyed; the
 * count and oldest age are read from that map.
 */
#include "app/api/PeticionesEnCurso.h"

#include <algorithm>
#include <map>

#include "engine/core/Engine.h"

namespace {

// Id to start time; ids grow, so the first entry is the oldest.
std::map<uint64_t, double>& EnCurso() {
    static std::map<uint64_t, double> enCurso;
    return enCurso;
}

uint64_t siguienteId = 0;
uint64_t contestadas = 0;

} // namespace

PeticionesEnCurso::Marca::Marca() : id_(++siguienteId) {
    EnCurso().emplace(id_, engine::Engine::HasCurrent() ? engine::Engine::Current().Time() : 0.0);
}

PeticionesEnCurso::Marca::~Marca() { EnCurso().erase(id_); }

size_t PeticionesEnCurso::Cuantas() { return EnCurso().size(); }

double PeticionesEnCurso::SegundosDeLaMasAntigua(double ahora) {
    if (EnCurso().empty()) return 0;
    // Never negative: a start of 12 with `ahora` at 10 gives 0, not -2.
    return std::max(0.0, ahora - EnCurso().begin()->second);
}

uint64_t PeticionesEnCurso::Contestadas() { return contestadas; }

void PeticionesEnCurso::Contestada() { ++contestadas; }
