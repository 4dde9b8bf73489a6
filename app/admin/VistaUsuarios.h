#pragma once

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "app/api/RespuestaApi.h"
#include "app/catalogue/FiltroEnPartes.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/core/Texture.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextGraphic.h"

// The administrators' visitor list: one shared row icon from the service's pictures, then the
// visitors with the date of their last access, searched by name (case-blind, accent-sensitive),
// and a label with their number or the reason the list did not load. The first four fields are
// set on the scene object; the label may be left unset.
class VistaUsuarios : public engine::Component {
public:
    struct Usuario {
        std::string nombre;
        std::string fecha_ultimo_acceso;  // shown as received

        static auto Fields() {
            using engine::JsonField;
            return std::make_tuple(JsonField("nombre", &Usuario::nombre),
                                   JsonField("fecha_ultimo_acceso", &Usuario::fecha_ultimo_acceso));
        }
    };

    struct RespuestaUsuarios : RespuestaApi {
        std::optional<std::vector<Usuario>> usuarios;

        static auto Fields() {
            return std::tuple_cat(RespuestaApi::Fields(),
                                  std::make_tuple(engine::JsonField("usuarios", &RespuestaUsuarios::usuarios)));
        }
    };

    engine::Ref<engine::Object> plantillaUsuario;
    engine::Ref<engine::Object> contenedorUsuarios;
    engine::Ref<engine::InputField> inputBuscar;
    engine::Ref<engine::TextGraphic> textoTotalUsuarios;

    // The icon download's time limit: a download that never ends would hold the list back.
    static constexpr double SegundosIcono = 20;

    static void Registrar();

protected:
    void Start() override;

private:
    engine::Task CargarIconoYUsuarios();
    engine::Task CargarUsuarios();
    void AlResponder(const std::string& texto);
    void FiltrarUsuarios(const std::string& texto);
    // Shows the visitors of `lista` (indices into listaOriginal).
    void MostrarUsuarios(std::vector<uint32_t> lista);
    void LlenarFila(engine::Object& fila, const Usuario& u);
    // The visitor's name lower-cased, worked out the first time a search needs it.
    const std::string& NombreEnMinusculas(size_t i);
    void Rotular(const std::string& texto);

    std::vector<Usuario> listaOriginal;
    std::vector<std::string> nombresEnMinusculas;  // by index of listaOriginal, "" until needed
    std::vector<bool> enMinusculas;
    std::vector<uint32_t> mostrados;  // the rows' visitors, as indices into listaOriginal
    FiltroEnPartes filtro;
    std::shared_ptr<const engine::Texture> iconoSprite;
};
