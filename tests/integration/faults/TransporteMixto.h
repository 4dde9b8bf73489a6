#pragma once

#include <cstdint>
#include <map>

#include "engine/net/CurlTransport.h"
#include "engine/net/ScriptedTransport.h"
#include "engine/net/WebTransport.h"

// A transport for screens whose pictures must cross a real network while their service answers
// stay scripted: picture transfers go over its own libcurl transport, every other transfer to
// the given scripted one, which must outlive it.
class TransporteMixto final : public engine::WebTransport {
public:
    explicit TransporteMixto(engine::ScriptedTransport& servicio) : servicio_(servicio) {}
    ~TransporteMixto() override;
    TransporteMixto(const TransporteMixto&) = delete;
    TransporteMixto& operator=(const TransporteMixto&) = delete;

    // Picture downloads started and not yet delivered.
    size_t ImagenesEnCurso() const { return imagenes_.PendingCount(); }

    uint64_t Start(engine::WebTransfer transfer, Done done) override;
    void Cancel(uint64_t id) override;
    void Poll() override;

private:
    struct Destino {
        engine::WebTransport* transporte;
        uint64_t id;
    };

    engine::ScriptedTransport& servicio_;
    engine::CurlTransport imagenes_;
    std::map<uint64_t, Destino> enCurso_;
    uint64_t siguiente_ = 0;
};
