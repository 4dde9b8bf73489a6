/*
 * Forwards web transfers to an inner transport and wraps each completion callback, so that the
 * request and its response are recorded before the caller gets the answer.
 */
#include "tools/conformance/TransporteObservado.h"

#include <utility>

#include "engine/core/Ref.h"

TransporteObservado::TransporteObservado(std::unique_ptr<engine::WebTransport> interno)
    : interno_(std::move(interno)) {}

uint64_t TransporteObservado::Start(engine::WebTransfer transfer, Done done) {
    // Copied first, because the original is moved into the inner transport.
    engine::WebTransfer copia = transfer;
    const engine::Ref<TransporteObservado> propio(this);
    return interno_->Start(std::move(transfer),
                           [propio, copia = std::move(copia), done = std::move(done)](engine::WebResponse r) {
                               // Recorded before done, which takes r by move; a later completion
                               // replaces an untaken record.
                               if (propio) propio->ultimo_ = Visto{copia, r};
                               done(std::move(r));
                           });
}

void TransporteObservado::Cancel(uint64_t id) { interno_->Cancel(id); }

void TransporteObservado::Poll() { interno_->Poll(); }

std::optional<TransporteObservado::Visto> TransporteObservado::TomarUltimo() { return std::exchange(ultimo_, {}); }
