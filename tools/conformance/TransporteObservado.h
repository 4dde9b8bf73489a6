#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/net/WebTransport.h"

// The real web transport with a window on it: every transfer goes through the inner transport
// untouched, and the last one that finished is kept as the transport saw it (headers, form,
// HTTP status), which the app's callback never gets to see.
class TransporteObservado final : public engine::WebTransport {
public:
    struct Visto {
        engine::WebTransfer enviado;
        engine::WebResponse recibido;
    };

    explicit TransporteObservado(std::unique_ptr<engine::WebTransport> interno);

    uint64_t Start(engine::WebTransfer transfer, Done done) override;
    void Cancel(uint64_t id) override;
    void Poll() override;

    // The last transfer that finished, taken away so the next reading starts empty.
    std::optional<Visto> TomarUltimo();

private:
    std::unique_ptr<engine::WebTransport> interno_;
    std::optional<Visto> ultimo_;
};
