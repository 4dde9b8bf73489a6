#include "tools/conformance/Recorrido.h"

#include <algorithm>
#include <utility>

#include "app/api/ApiTelvarion.h"
#include "app/api/OpcionArrayWrapper.h"
#include "app/api/RespuestaPermiso.h"
#include "app/api/RespuestaPersonajes.h"
#include "app/api/RespuestaProgreso.h"
#include "app/api/RespuestaSesion.h"
#include "app/api/Rutas.h"
#include "app/catalogue/ImagenPersonaje.h"
#include "tools/conformance/EntradaHostil.h"
#include "tools/conformance/Estados.h"
#include "tools/conformance/TablaRutas.h"

namespace {

using Esperado = Sondeo::Esperado;
using Llamada = Sondeo::Llamada;

// The routes whose GET is repeated for the time table, beyond the calls of the walk.
constexpr int kRepeticiones = 4;
// Enough pictures to find a route that does not serve them, few enough for a large park.
constexpr size_t kMaximoImagenes = 60;

const std::vector<std::string_view> kSesion = {"token", "rol", "nombre"};

// The lower-casing of addresses that the verification and recovery screens apply.
std::string Minusculas(std::string texto) {
    for (char& c : texto)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return texto;
}

std::optional<std::string> ConOpciones(const Llamada& l) {
    const auto r = ApiTelvarion::Leer<OpcionArrayWrapper>(l.intercambio.texto);
    if (!r.opciones || r.opciones->empty()) return "«opciones» vacía: no habría nada que elegir en el registro";
    return std::nullopt;
}

std::optional<std::string> ConMensajeDeCorreo(const Llamada& l) {
    const std::string mensaje = l.objeto.value("message", "");
    if (mensaje.find("correo") == std::string::npos && mensaje.find("Gmail") == std::string::npos)
        return "el mensaje no dice «correo» ni «Gmail»: la app no marcaría el campo del correo";
    return std::nullopt;
}

std::string Cuantas(size_t n, const char* una, const char* varias) {
    return std::to_string(n) + " " + (n == 1 ? una : varias);
}

std::vector<std::string> Datos(const PersonajeApi& p) { return {p.Nombre, p.Historia, p.Imagen, p.Modelo_3d, p.Tipo}; }

}  // namespace

Recorrido::Recorrido(Sondeo& sondeo, Identidades& identidades, Buzon* buzon, Administrador admin)
    : s_(sondeo), ids_(identidades), buzon_(buzon), admin_(std::move(admin)) {}

void Recorrido::Ejecutar() {
    Lugares();
    Registro();
    InicioSesion();
    Perfil();
    Catalogo();
    Imagenes();
    Administracion();
    CambioDeCorreo();
    Recuperacion();
    SesionesCerradas();
    // The bad-input cases need open sessions again.
    const std::string visitante = "POST login (visitante, de nuevo)";
    if (s_.Requiere(visitante, {"POST login"}))
        Entrar(visitante, visitante_.email, visitante_.contrasena, false, visitante_.token);
    const std::string admin = "POST login (administrador, de nuevo)";
    if (!admin_.email.empty() && s_.Requiere(admin, {"POST login (administrador)"})) EntrarComoAdministrador(admin);
    EntradaHostil(s_, visitante_.token, tokenAdmin_, blanco_).Ejecutar();
    Tiempos();
    Limpieza();
}

void Recorrido::Lugares() {
    // The ids as the registration form takes them: the first choice of each list, sent back as read.
    auto primera = [this](const std::string& clave, const std::string& camino, std::string& id) {
        const Llamada l = s_.Llamar(clave, camino, {});
        const bool bien = s_.Juzgar(clave, TablaRutas::De(clave), l, {{}, {"opciones"}}, ConOpciones);
        if (bien) id = ApiTelvarion::Leer<OpcionArrayWrapper>(l.intercambio.texto).opciones->front().id;
        return bien;
    };
    std::string pais, departamento, municipio;
    primera("GET paises", Rutas::Paises, pais);
    if (s_.Requiere("GET departamentos", {"GET paises"}))
        primera("GET departamentos", Rutas::Departamentos(pais), departamento);
    if (s_.Requiere("GET municipios", {"GET departamentos"}) &&
        primera("GET municipios", Rutas::Municipios(departamento), municipio))
        lugar_ = {pais, departamento, municipio};
}

