#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/api/RespuestaPersonajes.h"
#include "app/api/RespuestaProgreso.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"

// The last good answers of "personajes" and of each account's "progreso", kept in the stored
// settings so the catalogue still shows its list without a connection. The catalogue keeps what
// it receives; besides, each new session fetches both at once, so a visitor who never opened
// the catalogue online still has it. Lives on a persistent object of its own, made once by
// Obtener().
class CatalogoGuardado : public engine::Component {
public:
    static CatalogoGuardado& Obtener();

    // Keep `texto` when it is a good answer (status "OK" with its list); anything else is ignored.
    static void GuardarPersonajes(const std::string& texto);
    static void GuardarProgreso(std::string_view email, const std::string& texto);
    static std::optional<RespuestaPersonajes> Personajes();
    static std::optional<RespuestaProgreso> Progreso(std::string_view email);

protected:
    void Update() override;

private:
    engine::Task Refrescar();
    static void Guardar(const std::string& clave, const std::string& texto);

    // The token the last refresh was made for: a different one is a new session.
    std::string tokenVisto;

    static inline engine::Ref<CatalogoGuardado> instancia;
};
