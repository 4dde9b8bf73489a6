#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/accounts/VerificarCorreo.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Color.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"

// The registration form: name, e-mail, the password twice, country, department and municipality
// from cascading lists of the service, and the terms. Every field is checked locally first; a
// registration the service accepts hands over to the e-mail verification.
class Guardar : public engine::Component {
public:
    // Puts the type and its fields in the component table, so scene files set them.
    static void Registrar();

    engine::Ref<engine::InputField> inputNombre;
    engine::Ref<engine::InputField> inputCorreo;
    engine::Ref<engine::InputField> inputContrasena;
    engine::Ref<engine::InputField> inputConfirmarContrasena;
    engine::Ref<engine::Dropdown> dropdownPais;
    engine::Ref<engine::Dropdown> dropdownDepartamento;
    engine::Ref<engine::Dropdown> dropdownMunicipio;
    engine::Ref<engine::Toggle> toggleMostrarContrasena;
    engine::Ref<engine::Toggle> toggleAceptarTerminos;
    engine::Ref<engine::Button> botonRegistrar;
    // The verification panel a registration the service accepted hands over to; may be absent.
    engine::Ref<VerificarCorreo> verificarCorreo;

    static constexpr int LimiteNombre = 50;
    static constexpr int LimiteCorreo = 100;
    static constexpr int LimiteContrasena = 12;
    // The first option of every list, and the id that stands for it.
    static constexpr const char* OpcionVacia = "Selecciona una opción";
    static constexpr const char* IdVacio = "0";
    static constexpr const char* EjemploCorreo = "tunombre@ejemplo.com";

protected:
    void Start() override;

private:
    void Conectar();
    void ValidarTerminos();
    void MostrarOcultarContrasena();
    static bool ValidarCorreo(std::string_view correo);
    static bool ValidarContrasena(std::string_view contrasena);
    void MarcarError(engine::Selectable& control) const;
    void LimpiarError(engine::Selectable& control) const;

    void CargarPaises();
    void CargarDepartamentos();
    void CargarMunicipios();
    // `listaIds` is one of this form's id lists, which live as long as the task.
    engine::Task CargarOpciones(std::string ruta, engine::Ref<engine::Dropdown> dropdown, std::vector<std::string>& listaIds);
    // The id at the dropdown's chosen index; an index the list does not have counts as the
    // placeholder.
    static std::string IdElegido(const engine::Dropdown& dropdown, const std::vector<std::string>& ids);
    static bool Elegido(const engine::Dropdown& dropdown, const std::vector<std::string>& ids);

    engine::Task RegistrarUsuario();
    // `correo` is the trimmed address this registration sent.
    void AtenderRegistro(const std::string& texto, const std::string& correo);

    std::vector<std::string> idsPaises;
    std::vector<std::string> idsDepartamentos;
    std::vector<std::string> idsMunicipios;
    bool registroEnCurso = false;
    const engine::Color colorError{1, 0.6f, 0.6f, 0.5f};
    const engine::Color colorNormal{1, 1, 1, 1};
};