void Recorrido::Registro() {
    Visitante& v = visitante_;
    v = {ids_.Nombre("A"), ids_.Correo("a"), ids_.Contrasena(), ""};
    const std::vector<std::string> datos = {v.nombre, v.email, v.contrasena, "", "", ""};
    auto conLugar = [this](std::vector<std::string> d) {
        for (size_t n = 0; n < lugar_.size(); ++n) d[3 + n] = lugar_[n];
        return d;
    };
    const std::string registro = "POST registro";
    if (buzon_) buzon_->Marcar(v.email);
    const Esperado pendiente{{Estados::Ok, Estados::RegistroPendiente}};
    if (s_.Requiere(registro, {"GET municipios"}))
        s_.Comprobar(registro, registro, Rutas::Registro, conLugar(datos), pendiente);
    if (s_.Requiere("POST registro (repetido, sin verificar)", {registro}))
        s_.Comprobar("POST registro (repetido, sin verificar)", registro, Rutas::Registro, conLugar(datos), pendiente);
    if (s_.Requiere("POST login (sin verificar)", {registro}))
        s_.Comprobar("POST login (sin verificar)", "POST login", Rutas::Login, {v.email, v.contrasena},
                     {{Estados::NoVerificado}});
    // The panel writes the message whatever the status.
    if (s_.Requiere("POST registro/reenviar", {registro}))
        s_.Comprobar("POST registro/reenviar", "POST registro/reenviar", Rutas::RegistroReenviar,
                     {Minusculas(v.email)}, {});
    const std::string id = "POST registro/verificar";
    if (s_.Requiere(id, {registro})) {
        if (const auto l = ConCodigo(id, id, Rutas::RegistroVerificar, v.email, kSesion))
            v.token = ApiTelvarion::Leer<RespuestaSesion>(l->intercambio.texto).token;
    }
    if (s_.Requiere("POST registro (correo ya registrado)", {id}))
        s_.Comprobar("POST registro (correo ya registrado)", registro, Rutas::Registro, conLugar(datos),
                     {{Estados::DatosInvalidos}}, ConMensajeDeCorreo);
}

bool Recorrido::Entrar(const std::string& id, const std::string& email, const std::string& contrasena,
                       bool recordar, std::string& token, const Sondeo::Extra& extra) {
    const Llamada l = s_.Llamar("POST login", Rutas::Login, {email, contrasena}, recordar);
    if (!s_.Juzgar(id, TablaRutas::De("POST login"), l, {{Estados::Ok}, kSesion}, extra)) return false;
    const auto r = ApiTelvarion::Leer<RespuestaSesion>(l.intercambio.texto);
    token = r.token;
    ApiTelvarion::GuardarSesion(r, email);
    return true;
}

void Recorrido::InicioSesion() {
    Visitante& v = visitante_;
    s_.UsarSesion("");
    if (s_.Requiere("POST login (contraseña errónea)", {"POST registro/verificar"}))
        s_.Comprobar("POST login (contraseña errónea)", "POST login", Rutas::Login, {v.email, ids_.Contrasena()},
                     {{Estados::Error}, {"intentos_restantes"}});
    if (s_.Requiere("POST login", {"POST registro/verificar"})) Entrar("POST login", v.email, v.contrasena, true, v.token);
}

