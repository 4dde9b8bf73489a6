/*
 * Drives the registration screen from the outside: taps and typing go in, and the tests read back
 * the requests sent, the options, the colours and the notice or panel shown. The fixture opens the
 * scene with a scripted country list and offers steps to choose a place, fill the text fields and
 * accept the terms. An answer is scripted under its route before the tap that asks for it, and
 * waiting afterwards lets it reach the screen. Recorded requests pile up across reloads within a
 * test, so counts have to allow for the earlier ones.
 */
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "PantallaCuentas.h"
#include "app/accounts/Guardar.h"
#include "app/accounts/VerificarCorreo.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Toggle.h"

namespace {

using Campos = std::vector<std::pair<std::string, std::string>>;

// Colours are compared exactly in these tests, so both constants must hold the very float values
// the screen uses for a plain and for a marked control.
constexpr engine::Color kBlanco{1, 1, 1, 1};
constexpr engine::Color kError{1, 0.6f, 0.6f, 0.5f};
// The tests choose by position: the placeholder takes option 0, so option 1 is Colombia with id 57
// and option 2 is Ecuador with id 593.
constexpr const char* kPaises =
    R"({"status":"OK","message":"","opciones":[{"id":"57","nombre":"Colombia"},{"id":"593","nombre":"Ecuador"}]})";
// The leading zero of 05 must survive as text; an id that passed through a number would come out
// as 5 and fail the request checks.
constexpr const char* kDepartamentos =
    R"({"status":"OK","message":"","opciones":[{"id":"05","nombre":"Antioquia"},{"id":"76","nombre":"Valle del Cauca"}]})";
constexpr const char* kMunicipios =
    R"({"status":"OK","message":"","opciones":[{"id":"05001","nombre":"Medellín"},{"id":"05088","nombre":"Bello"}]})";

// Has to stay above the paths built from it, because objects at namespace scope in one file are
// initialised in the order they are defined.
const std::string kF = "Registro/Vista/Formulario/";
const std::string kNombre = kF + "Nombre/Campo";
const std::string kCorreo = kF + "Correo/Campo";
const std::string kClave = kF + "Contrasena/Campo";
const std::string kConfirmar = kF + "Confirmar/Campo";
const std::string kPais = kF + "Pais/Lista";
const std::string kDepartamento = kF + "Lugar/Departamento/Lista";
const std::string kMunicipio = kF + "Lugar/Municipio/Lista";
// The Toggle sits on this object, but taps go to its children: Casilla flips it, while Etiqueta
// opens the terms dialog.
const std::string kTerminos = kF + "Terminos";
const std::string kRegistrar = kF + "Registrar";

// Fixture for the registration form. Abrir must come first, since the other steps act on the scene
// it loads; FormularioValido then joins ElegirLugar, Llenar and a tap on the terms.
class GuardarTest : public PantallaCuentas {
protected:
    // The form with its country list answered `paises`.
    void Abrir(const std::string& paises = kPaises) {
        // The scene asks for the countries as it starts, so their answer has to be in place before
        // the load.
        Responder("paises", paises);
        Cargar("Registro");
        Esperar();
    }
    // Opens the dropdown and taps its option `indice`.
    void Elegir(const std::string& dropdown, int indice) {
        // The open list has the same path whichever dropdown it belongs to, so the dropdown is
        // tapped first. The wait at the end lets a request set off by the choice be answered.
        Tocar(dropdown);
        Tocar("Lista desplegable/Panel/Contenido/Opcion " + std::to_string(indice));
        Esperar();
    }
    // Colombia, Antioquia, Medellín.
    void ElegirLugar() {
        // Each list is scripted just before the choice that requests it. Choosing the municipality
        // requests nothing, so a full place costs two requests on top of the country list.
        Responder("departamentos", kDepartamentos);
        Elegir(kPais, 1);
        Responder("municipios", kMunicipios);
        Elegir(kDepartamento, 1);
        Elegir(kMunicipio, 1);
    }
    void Llenar(const std::string& nombre, const std::string& correo, const std::string& clave,
                const std::string& confirmacion) {
        // Spelling out std::pair once fixes the element type, which lets the remaining entries be
        // plain braces.
        for (const auto& [campo, texto] : {std::pair{kNombre, nombre}, {kCorreo, correo}, {kClave, clave},
                                           {kConfirmar, confirmacion}}) {
            // Emptied first so that nothing from the previous case carries over, also when the new
            // text is empty.
            Vaciar(campo);
            Rellenar(campo, texto);
        }
    }
    // A complete, valid form with the terms accepted.
    void FormularioValido() {
        // Needs the terms still off, because the last tap flips the toggle: a second call on the
        // same form would untick them. The blanks around name and address are there to be trimmed
        // on sending.
        ElegirLugar();
        Llenar("  Ana Ruiz ", " Ana@Correo.co ", "Clave#2024", "Clave#2024");
        Tocar(kTerminos + "/Casilla");
    }
    // Texts in list order with the placeholder included, so a position here is the index that
    // Elegir takes.
    std::vector<std::string> Opciones(const std::string& dropdown) const {
        std::vector<std::string> textos;
        for (const auto& o : Componente<engine::Dropdown>(dropdown).Options()) textos.push_back(o.text);
        return textos;
    }
    bool Registrable() const { return Componente<engine::Button>(kRegistrar).Interactable(); }
    // Cuts the API base off each address by its length, which is right only while the requests go
    // to that API. The query stays, as in departamentos?id_pais=593.
    std::vector<std::string> Rutas() const {
        std::vector<std::string> rutas;
        for (const auto& p : transporte->Requests()) rutas.push_back(p.url.substr(ApiTelvarion::Api().size()));
        return rutas;
    }
};

// Only the countries are requested at the start; departments and municipalities wait for a choice
// above them.
TEST_F(GuardarTest, StartLimitsTheFieldsLoadsTheCountriesAndWaitsForTheTerms) {
    Abrir();
    EXPECT_EQ(Rutas(), std::vector<std::string>{"paises"});
    EXPECT_EQ(transporte->Requests()[0].method, "GET");
    EXPECT_EQ(Opciones(kPais), (std::vector<std::string>{"Selecciona una opción", "Colombia", "Ecuador"}));
    EXPECT_EQ(Componente<engine::Dropdown>(kPais).Value(), 0);
    EXPECT_EQ(Componente<engine::InputField>(kNombre).CharacterLimit(), 50);
    EXPECT_EQ(Componente<engine::InputField>(kCorreo).CharacterLimit(), 100);
    EXPECT_EQ(Componente<engine::InputField>(kClave).CharacterLimit(), 12);
    EXPECT_EQ(Componente<engine::InputField>(kConfirmar).CharacterLimit(), 12);
    EXPECT_FALSE(Registrable());

    // More than 12 characters cannot be typed into a password field.
    Rellenar(kClave, "Clave#2024abcd");
    EXPECT_EQ(Componente<engine::InputField>(kClave).GetText(), "Clave#2024ab");

    // The register button follows the terms, ticked on the box or through the dialog's "Acepto".
    Tocar(kTerminos + "/Casilla");
    EXPECT_TRUE(Registrable());
    Tocar(kTerminos + "/Casilla");
    EXPECT_FALSE(Registrable());
    // The terms are off again here, so it is the dialog's button that turns them on, not the tap
    // on the label.
    Tocar(kTerminos + "/Etiqueta");
    ASSERT_TRUE(Visible("TerminosCondiciones"));
    Tocar("TerminosCondiciones/Caja/Botones/BotonAcepto");
    EXPECT_TRUE(Componente<engine::Toggle>(kTerminos).IsOn());
    EXPECT_TRUE(Registrable());
}

// Each round checks first and taps afterwards: masked, shown, masked again. The third tap leaves
// the fields unmasked for the final check. The two passwords differ, so a mix-up between the
// fields would show.
TEST_F(GuardarTest, TheShowToggleUnmasksBothPasswordsWithoutLosingThem) {
    Abrir();
    Rellenar(kClave, "Clave#1");
    Rellenar(kConfirmar, "Clave#2");
    using Tipo = engine::InputField::ContentType;
    for (Tipo esperado : {Tipo::Password, Tipo::Standard, Tipo::Password}) {
        for (const std::string& campo : {kClave, kConfirmar})
            EXPECT_EQ(Componente<engine::InputField>(campo).GetContentType(), esperado) << campo;
        // The label draws one asterisk per character, seven for Clave#1, while the field keeps the
        // real text.
        EXPECT_EQ(Componente<engine::Label>(kClave + "/Texto").GetText(),
                  esperado == Tipo::Password ? "*******" : "Clave#1");
        Tocar(kF + "MostrarContrasena/Casilla");
    }
    EXPECT_EQ(Componente<engine::InputField>(kConfirmar).GetText(), "Clave#2");
}

TEST_F(GuardarTest, TheDropdownsCascadeWithTheIdsAsReceived) {
    Abrir();
    Responder("departamentos", kDepartamentos);
    // Option 2 is Ecuador, so 593 must go out. The scripted departments are the same for either
    // country; the id in the request is what tells them apart.
    Elegir(kPais, 2);
    EXPECT_EQ(Rutas().back(), "departamentos?id_pais=593");
    EXPECT_EQ(Opciones(kDepartamento), (std::vector<std::string>{"Selecciona una opción", "Antioquia", "Valle del Cauca"}));

    Responder("municipios", kMunicipios);
    Elegir(kDepartamento, 1);
    EXPECT_EQ(Rutas().back(), "municipios?id_departamento=05");
    EXPECT_EQ(Opciones(kMunicipio), (std::vector<std::string>{"Selecciona una opción", "Medellín", "Bello"}));
    Elegir(kMunicipio, 2);
    EXPECT_EQ(Peticiones(), 3u);  // the municipalities have no listener

    // Re-choosing the placeholder country asks for "0"; the reloaded departments go back to their
    // placeholder without reloading the municipalities, which keep their old list.
    Responder("departamentos", kDepartamentos);
    Elegir(kPais, 0);
    EXPECT_EQ(Rutas(), (std::vector<std::string>{"paises", "departamentos?id_pais=593", "municipios?id_departamento=05",
                                                 "departamentos?id_pais=0"}));
    // The department falls from option 1 to 0 as its new list arrives, yet the routes above show
    // no second municipios request, and Bello stays chosen as option 2.
    EXPECT_EQ(Componente<engine::Dropdown>(kDepartamento).Value(), 0);
    EXPECT_EQ(Componente<engine::Dropdown>(kMunicipio).Value(), 2);
}

TEST_F(GuardarTest, AListThatFailsToArriveKeepsWhatTheDropdownHad) {
    struct Caso {
        const char* respuesta;
        const char* mensaje;
    };
    // Three ways to fail: an empty body, which gives the fixed connection message; status OK
    // without opciones, which still counts as a failure and shows its own message; and an error
    // status with null options.
    const Caso casos[] = {
        {"", "No hay conexión con el servidor. Revisa tu internet."},
        {R"({"status":"OK","message":"No hay países."})", "No hay países."},
        {R"({"status":"ERROR","message":"Servicio en mantenimiento.","opciones":null})", "Servicio en mantenimiento."},
    };
    for (const Caso& caso : casos) {
        Abrir(kPaises);
        Responder("departamentos", kDepartamentos);
        // A good department list is loaded first, so the failed request for Ecuador has something
        // to leave untouched.
        Elegir(kPais, 1);
        Responder("departamentos", caso.respuesta);
        Elegir(kPais, 2);
        EXPECT_EQ(TextoDelAviso(), caso.mensaje);
        EXPECT_EQ(Opciones(kDepartamento), (std::vector<std::string>{"Selecciona una opción", "Antioquia", "Valle del Cauca"}));
        CerrarAviso();
        // The ids stayed with their list: choosing a department still sends one of them.
        Responder("municipios", kMunicipios);
        // Option 2 is Valle del Cauca, id 76, from the list loaded for Colombia, although Ecuador
        // has been chosen since.
        Elegir(kDepartamento, 2);
        EXPECT_EQ(Rutas().back(), "municipios?id_departamento=76");
    }
    // A country list that never arrived leaves the scene's placeholder, and nothing to cascade.
    const size_t antes = Peticiones();
    Abrir("");
    EXPECT_EQ(TextoDelAviso(), "No hay conexión con el servidor. Revisa tu internet.");
    CerrarAviso();
    Elegir(kPais, 0);
    EXPECT_EQ(Opciones(kPais), std::vector<std::string>{"Selecciona una opción"});
    EXPECT_EQ(Peticiones(), antes + 1);
}

// All faults are marked in one pass, but the notice names one: the address first, then the
// password, and the general text when neither of them is at fault.
TEST_F(GuardarTest, LocalChecksMarkEveryFaultyControlAndNameTheFirstProblem) {
    const char* correo = "El correo no tiene un formato válido. Ejemplo: tunombre@ejemplo.com";
    const char* clave = "La contraseña debe tener mínimo 8 caracteres, con mayúscula, minúscula, número y símbolo.";
    const char* revisa = "Revisa los campos marcados en rojo.";
    struct Caso {
        const char* nombre;
        const char* correo;
        const char* clave;
        const char* confirmacion;
        const char* mensaje;
        // Order does not matter, as the list is only searched; a control absent from it must be
        // white.
        std::vector<std::string> marcados;
    };
    // Ab1!xyz has every kind of character but only 7 of the 8 needed; Abcdefg1 has 8 but no
    // symbol. In ABCDEFG1ñ the ñ cannot supply both the lower-case letter and the symbol. The
    // confirmation is compared with case, and a name of blanks counts as empty. In the last row
    // Clave 2024 passes the password check, its space serving as the symbol, while two other
    // controls are marked.
    const Caso casos[] = {
        {"Ana", "ana@correo", "corta", "corta", correo, {kCorreo, kClave}},
        {"Ana", "ana @correo.co", "Clave#2024", "Clave#2024", correo, {kCorreo}},
        {"Ana", "ana@@correo.co", "Clave#2024", "Clave#2024", correo, {kCorreo}},
        {"Ana", "ana@correo.co", "Ab1!xyz", "Ab1!xyz", clave, {kClave}},
        {"Ana", "ana@correo.co", "Abcdefg1", "Abcdefg1", clave, {kClave}},
        {"Ana", "ana@correo.co", "ABCDEFG1ñ", "ABCDEFG1ñ", clave, {kClave}},
        {"Ana", "ana@correo.co", "Clave#2024", "clave#2024", revisa, {kConfirmar}},
        {"   ", "ana@correo.co", "Clave#2024", "Clave#2024", revisa, {kNombre}},
        {"", "ana@correo.co", "Clave 2024", "Clave 2025", revisa, {kConfirmar, kNombre}},
    };
    Abrir();
    ElegirLugar();
    // With the terms off the button is disabled and none of the checks would run.
    Tocar(kTerminos + "/Casilla");
    const std::vector<std::string> controles = {kCorreo, kClave, kConfirmar, kNombre, kPais, kDepartamento, kMunicipio};
    // One form serves all rows, so each attempt must also clear the marks of the one before: the
    // first row marks the password and the second expects it white.
    for (const Caso& caso : casos) {
        Llenar(caso.nombre, caso.correo, caso.clave, caso.confirmacion);
        Tocar(kRegistrar);
        EXPECT_EQ(TextoDelAviso(), caso.mensaje) << caso.correo << " " << caso.clave;
        for (const std::string& control : controles) {
            const bool marcado = std::find(caso.marcados.begin(), caso.marcados.end(), control) != caso.marcados.end();
            EXPECT_EQ(ColorDe(control), marcado ? kError : kBlanco) << control << " con " << caso.correo << " " << caso.clave;
        }
        EXPECT_TRUE(Registrable());
        CerrarAviso();
    }
    EXPECT_EQ(Peticiones(), 3u);  // the three lists only
}

// A place is missing in two ways, with the placeholder chosen or with no list at all, and both
// must be marked like an empty field.
TEST_F(GuardarTest, APlaceLeftOnThePlaceholderOrNeverLoadedIsMarked) {
    Abrir();
    Llenar("Ana", "ana@correo.co", "Clave#2024", "Clave#2024");
    Tocar(kTerminos + "/Casilla");
    Tocar(kRegistrar);  // no country chosen; departments and municipalities never arrived
    EXPECT_EQ(TextoDelAviso(), "Revisa los campos marcados en rojo.");
    for (const std::string& lista : {kPais, kDepartamento, kMunicipio}) EXPECT_EQ(ColorDe(lista), kError) << lista;
    CerrarAviso();

    // The lists arrive now and only the municipality goes back to its placeholder, so the other
    // two marks must disappear on the next attempt.
    ElegirLugar();
    Elegir(kMunicipio, 0);
    Tocar(kRegistrar);
    EXPECT_EQ(ColorDe(kPais), kBlanco);
    EXPECT_EQ(ColorDe(kDepartamento), kBlanco);
    EXPECT_EQ(ColorDe(kMunicipio), kError);
    EXPECT_EQ(Peticiones(), 3u);
}

TEST_F(GuardarTest, AValidFormIsSentTrimmedWithTheChosenIdsWhileTheButtonWaits) {
    Abrir();
    FormularioValido();
    // The answer is held back for three frames so that the waiting state can be checked before
    // Esperar lets it in.
    Responder("registro", R"({"status":"ERROR","message":"Intenta más tarde."})").AfterFrames(3);
    Tocar(kRegistrar);
    EXPECT_FALSE(Registrable());
    EXPECT_EQ(UltimaRuta(), "registro");
    // The comparison covers order as well as content. The address loses its blanks but keeps its
    // capitals, the password goes as typed, the places go as ids, and the confirmation is not
    // sent.
    EXPECT_EQ(UltimoFormulario(), (Campos{{"Nombre", "Ana Ruiz"},
                                          {"Email", "Ana@Correo.co"},
                                          {"Contrasena", "Clave#2024"},
                                          {"id_pais", "57"},
                                          {"id_departamento", "05"},
                                          {"id_municipio", "05001"}}));
    Esperar();
    EXPECT_TRUE(Registrable());
    EXPECT_EQ(TextoDelAviso(), "Intenta más tarde.");
    EXPECT_EQ(Componente<engine::InputField>(kNombre).GetText(), "  Ana Ruiz ");  // nothing is cleared
    CerrarAviso();

    // Terms unticked while the request is on its way: the button stays off afterwards.
    Responder("registro", R"({"status":"ERROR","message":"Intenta más tarde."})").AfterFrames(3);
    Tocar(kRegistrar);
    Componente<engine::Toggle>(kTerminos).SetIsOn(false);
    Esperar();
    // Once answered, the button takes its state from the terms; merely switching it back on would
    // fail here.
    EXPECT_FALSE(Registrable());
    CerrarAviso();

    // Unticked and ticked again while one waits: still off, and a tap sends no second one.
    Responder("registro", R"({"status":"ERROR","message":"Intenta más tarde."})").AfterFrames(10);
    Tocar(kTerminos + "/Casilla");
    Tocar(kRegistrar);
    // Read after the tap, so it already includes the request in flight.
    const size_t enviadas = transporte->Requests().size();
    // Off and on again: with the terms accepted, only the pending request can still hold the
    // button off.
    Tocar(kTerminos + "/Casilla");
    Tocar(kTerminos + "/Casilla");
    EXPECT_FALSE(Registrable());
    Tocar(kRegistrar);
    EXPECT_EQ(transporte->Requests().size(), enviadas);
    Esperar();
    EXPECT_TRUE(Registrable());
}

TEST_F(GuardarTest, RefusalsAboutTheAddressMarkIt) {
    struct Caso {
        const char* respuesta;
        const char* mensaje;
        bool correoMarcado;
    };
    // The mark needs both the status DATOS_INVALIDOS and the right wording. The match is
    // case-sensitive: "correo" marks the field, "Correo" does not, and the Gmail message does
    // without either word. With status ERROR even "correo" leaves it white. A body that is not
    // JSON is reported as a lost connection.
    const Caso casos[] = {
        {R"({"status":"DATOS_INVALIDOS","message":"Ese correo ya está registrado."})", "Ese correo ya está registrado.", true},
        {R"({"status":"DATOS_INVALIDOS","message":"Usa una cuenta de Gmail."})", "Usa una cuenta de Gmail.", true},
        {R"({"status":"DATOS_INVALIDOS","message":"El Correo no existe."})", "El Correo no existe.", false},
        {R"({"status":"DATOS_INVALIDOS","message":"Elige un municipio."})", "Elige un municipio.", false},
        {R"({"status":"ERROR","message":"El correo no se pudo enviar."})", "El correo no se pudo enviar.", false},
        {"<html>500</html>", "No hay conexión con el servidor. Revisa tu internet.", false},
    };
    Abrir();
    FormularioValido();
    // The same form is sent again for each row, which works because a refusal clears no field; the
    // third row also shows that the mark of the second is removed.
    for (const Caso& caso : casos) {
        Responder("registro", caso.respuesta);
        Tocar(kRegistrar);
        Esperar();
        EXPECT_EQ(TextoDelAviso(), caso.mensaje);
        EXPECT_EQ(ColorDe(kCorreo), caso.correoMarcado ? kError : kBlanco) << caso.mensaje;
        EXPECT_TRUE(Registrable());
        CerrarAviso();
    }
}

TEST_F(GuardarTest, AnAcceptedRegistrationOpensTheVerificationPanelOrElseTheNotice) {
    struct Caso {
        const char* status;
        bool conPanel;
    };
    // Both statuses lead to the same result; what decides between panel and notice is whether the
    // form has a panel to open.
    const Caso casos[] = {{"OK", true}, {"REGISTRO_PENDIENTE", true}, {"OK", false}, {"REGISTRO_PENDIENTE", false}};
    for (const Caso& caso : casos) {
        Abrir();
        // Dropping the reference stands for a scene without the panel. The reload at the top of
        // each round restores it and also turns the terms off for FormularioValido.
        if (!caso.conPanel) Componente<Guardar>("Registro").verificarCorreo.Reset();
        FormularioValido();
        Responder("registro", std::string(R"({"status":")") + caso.status +
                                  R"(","message":"Te enviamos un código a tu correo."})");
        Tocar(kRegistrar);
        Esperar();
        const std::string clave = std::string(caso.status) + (caso.conPanel ? " con panel" : " sin panel");
        // Exactly one of the two may appear, so both are checked in every round.
        EXPECT_EQ(Visible("Verificacion/Panel"), caso.conPanel) << clave;
        EXPECT_EQ(AvisoAbierto(), !caso.conPanel) << clave;
        if (caso.conPanel) {
            EXPECT_EQ(Componente<engine::Label>("Verificacion/Panel/Tarjeta/Mensaje").GetText(),
                      "Te enviamos un código a tu correo.");
            EXPECT_EQ(Componente<VerificarCorreo>("Verificacion").Email(), "ana@correo.co");  // trimmed, then lower-cased
        } else {
            EXPECT_EQ(TextoDelAviso(), "Te enviamos un código a tu correo.");
        }
        EXPECT_TRUE(Registrable()) << clave;
    }
}

} // namespace
