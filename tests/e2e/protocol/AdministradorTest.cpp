// An administrator's journey as the administration screens drive it: a character created,
// edited and deleted, and the visitor list; a visitor's session refused there.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Protocolo.h"
#include "app/admin/VistaUsuarios.h"
#include "app/api/RespuestaPersonajes.h"
#include "app/api/Rutas.h"
#include "engine/net/WebForm.h"
#include "engine/text/Unicode.h"

using engine::Unicode;
using engine::WebForm;
using prueba::ServicioDePrueba;
using Campos = Rutas::Campos;
using Valores = Rutas::Valores;

namespace {

// The character form's fields in the screens' order: four texts trimmed, then the type.
WebForm& Personaje(WebForm& form, const std::string& nombre, const std::string& historia, const std::string& imagen,
                   const std::string& modelo, bool mito) {
    return form.Add(Campos::NombrePersonaje, Unicode::Trim(nombre))
        .Add(Campos::Historia, Unicode::Trim(historia))
        .Add(Campos::Imagen, Unicode::Trim(imagen))
        .Add(Campos::Modelo, Unicode::Trim(modelo))
        .Add(Campos::Tipo, mito ? Valores::Mito : Valores::Leyenda);
}

const PersonajeApi* Buscar(const std::vector<PersonajeApi>& lista, auto&& cumple) {
    const auto it = std::find_if(lista.begin(), lista.end(), cumple);
    return it == lista.end() ? nullptr : &*it;
}

}  // namespace

TEST_F(Protocolo, UnAdministradorCuidaElCatalogoYVeLosVisitantes) {
    const auto catalogo = [this] {
        auto r = Pedir<RespuestaPersonajes>(ApiTelvarion::Get(Rutas::Personajes));
        EXPECT_TRUE(r.Ok() && r.personajes) << r.status << ": " << r.message;
        return r.personajes.value_or(std::vector<PersonajeApi>{});
    };

    // A visitor signs in, so the list has someone; administration refuses that session without
    // ending it.
    servicio.NuevoVisitante("Carmen", "carmen@ejemplo.com", "Visita#2026");
    ASSERT_TRUE(IniciarSesion("carmen@ejemplo.com", "Visita#2026").Ok());
    EXPECT_EQ(Escena(), ApiTelvarion::EscenaMenu);
    const auto ajena = Pedir<VistaUsuarios::RespuestaUsuarios>(ApiTelvarion::Get(Rutas::AdminUsuarios));
    EXPECT_FALSE(ajena.Ok());
    EXPECT_FALSE(ajena.usuarios.has_value());
    EXPECT_FALSE(ajena.message.empty());
    WebForm intruso;
    Personaje(intruso, "El Intruso", "Nada.", "Intruso.png", "modelos/intruso.glb", true);
    EXPECT_FALSE(Pedir<RespuestaApi>(ApiTelvarion::Post(Rutas::AdminPersonajes, intruso)).Ok());
    EXPECT_TRUE(ApiTelvarion::HaySesion()) << "a refusal that is no 401 keeps the session";
    EXPECT_EQ(catalogo().size(), 12u);
    Correr(ApiTelvarion::CerrarSesion());

    // The first administrator, with the password the service was configured with.
    const auto admin = IniciarSesion(ServicioDePrueba::kCorreoAdmin, ServicioDePrueba::kContrasenaAdmin);
    ASSERT_TRUE(admin.Ok()) << admin.status << ": " << admin.message;
    EXPECT_EQ(admin.rol, 2);
    EXPECT_EQ(Escena(), ApiTelvarion::EscenaAdministrador);

    // Creation; the screens learn the new Id from the reloaded list. Its picture, put in the
    // service's folder by whoever deploys it, has a name that needs escaping in the address.
    const std::string archivo = "Mancarita del Monte+ñ.png";
    const auto imagenes = servicio.Carpeta() / "images";
    std::filesystem::copy_file(imagenes / "Bruja.png", imagenes / archivo);
    WebForm alta;
    Personaje(alta, "  La Mancarita ", " Una mujer del monte que imita voces.\n", " " + archivo + " ",
              "modelos/mancarita.glb", true);
    const auto creado = Pedir<RespuestaApi>(ApiTelvarion::Post(Rutas::AdminPersonajes, alta));
    ASSERT_TRUE(creado.Ok()) << creado.status << ": " << creado.message;
    auto lista = catalogo();
    EXPECT_EQ(lista.size(), 13u);
    const PersonajeApi* nuevo = Buscar(lista, [](const PersonajeApi& p) { return p.Nombre == "La Mancarita"; });
    ASSERT_TRUE(nuevo);
    const int id = nuevo->Id;
    EXPECT_EQ(nuevo->Historia, "Una mujer del monte que imita voces.");
    EXPECT_EQ(nuevo->Imagen, archivo);
    EXPECT_TRUE(Imagen(nuevo->Imagen)) << nuevo->Imagen;
    EXPECT_EQ(nuevo->Modelo_3d, "modelos/mancarita.glb");
    EXPECT_EQ(nuevo->Tipo, Valores::Mito);

    // Editing: a POST whose first field is _method = PUT, then the five fields.
    WebForm edicion;
    edicion.Add(Campos::Metodo, Valores::Put);
    Personaje(edicion, "La Mancarita del Monte", "Imita el llanto y los silbos.", archivo,
              "modelos/mancarita_v2.glb", false);
    const auto editado = Pedir<RespuestaApi>(ApiTelvarion::Post(Rutas::AdminPersonaje(id), edicion));
    ASSERT_TRUE(editado.Ok()) << editado.status << ": " << editado.message;
    lista = catalogo();
    EXPECT_EQ(lista.size(), 13u);
    const PersonajeApi* cambiado = Buscar(lista, [id](const PersonajeApi& p) { return p.Id == id; });
    ASSERT_TRUE(cambiado);
    EXPECT_EQ(cambiado->Nombre, "La Mancarita del Monte");
    EXPECT_EQ(cambiado->Historia, "Imita el llanto y los silbos.");
    EXPECT_EQ(cambiado->Modelo_3d, "modelos/mancarita_v2.glb");
    EXPECT_EQ(cambiado->Tipo, Valores::Leyenda);

    // Deletion: a POST whose only field is _method = DELETE.
    WebForm baja;
    baja.Add(Campos::Metodo, Valores::Delete);
    const auto borrado = Pedir<RespuestaApi>(ApiTelvarion::Post(Rutas::AdminPersonaje(id), baja));
    ASSERT_TRUE(borrado.Ok()) << borrado.status << ": " << borrado.message;
    lista = catalogo();
    EXPECT_EQ(lista.size(), 12u);
    EXPECT_FALSE(Buscar(lista, [id](const PersonajeApi& p) { return p.Id == id; }));

    // The visitor list: its rows' icon, then the visitors who have come in, administrators left out.
    EXPECT_TRUE(Imagen(Rutas::IconoUsuarios)) << Rutas::IconoUsuarios;
    const auto visitantes = Pedir<VistaUsuarios::RespuestaUsuarios>(ApiTelvarion::Get(Rutas::AdminUsuarios));
    ASSERT_TRUE(visitantes.Ok() && visitantes.usuarios) << visitantes.status << ": " << visitantes.message;
    ASSERT_EQ(visitantes.usuarios->size(), 1u);
    EXPECT_EQ(visitantes.usuarios->front().nombre, "Carmen");
    EXPECT_FALSE(visitantes.usuarios->front().fecha_ultimo_acceso.empty());
}