void Recorrido::Perfil() {
    Visitante& v = visitante_;
    bool listo = true;
    for (const char* id : {"GET perfil", "POST perfil/nombre", "POST perfil/verificar-contrasena", "POST perfil/contrasena"})
        listo = s_.Requiere(id, {"POST login"}) && listo;
    if (!listo) return;
    s_.UsarSesion(v.token, v.email);
    const Esperado ok{{Estados::Ok}};
    s_.Comprobar("GET perfil", "GET perfil", Rutas::Perfil, {}, {{Estados::Ok}, {"Nombre", "Email"}});
    const std::string nombre = ids_.Nombre("B");
    if (s_.Comprobar("POST perfil/nombre", "POST perfil/nombre", Rutas::PerfilNombre, {nombre}, ok)) v.nombre = nombre;
    s_.Comprobar("POST perfil/verificar-contrasena", "POST perfil/verificar-contrasena",
                 Rutas::PerfilVerificarContrasena, {v.contrasena}, ok);
    const std::string nueva = ids_.Contrasena();
    if (s_.Comprobar("POST perfil/contrasena", "POST perfil/contrasena", Rutas::PerfilContrasena, {v.contrasena, nueva}, ok))
        v.contrasena = nueva;
}

void Recorrido::Catalogo() {
    // The catalogue sends its token whenever one is stored.
    s_.UsarSesion(visitante_.token, visitante_.email);
    const std::string lista = "GET personajes";
    const Llamada l = s_.Llamar(lista, Rutas::Personajes, {});
    if (s_.Juzgar(lista, TablaRutas::De(lista), l, {{Estados::Ok}, {"personajes"}}))
        personajes_ = *ApiTelvarion::Leer<RespuestaPersonajes>(l.intercambio.texto).personajes;
    if (!s_.Requiere("POST progreso", {"POST login", lista})) {
        s_.Requiere("GET progreso", {"POST progreso"});
        return;
    }
    if (personajes_.empty()) {
        s_.Omite("POST progreso", "el catálogo está vacío: no hay nada que escanear");
        s_.Requiere("GET progreso", {"POST progreso"});
        return;
    }
    escaneado_ = personajes_.front().Id;
    s_.Comprobar("POST progreso", "POST progreso", Rutas::Progreso, {std::to_string(escaneado_)}, {{Estados::Ok}});
    if (s_.Requiere("GET progreso", {"POST progreso"}))
        s_.Comprobar("GET progreso", "GET progreso", Rutas::Progreso, {}, {{Estados::Ok}, {"personajes", "total"}},
                 [this](const Llamada& progreso) -> std::optional<std::string> {
                     const auto r = ApiTelvarion::Leer<RespuestaProgreso>(progreso.intercambio.texto);
                     if (std::ranges::find(*r.personajes, escaneado_) == r.personajes->end())
                         return "«personajes» no incluye " + std::to_string(escaneado_) +
                                ", recién escaneado: el catálogo no lo marcaría";
                     return std::nullopt;
                 });
}

void Recorrido::Imagenes() {
    const std::string conEspacios = "GET Images/ (nombres con espacios, %20)";
    const std::string sinEspacios = "GET Images/ (imágenes de los personajes)";
    const std::string icono = std::string("GET Images/") + Rutas::IconoUsuarios;
    auto bajar = [this](const std::string& id, const std::vector<std::string>& archivos) {
        if (archivos.empty()) return;
        size_t malas = 0;
        Intercambio primeraMala;
        for (const std::string& archivo : archivos) {
            Intercambio i;
            const bool bien = s_.conductor().Imagen(ImagenPersonaje::Direccion(archivo), i);
            s_.informe().Medir("GET Images/", i.milisegundos);
            if (!bien && malas++ == 0) primeraMala = i;
        }
        if (malas == 0) {
            s_.Pasa(id, Cuantas(archivos.size(), "imagen descargada y leída", "imágenes descargadas y leídas"));
            return;
        }
        s_.Falla(id, std::to_string(malas) + " de " + std::to_string(archivos.size()) +
                         " imágenes no se pudieron descargar o no son PNG ni JPEG: la app dejaría el recuadro vacío",
                 &primeraMala);
    };
    bajar(icono, {Rutas::IconoUsuarios});
    const bool sinListo = s_.Requiere(sinEspacios, {"GET personajes"});
    if (!s_.Requiere(conEspacios, {"GET personajes"}) || !sinListo) return;
    std::vector<std::string> con, sin;
    for (const PersonajeApi& p : personajes_) {
        if (con.size() + sin.size() >= kMaximoImagenes) break;
        (p.Imagen.find(' ') == std::string::npos ? sin : con).push_back(p.Imagen);
    }
    if (sin.empty()) s_.Omite(sinEspacios, "ningún personaje tiene una imagen sin espacios en el nombre");
    if (con.empty()) s_.Omite(conEspacios, "ningún personaje tiene espacios en el nombre de su imagen");
    bajar(sinEspacios, sin);
    bajar(conEspacios, con);
}

