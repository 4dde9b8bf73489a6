#include "TransporteMixto.h"

#include <utility>

TransporteMixto::~TransporteMixto() {
    // The scripted transport lives on: none of its completions may reach this one afterwards.
    for (const auto& [id, destino] : enCurso_)
        if (destino.transporte == &servicio_) servicio_.Cancel(destino.id);
}

uint64_t TransporteMixto::Start(engine::WebTransfer transfer, Done done) {
    const uint64_t id = ++siguiente_;
    engine::WebTransport& destino = transfer.picture ? static_cast<engine::WebTransport&>(imagenes_) : servicio_;
    // Registered before Start: a transport may refuse a transfer at once and deliver it later.
    enCurso_[id] = Destino{&destino, 0};
    enCurso_[id].id = destino.Start(std::move(transfer), [this, id, done = std::move(done)](engine::WebResponse r) {
        enCurso_.erase(id);
        done(std::move(r));
    });
    return id;
}

void TransporteMixto::Cancel(uint64_t id) {
    const auto it = enCurso_.find(id);
    if (it == enCurso_.end()) return;
    it->second.transporte->Cancel(it->second.id);
    enCurso_.erase(it);
}

void TransporteMixto::Poll() {
    servicio_.Poll();
    imagenes_.Poll();
}
