#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "service/src/common/Puesto.h"

namespace servicio {

// A fixed number of worker threads over a bounded queue. A task that finds the queue full is
// refused at once, so a burst is turned away instead of piling up. A place can be reserved
// ahead (Plaza) by work that will need it later and must not fail then.
class Cuadrilla {
public:
    using Tarea = std::packaged_task<void()>;
    // Called once on each worker's thread as it starts; the worker owns what it returns.
    using FabricaPuesto = std::function<std::unique_ptr<Puesto>()>;

    // A reserved place in the queue; handed back unused when dropped.
    class Plaza {
    public:
        Plaza(Plaza&& otra) noexcept;
        Plaza& operator=(Plaza&&) = delete;
        ~Plaza();
        // Queues the task in this place; never refused.
        void Encargar(Tarea tarea) &&;

    private:
        friend class Cuadrilla;
        explicit Plaza(Cuadrilla& cuadrilla) : cuadrilla_(&cuadrilla) {}
        Cuadrilla* cuadrilla_;
    };

    // `cortesia` lowers the workers' scheduling priority (a nice increment), so that when the
    // processors are all busy the threads that serve connections run first. `puesto`, when
    // given, makes each worker's own Puesto, rested whenever that worker finds the queue empty.
    Cuadrilla(unsigned trabajadores, std::size_t capacidad, int cortesia = 0, FabricaPuesto puesto = {});
    // Runs what is still queued, then joins the workers.
    ~Cuadrilla();
    Cuadrilla(const Cuadrilla&) = delete;
    Cuadrilla& operator=(const Cuadrilla&) = delete;

    std::optional<Plaza> Reservar();
    // False, and the task dropped, when the queue is full.
    bool Encargar(Tarea tarea);
    // Returns once every task queued so far has run.
    void Esperar();
    unsigned Trabajadores() const { return static_cast<unsigned>(hilos_.size()); }

private:
    void Trabajar(int cortesia);
    void Devolver();
    void Poner(Tarea tarea);

    const std::size_t capacidad_;
    const FabricaPuesto fabricaPuesto_;
    std::mutex mutex_;
    std::condition_variable cambio_;
    std::deque<Tarea> cola_;
    std::size_t reservadas_ = 0;
    unsigned ocupados_ = 0;
    bool terminando_ = false;
    std::vector<std::thread> hilos_;
};

}  // namespace servicio