bool Recorrido::EntrarComoAdministrador(const std::string& id) {
    if (admin_.email.empty()) {
        s_.Omite(id, "sin --admin-email no se prueba la administración");
        return false;
    }
    if (admin_.contrasena.empty()) {
        s_.Omite(id, "falta la contraseña del administrador en TELVARION_CONFORMANCE_ADMIN_PASSWORD");
        return false;
    }
    return Entrar(id, admin_.email, admin_.contrasena, false, tokenAdmin_,
                  [](const Llamada& l) -> std::optional<std::string> {
                      const int rol = ApiTelvarion::Leer<RespuestaSesion>(l.intercambio.texto).rol;
                      if (rol == 2) return std::nullopt;
                      return "«rol» es " + std::to_string(rol) +
                             " y no 2: la app llevaría al administrador al menú de visitantes";
                  });
}

std::optional<PersonajeApi> Recorrido::Buscar(const std::string& nombre) {
    const Llamada l = s_.Llamar("GET personajes", Rutas::Personajes, {});
    const auto r = ApiTelvarion::Leer<RespuestaPersonajes>(l.intercambio.texto);
    if (!r.personajes) return std::nullopt;
    for (const PersonajeApi& p : *r.personajes)
        if (p.Nombre == nombre) return p;
    return std::nullopt;
}

void Recorrido::PersonajeCreado(const std::string& id, const std::string& despuesDe, const std::vector<std::string>& datos) {
    if (!s_.Requiere(id, {despuesDe})) return;
    const Llamada l = s_.Llamar("GET personajes", Rutas::Personajes, {});
    s_.Juzgar(id, TablaRutas::De("GET personajes"), l, {{Estados::Ok}, {"personajes"}},
              [&](const Llamada& lista) -> std::optional<std::string> {
                  const auto r = ApiTelvarion::Leer<RespuestaPersonajes>(lista.intercambio.texto);
                  for (const PersonajeApi& p : *r.personajes) {
                      if (p.Nombre != datos[0]) continue;
                      if (Datos(p) != datos) return "«" + datos[0] + "» está en la lista, con otros datos que los enviados";
                      creado_ = p.Id;
                      return std::nullopt;
                  }
                  return "«" + datos[0] + "» no está en la lista";
              });
}

