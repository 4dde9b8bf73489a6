#pragma once

#include <string>
#include <string_view>

// Every route the app sends under ApiTelvarion::Api() and every form field and fixed value it
// puts in a form, spelled once as the service expects them. Routes have no leading slash.
struct Rutas {
    // Accounts, used while signed out.
    static constexpr const char* Login = "login";
    static constexpr const char* Registro = "registro";
    static constexpr const char* RegistroVerificar = "registro/verificar";
    static constexpr const char* RegistroReenviar = "registro/reenviar";
    static constexpr const char* RecuperarEnviar = "recuperar/enviar";
    static constexpr const char* RecuperarValidar = "recuperar/validar";
    static constexpr const char* RecuperarCambiar = "recuperar/cambiar";
    static constexpr const char* Paises = "paises";

    // The ids come from the service's own lists and go back as received, without escaping.
    static std::string Departamentos(std::string_view idPais) {
        return "departamentos?id_pais=" + std::string(idPais);
    }
    static std::string Municipios(std::string_view idDepartamento) {
        return "municipios?id_departamento=" + std::string(idDepartamento);
    }

    // Signed-in user.
    static constexpr const char* Logout = "logout";
    static constexpr const char* Perfil = "perfil";
    static constexpr const char* PerfilNombre = "perfil/nombre";
    static constexpr const char* PerfilCorreo = "perfil/correo";
    static constexpr const char* PerfilContrasena = "perfil/contrasena";
    static constexpr const char* PerfilVerificarContrasena = "perfil/verificar-contrasena";
    static constexpr const char* Progreso = "progreso";  // GET lists the scans, POST records one

    // Characters, signed in or out.
    static constexpr const char* Personajes = "personajes";

    // Administration (role 2).
    static constexpr const char* AdminPersonajes = "admin/personajes";
    static std::string AdminPersonaje(int id) { return std::string(AdminPersonajes) + "/" + std::to_string(id); }
    static constexpr const char* AdminUsuarios = "admin/usuarios";

    // The visitor list's row icon, a picture under ApiTelvarion::UrlImagenes().
    static constexpr const char* IconoUsuarios = "Icono.png";

    // Form field names, in the service's spelling (case matters).
    struct Campos {
        static constexpr const char* Email = "Email";           // login, registro, registro/*
        static constexpr const char* Contrasena = "Contrasena";  // login, registro
        static constexpr const char* Nombre = "Nombre";          // registro
        static constexpr const char* IdPais = "id_pais";
        static constexpr const char* IdDepartamento = "id_departamento";
        static constexpr const char* IdMunicipio = "id_municipio";
        static constexpr const char* Codigo = "codigo";          // registro/verificar, recuperar/validar
        static constexpr const char* EmailRecuperar = "email";   // every recuperar/* route
        static constexpr const char* Permiso = "permiso";
        static constexpr const char* NuevaContra = "nueva_contra";
        static constexpr const char* NuevoValor = "nuevo_valor";  // perfil/nombre, perfil/correo
        static constexpr const char* ContrasenaActual = "contrasena_actual";
        static constexpr const char* Nueva = "nueva";            // perfil/contrasena
        static constexpr const char* IdPersonaje = "id_personaje";
        // The character forms of the administration screens.
        static constexpr const char* NombrePersonaje = "nombre";
        static constexpr const char* Historia = "historia";
        static constexpr const char* Imagen = "imagen";
        static constexpr const char* Modelo = "modelo";
        static constexpr const char* Tipo = "tipo";
        // PUT and DELETE travel as a POST whose first field names the real method.
        static constexpr const char* Metodo = "_method";
    };

    struct Valores {
        static constexpr const char* Put = "PUT";
        static constexpr const char* Delete = "DELETE";
        static constexpr const char* Mito = "Mito";
        static constexpr const char* Leyenda = "Leyenda";
    };
};
