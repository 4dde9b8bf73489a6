// A visitor's journey as the screens drive it: registration with the place cascade,
// verification, the catalogue with its pictures and progress, the profile, logout, a session
// the service has ended, and signing in again.
#include <set>
#include <string>
#include <vector>

#include "Protocolo.h"
#include "app/accounts/EditarUsuario.h"
#include "app/api/OpcionArrayWrapper.h"
#include "app/api/RespuestaPersonajes.h"
#include "app/api/RespuestaProgreso.h"
#include "app/api/Rutas.h"
#include "engine/net/WebForm.h"
#include "engine/text/Unicode.h"

using engine::Unicode;
using engine::WebForm;
using Campos = Rutas::Campos;

namespace {

// The first entry of a place list, after checking that the list came.
Opcion Primera(const OpcionArrayWrapper& lista) {
    EXPECT_TRUE(lista.Ok()) << lista.message;
    if (!lista.opciones || lista.opciones->empty()) {
        ADD_FAILURE() << "lista de lugares vacía o ausente: " << lista.message;
        return {};
    }
    return lista.opciones->front();
}

}  // namespace

TEST_F(Protocolo, UnVisitanteDelRegistroAlCierreDeSesion) {
    // The registration form's cascade; each id goes back exactly as it came.
    const Opcion pais = Primera(Pedir<OpcionArrayWrapper>(ApiTelvarion::Get(Rutas::Paises)));
    const Opcion departamento =
        Primera(Pedir<OpcionArrayWrapper>(ApiTelvarion::Get(Rutas::Departamentos(pais.id))));
    const Opcion municipio =
        Primera(Pedir<OpcionArrayWrapper>(ApiTelvarion::Get(Rutas::Municipios(departamento.id))));
    ASSERT_FALSE(municipio.id.empty());
    // Re-choosing a list's placeholder sends "0": an empty list, which the form shows as such.
    const auto sinPais = Pedir<OpcionArrayWrapper>(ApiTelvarion::Get(Rutas::Departamentos("0")));
    ASSERT_TRUE(sinPais.opciones) << sinPais.status << ": " << sinPais.message;
    EXPECT_TRUE(sinPais.opciones->empty());

    // A refused address: the message names the e-mail, so the form can mark that field.
    WebForm malo;
    malo.Add(Campos::Nombre, "Ana")
        .Add(Campos::Email, "ana.ejemplo.com")
        .Add(Campos::Contrasena, "Ñandú#2026")
        .Add(Campos::IdPais, pais.id)
        .Add(Campos::IdDepartamento, departamento.id)
        .Add(Campos::IdMunicipio, municipio.id);
    const auto rechazo = Pedir<RespuestaApi>(ApiTelvarion::Post(Rutas::Registro, malo));
    EXPECT_EQ(rechazo.status, "DATOS_INVALIDOS");
    EXPECT_NE(rechazo.message.find("correo"), std::string::npos) << rechazo.message;

    // Registration, in the form's order: name and e-mail trimmed (case as typed), password as typed.
    const std::string tecleado = "  Ana.Maria@Ejemplo.COM ";
    const std::string contrasena = "Ñandú#2026";
    WebForm registro;
    registro.Add(Campos::Nombre, Unicode::Trim("  Ana María "))
        .Add(Campos::Email, Unicode::Trim(tecleado))
        .Add(Campos::Contrasena, contrasena)
        .Add(Campos::IdPais, pais.id)
        .Add(Campos::IdDepartamento, departamento.id)
        .Add(Campos::IdMunicipio, municipio.id);
    const auto alta = Pedir<RespuestaApi>(ApiTelvarion::Post(Rutas::Registro, registro));
    ASSERT_TRUE(alta.Ok()) << alta.status << ": " << alta.message;

    // Not verified yet: login opens the verification panel and stores nothing.
    const auto pendiente = IniciarSesion(tecleado, contrasena);
    EXPECT_EQ(pendiente.status, "NO_VERIFICADO");
    EXPECT_FALSE(pendiente.message.empty());
    EXPECT_FALSE(ApiTelvarion::HaySesion());

    // The verification panel sends the e-mail trimmed and lower-cased. A resend inside the
    // service's gap still brings a sentence for the panel.
    const std::string email = Unicode::ToLowerCulture(Unicode::Trim(tecleado));
    WebForm reenvio;
    reenvio.Add(Campos::Email, email);
    const auto otraVez = Pedir<RespuestaApi>(ApiTelvarion::Post(Rutas::RegistroReenviar, reenvio));
    EXPECT_FALSE(otraVez.message.empty()) << otraVez.status;
    const std::string codigo = servicio.UltimoCodigo(email);
    ASSERT_EQ(codigo.size(), 6u) << "ningún código en el buzón para " << email;
    WebForm verificacion;
    verificacion.Add(Campos::Email, email).Add(Campos::Codigo, codigo);
    const auto sesion = Pedir<RespuestaSesion>(ApiTelvarion::Post(Rutas::RegistroVerificar, verificacion));
    ASSERT_TRUE(sesion.Ok()) << sesion.status << ": " << sesion.message;
    EXPECT_FALSE(sesion.token.empty());
    EXPECT_EQ(sesion.rol, 1);
    EXPECT_EQ(sesion.nombre, "Ana María");
    ApiTelvarion::GuardarSesion(sesion, email);
    ApiTelvarion::IrSegunRol(sesion.rol);
    Paso();
    EXPECT_EQ(Escena(), ApiTelvarion::EscenaMenu);

    // The catalogue: progress first (signed in), then the characters and their pictures.
    const auto nuevo = Pedir<RespuestaProgreso>(ApiTelvarion::Get(Rutas::Progreso));
    ASSERT_TRUE(nuevo.Ok() && nuevo.personajes) << nuevo.status << ": " << nuevo.message;
    EXPECT_TRUE(nuevo.personajes->empty());
    const auto catalogo = Pedir<RespuestaPersonajes>(ApiTelvarion::Get(Rutas::Personajes));
    ASSERT_TRUE(catalogo.Ok() && catalogo.personajes) << catalogo.status << ": " << catalogo.message;
    ASSERT_EQ(catalogo.personajes->size(), 12u);
    EXPECT_EQ(nuevo.total, 12);
    std::set<int> ids;
    std::set<std::string> tipos;
    for (const PersonajeApi& p : *catalogo.personajes) {
        EXPECT_GT(p.Id, 0) << p.Nombre;
        EXPECT_FALSE(p.Nombre.empty() || p.Historia.empty() || p.Modelo_3d.empty()) << p.Id;
        EXPECT_TRUE(p.Tipo == Rutas::Valores::Mito || p.Tipo == Rutas::Valores::Leyenda) << p.Nombre;
        const auto imagen = Imagen(p.Imagen);
        EXPECT_TRUE(imagen && imagen->width > 0 && imagen->height > 0) << p.Imagen;
        ids.insert(p.Id);
        tipos.insert(p.Tipo);
    }
    EXPECT_EQ(ids.size(), 12u);
    EXPECT_EQ(tipos.size(), 2u);

    // A scan, then the catalogue's progress lists it.
    const int escaneado = catalogo.personajes->at(1).Id;
    WebForm escaneo;
    escaneo.Add(Campos::IdPersonaje, escaneado);
    const auto anotado = Pedir<RespuestaApi>(ApiTelvarion::Post(Rutas::Progreso, escaneo));
    EXPECT_TRUE(anotado.Ok()) << anotado.status << ": " << anotado.message;
    const auto progreso = Pedir<RespuestaProgreso>(ApiTelvarion::Get(Rutas::Progreso));
    ASSERT_TRUE(progreso.Ok() && progreso.personajes) << progreso.message;
    EXPECT_EQ(*progreso.personajes, std::vector<int>{escaneado});
    EXPECT_EQ(progreso.total, 12);

    // The profile, and a new name written back through it.
    const auto perfil = Pedir<EditarUsuario::DatosUsuario>(ApiTelvarion::Get(Rutas::Perfil));
    ASSERT_TRUE(perfil.Ok()) << perfil.status << ": " << perfil.message;
    EXPECT_EQ(perfil.Nombre, "Ana María");
    EXPECT_EQ(perfil.Email, email);
    WebForm nombre;
    nombre.Add(Campos::NuevoValor, Unicode::Trim(" Ana M. "));
    EXPECT_TRUE(Pedir<RespuestaApi>(ApiTelvarion::Post(Rutas::PerfilNombre, nombre)).Ok());
    EXPECT_EQ(Pedir<EditarUsuario::DatosUsuario>(ApiTelvarion::Get(Rutas::Perfil)).Nombre, "Ana M.");

    // Logout: the service ends the session, the app forgets it and shows the login.
    Correr(ApiTelvarion::CerrarSesion());
    EXPECT_FALSE(ApiTelvarion::HaySesion());
    EXPECT_EQ(Escena(), ApiTelvarion::EscenaInicioSesion);
    EXPECT_EQ(ApiTelvarion::Email(), email) << "the scan markers stay keyed by the last account";

    // An app that still holds that session (another copy, a restored backup) is refused with a
    // JSON 401: Enviar drops the stored session and the screen goes back to the login.
    ApiTelvarion::GuardarSesion(sesion, email);
    motor.LoadSceneNow(ApiTelvarion::EscenaMenu);
    const auto vencida = Pedir<EditarUsuario::DatosUsuario>(ApiTelvarion::Get(Rutas::Perfil));
    EXPECT_EQ(vencida.status, "NO_AUTENTICADO");
    EXPECT_FALSE(ApiTelvarion::HaySesion());
    EXPECT_EQ(ApiTelvarion::Rol(), 0);
    EXPECT_TRUE(ApiTelvarion::SesionVencida(vencida));
    Paso();
    EXPECT_EQ(Escena(), ApiTelvarion::EscenaInicioSesion);
    EXPECT_EQ(servicio.Get(Rutas::Perfil, sesion.token).codigo, 401);

    // A wrong password counts down the tries (five by default); the right one signs in again,
    // with the same progress.
    const auto mal = IniciarSesion(tecleado, "Otra#2026");
    EXPECT_EQ(mal.status, "ERROR");
    EXPECT_EQ(mal.intentos_restantes, 4);
    EXPECT_TRUE(mal.token.empty());
    EXPECT_FALSE(ApiTelvarion::HaySesion());
    EXPECT_EQ(Escena(), ApiTelvarion::EscenaInicioSesion);
    const auto entrada = IniciarSesion(tecleado, contrasena);
    ASSERT_TRUE(entrada.Ok()) << entrada.status << ": " << entrada.message;
    EXPECT_EQ(ApiTelvarion::Token(), entrada.token);
    EXPECT_EQ(ApiTelvarion::Rol(), 1);
    EXPECT_EQ(Escena(), ApiTelvarion::EscenaMenu);
    EXPECT_EQ(Pedir<RespuestaProgreso>(ApiTelvarion::Get(Rutas::Progreso)).personajes, std::vector<int>{escaneado});
}