void Recorrido::Administracion() {
    const std::string login = "POST login (administrador)";
    if (!EntrarComoAdministrador(login)) {
        for (const char* id : {"POST admin/personajes", "GET personajes (tras crear)", "POST admin/personajes/{id} (PUT)",
                               "GET personajes (tras modificar)", "GET admin/usuarios",
                               "POST admin/personajes/{id} (DELETE)", "GET personajes (tras eliminar)"})
            s_.Requiere(id, {login});
        return;
    }
    const std::string imagen = personajes_.empty() ? Rutas::IconoUsuarios : personajes_.front().Imagen;
    const std::vector<std::string> nuevo = {ids_.Nombre("personaje"), "Historia de la prueba " + ids_.Prefijo() + ".",
                                            imagen, "modelos/" + ids_.Prefijo() + ".glb", Rutas::Valores::Mito};
    s_.Comprobar("POST admin/personajes", "POST admin/personajes", Rutas::AdminPersonajes, nuevo, {{Estados::Ok}});
    PersonajeCreado("GET personajes (tras crear)", "POST admin/personajes", nuevo);
    const std::string put = "POST admin/personajes/{id} (PUT)";
    if (s_.Requiere(put, {"GET personajes (tras crear)"})) {
        const std::vector<std::string> cambiado = {ids_.Nombre("personaje cambiado"),
                                                   "Historia cambiada de la prueba " + ids_.Prefijo() + ".", imagen,
                                                   "modelos/" + ids_.Prefijo() + "-b.glb", Rutas::Valores::Leyenda};
        std::vector<std::string> form = {Rutas::Valores::Put};
        form.insert(form.end(), cambiado.begin(), cambiado.end());
        s_.Comprobar(put, put, Rutas::AdminPersonaje(creado_), form, {{Estados::Ok}});
        PersonajeCreado("GET personajes (tras modificar)", put, cambiado);
    } else {
        s_.Requiere("GET personajes (tras modificar)", {put});
    }
    s_.Comprobar("GET admin/usuarios", "GET admin/usuarios", Rutas::AdminUsuarios, {}, {{Estados::Ok}, {"usuarios"}});
    const std::string del = "POST admin/personajes/{id} (DELETE)";
    if (s_.Requiere(del, {"GET personajes (tras crear)"}))
        s_.Comprobar(del, del, Rutas::AdminPersonaje(creado_), {Rutas::Valores::Delete}, {{Estados::Ok}});
    const std::string despues = "GET personajes (tras eliminar)";
    if (s_.Requiere(despues, {del})) {
        const Llamada l = s_.Llamar("GET personajes", Rutas::Personajes, {});
        s_.Juzgar(despues, TablaRutas::De("GET personajes"), l, {{Estados::Ok}, {"personajes"}},
                  [this](const Llamada& lista) -> std::optional<std::string> {
                      const auto r = ApiTelvarion::Leer<RespuestaPersonajes>(lista.intercambio.texto);
                      for (const PersonajeApi& p : *r.personajes)
                          if (p.Id == creado_) return "el personaje " + std::to_string(creado_) + " sigue en la lista";
                      return std::nullopt;
                  });
    }
    // A character of the run for the bad-input cases to aim at, deleted with the others at the end.
    const std::vector<std::string> blanco = {ids_.Nombre("blanco"), "Blanco de la prueba " + ids_.Prefijo() + ".",
                                             imagen, "modelos/" + ids_.Prefijo() + "-blanco.glb", Rutas::Valores::Leyenda};
    s_.Llamar("POST admin/personajes", Rutas::AdminPersonajes, blanco, false);
    if (const auto p = Buscar(blanco[0])) blanco_ = p->Id;
}

Intercambio Recorrido::Salir(const std::string& token) {
    s_.UsarSesion(token);
    return s_.conductor().Tarea(ApiTelvarion::CerrarSesion());
}

