/*
 * Runs tasks on a fixed set of threads fed by one first-in, first-out queue. One mutex guards the
 * queue, the reserved places, the busy count and the stop flag. A single condition variable serves
 * both workers waiting for tasks and callers waiting for idleness, which is why changes are
 * announced with notify_all. Queued tasks and reserved places together stay within the capacity.
 */
#include "service/src/common/Cuadrilla.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

namespace servicio {

Cuadrilla::Plaza::Plaza(Plaza&& otra) noexcept : cuadrilla_(std::exchange(otra.cuadrilla_, nullptr)) {}

Cuadrilla::Plaza::~Plaza() {
    if (cuadrilla_) cuadrilla_->Devolver();
}

void Cuadrilla::Plaza::Encargar(Tarea tarea) && {
    // Clearing the pointer first keeps the destructor from giving back a place that Poner has
    // already turned into a queued task.
    std::exchange(cuadrilla_, nullptr)->Poner(std::move(tarea));
}

Cuadrilla::Cuadrilla(unsigned trabajadores, std::size_t capacidad, int cortesia, FabricaPuesto puesto)
    : capacidad_(std::max<std::size_t>(1, capacidad)), fabricaPuesto_(std::move(puesto)) {
    for (unsigned i = 0; i < std::max(1u, trabajadores); ++i) {
        hilos_.emplace_back([this, cortesia] { Trabajar(cortesia); });
    }
}

Cuadrilla::~Cuadrilla() {
    {
        std::lock_guard<std::mutex> bloqueo(mutex_);
        terminando_ = true;
    }
    cambio_.notify_all();
    for (std::thread& hilo : hilos_) hilo.join();
}

std::optional<Cuadrilla::Plaza> Cuadrilla::Reservar() {
    std::lock_guard<std::mutex> bloqueo(mutex_);
    // Reserved places count as taken: with capacity 4, three queued tasks and one reservation, the
    // next request is refused.
    if (cola_.size() + reservadas_ >= capacidad_) return std::nullopt;
    ++reservadas_;
    return Plaza(*this);
}

bool Cuadrilla::Encargar(Tarea tarea) {
    std::optional<Plaza> plaza = Reservar();
    if (!plaza) return false;
    std::move(*plaza).Encargar(std::move(tarea));
    return true;
}

void Cuadrilla::Devolver() {
    {
        std::lock_guard<std::mutex> bloqueo(mutex_);
        --reservadas_;
    }
    cambio_.notify_all();
}

void Cuadrilla::Poner(Tarea tarea) {
    {
        std::lock_guard<std::mutex> bloqueo(mutex_);
        --reservadas_;
        cola_.push_back(std::move(tarea));
    }
    cambio_.notify_all();
}

void Cuadrilla::Esperar() {
    std::unique_lock<std::mutex> bloqueo(mutex_);
    cambio_.wait(bloqueo, [this] { return cola_.empty() && ocupados_ == 0; });
}

void Cuadrilla::Trabajar(int cortesia) {
    // On Linux a thread's nice value is its own; a failure only leaves the default.
    if (cortesia != 0) static_cast<void>(::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), cortesia));
    const std::unique_ptr<Puesto> puesto = fabricaPuesto_ ? fabricaPuesto_() : nullptr;
    std::unique_lock<std::mutex> bloqueo(mutex_);
    while (true) {
        if (puesto && cola_.empty()) {
            // Resting happens without the lock, so others can queue work meanwhile; the wait below
            // checks the queue first and doesn't miss it.
            bloqueo.unlock();
            puesto->Descansar();
            bloqueo.lock();
        }
        cambio_.wait(bloqueo, [this] { return terminando_ || !cola_.empty(); });
        // An empty queue after the wait means the pool is stopping. While tasks remain, workers
        // keep running them.
        if (cola_.empty()) return;
        Tarea tarea = std::move(cola_.front());
        cola_.pop_front();
        // Counted before unlocking, so Esperar can't see an empty queue and no busy worker while
        // this task is in hand.
        ++ocupados_;
        bloqueo.unlock();
        tarea();  // a task's exception stays in its own future, unread
        bloqueo.lock();
        --ocupados_;
        cambio_.notify_all();
    }
}

}  // namespace servicio