void Recorrido::SesionesCerradas() {
    const std::string visitante = visitante_.token;
    if (s_.Requiere("POST logout", {"POST login"})) {
        if (visitante.empty()) {
            s_.Omite("POST logout", "no quedó una sesión de visitante abierta");
        } else {
            const Intercambio salida = Salir(visitante);
            s_.informe().Medir("POST logout", salida.milisegundos);
            // The app ignores the answer; it only has to come.
            if (salida.codigoHttp == 0) s_.Falla("POST logout", "sin respuesta", &salida);
            else s_.Pasa("POST logout", "HTTP " + std::to_string(salida.codigoHttp));
        }
    }
    const std::string admin = tokenAdmin_;
    if (!admin.empty()) Salir(admin);
    // What the app sends once its stored session is no longer valid: the screens go back to the
    // login only on "NO_AUTENTICADO", and the stored token goes only on HTTP 401.
    for (const RutaProtocolo& ruta : TablaRutas::Todas()) {
        if (ruta.acceso == Acceso::Libre || ruta.clave == "POST logout") continue;
        const std::string id = ruta.clave + " (sesión cerrada)";
        const auto ultima = s_.Ultimas().find(ruta.clave);
        if (!s_.Requiere(id, {"POST logout"})) continue;
        if (ultima == s_.Ultimas().end()) {
            s_.Omite(id, "la ruta no se probó antes con una sesión abierta");
            continue;
        }
        const std::string& cerrada = ruta.acceso == Acceso::Administrador ? admin : visitante;
        if (cerrada.empty()) {
            s_.Omite(id, "no hubo una sesión que cerrar para esta ruta");
            continue;
        }
        s_.UsarSesion(cerrada);
        const Llamada l = s_.Llamar(ruta, ultima->second.camino, ultima->second.valores, false);
        s_.Juzgar(id, ruta, l, {{Estados::NoAutenticado}, {}, true},
                  [](const Llamada& vencida) -> std::optional<std::string> {
                      if (!vencida.intercambio.sesionBorrada) return "la app no borró la sesión guardada";
                      return std::nullopt;
                  });
    }
    visitante_.token.clear();
    tokenAdmin_.clear();
}

std::optional<Sondeo::Llamada> Recorrido::ConCodigo(const std::string& id, std::string_view clave, const std::string& camino,
                                                    const std::string& email, const std::vector<std::string_view>& miembros) {
    if (!buzon_) {
        s_.Omite(id, "sin --outbox, --imap ni --ask-codes no hay cómo leer el código enviado a " + email);
        return std::nullopt;
    }
    const std::string codigo = buzon_->Esperar(email);
    if (codigo.empty()) {
        s_.Falla(id, "no llegó ningún código a " + email + " (buscado en " + buzon_->Descripcion() + ")");
        return std::nullopt;
    }
    // Both screens that send a code send the address trimmed and lower-cased, then the code.
    Llamada l = s_.Llamar(clave, camino, {Minusculas(email), codigo});
    if (!s_.Juzgar(id, TablaRutas::De(clave), l, {{Estados::Ok}, miembros})) return std::nullopt;
    return l;
}

void Recorrido::CambioDeCorreo() {
    Visitante& v = visitante_;
    const std::string login = "POST login (antes de cambiar el correo)";
    const std::string correo = "POST perfil/correo";
    const std::string sinVerificar = "POST login (correo nuevo sin verificar)";
    const std::string id = "POST registro/verificar (correo nuevo)";
    if (s_.Requiere(login, {"POST login"})) Entrar(login, v.email, v.contrasena, true, v.token);
    const std::string nuevo = ids_.Correo("b");
    if (buzon_) buzon_->Marcar(nuevo);
    if (s_.Requiere(correo, {login}) &&
        s_.Comprobar(correo, correo, Rutas::PerfilCorreo, {v.contrasena, nuevo}, {{Estados::NoVerificado}})) {
        // The profile screen signs the user out: the new address is verified at the next login.
        ApiTelvarion::BorrarSesion();
        v.token.clear();
        v.email = nuevo;
    }
    if (s_.Requiere(sinVerificar, {correo}))
        s_.Comprobar(sinVerificar, "POST login", Rutas::Login, {v.email, v.contrasena}, {{Estados::NoVerificado}});
    if (!s_.Requiere(id, {correo})) return;
    if (const auto l = ConCodigo(id, "POST registro/verificar", Rutas::RegistroVerificar, v.email, kSesion))
        v.token = ApiTelvarion::Leer<RespuestaSesion>(l->intercambio.texto).token;
}

void Recorrido::Recuperacion() {
    Visitante& v = visitante_;
    const std::string enviar = "POST recuperar/enviar";
    const std::string validar = "POST recuperar/validar";
    const std::string cambiar = "POST recuperar/cambiar";
    const std::string login = "POST login (contraseña recuperada)";
    s_.UsarSesion("");
    const std::string email = Minusculas(v.email);
    if (buzon_) buzon_->Marcar(v.email);
    if (s_.Requiere(enviar, {"POST registro/verificar"}))
        s_.Comprobar(enviar, enviar, Rutas::RecuperarEnviar, {email}, {{Estados::Ok}});
    std::string permiso;
    if (s_.Requiere(validar, {enviar})) {
        if (const auto l = ConCodigo(validar, validar, Rutas::RecuperarValidar, v.email, {"permiso"}))
            permiso = ApiTelvarion::Leer<RespuestaPermiso>(l->intercambio.texto).permiso;
    }
    const std::string nueva = ids_.Contrasena();
    if (s_.Requiere(cambiar, {validar}) &&
        s_.Comprobar(cambiar, cambiar, Rutas::RecuperarCambiar, {email, permiso, nueva}, {{Estados::Ok}}))
        v.contrasena = nueva;
    if (s_.Requiere(login, {cambiar})) Entrar(login, v.email, v.contrasena, true, v.token);
}

void Recorrido::Tiempos() {
    for (int n = 0; n < kRepeticiones; ++n) {
        for (const auto& [clave, ultima] : s_.Ultimas()) {
            const RutaProtocolo& ruta = TablaRutas::De(clave);
            // A route that did not answer well is not timed again: it may be one that never answers.
            if (ruta.metodo != "GET" || s_.informe().De(clave) != Veredicto::Pasa) continue;
            s_.UsarSesion(ruta.acceso == Acceso::Administrador ? tokenAdmin_ : visitante_.token);
            if (ruta.acceso != Acceso::Libre && ApiTelvarion::Token().empty()) continue;
            s_.Llamar(ruta, ultima.camino, ultima.valores, false);
        }
    }
}

void Recorrido::Limpieza() {
    const std::string id = "limpieza";
    const bool creo = s_.informe().De("POST login (administrador)") == Veredicto::Pasa;
    if (tokenAdmin_.empty() && creo) EntrarComoAdministrador("POST login (administrador, para limpiar)");
    if (tokenAdmin_.empty()) {
        s_.Omite(id, creo ? "sin sesión de administrador no se pueden borrar los personajes de la prueba"
                          : "sin administrador la prueba no creó personajes");
    } else {
        s_.UsarSesion(tokenAdmin_, admin_.email, 2);
        std::vector<std::string> quedan;
        int borrados = 0;
        const Llamada l = s_.Llamar("GET personajes", Rutas::Personajes, {});
        const auto r = ApiTelvarion::Leer<RespuestaPersonajes>(l.intercambio.texto);
        for (const PersonajeApi& p : r.personajes.value_or(std::vector<PersonajeApi>{})) {
            if (!ids_.EsNuestro(p.Nombre) && !ids_.EsNuestro(p.Historia) && !ids_.EsNuestro(p.Modelo_3d)) continue;
            const Llamada borrado = s_.Llamar("POST admin/personajes/{id} (DELETE)", Rutas::AdminPersonaje(p.Id),
                                              {Rutas::Valores::Delete}, false);
            if (ApiTelvarion::Leer<RespuestaApi>(borrado.intercambio.texto).Ok()) ++borrados;
            else quedan.push_back(std::to_string(p.Id) + " «" + p.Nombre + "»");
        }
        if (quedan.empty()) s_.Pasa(id, "personajes de la prueba borrados: " + std::to_string(borrados));
        else s_.Falla(id, "no se pudieron borrar: " + quedan.front() + (quedan.size() > 1 ? " y otros" : ""));
        Salir(tokenAdmin_);
    }
    if (!visitante_.token.empty()) Salir(visitante_.token);
    s_.UsarSesion("");
}
