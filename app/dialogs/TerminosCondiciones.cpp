/*
 * Builds a modal terms dialog in code and links it to a form's toggle. Preparar remembers the
 * toggle and puts a button on its label; a tap there runs Mostrar, which has Crear build the
 * object tree when no live one exists and then activates it. The text is composed once per build
 * from a template and the deployment's values, so those must be loaded before the first showing.
 * Both footer buttons end by hiding the root, and Aceptar first switches the remembered toggle on.
 * Root, toggle and font are static state shared by these steps.
 */
#include "app/dialogs/TerminosCondiciones.h"

#include <string_view>
#include <utility>

#include "app/deployment/Despliegue.h"
#include "app/dialogs/PiezasDialogo.h"
#include "engine/ui/Button.h"
#include "engine/ui/SizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;

namespace {

// The terms as shown: rich text, one bold heading and one paragraph per section. The words in
// braces are the deployment's names, filled in by Contenido().
constexpr const char* PlantillaContenido =
    "<b>1. Qué es Telvarion</b>\n"
    "Telvarion es una aplicación de realidad aumentada que da a conocer los mitos y leyendas que "
    "representan las esculturas del {parque}, en {region}. Es un proyecto académico de {institucion}. "
    "Sus desarrolladores, {responsable1} y {responsable2}, son los responsables del tratamiento de tus "
    "datos personales.\n\n"
    "<b>2. Datos que se recogen</b>\n"
    "Para crear tu cuenta te pedimos tu nombre, tu correo electrónico, el municipio donde vives y una "
    "contraseña, que se guarda cifrada y nadie puede leer. También registramos los mitos que escaneas, la "
    "fecha de tu último acceso y, por seguridad, la fecha, la dirección IP y el dispositivo desde el que "
    "haces acciones como iniciar sesión o cambiar la contraseña.\n\n"
    "<b>3. Para qué se usan</b>\n"
    "Usamos tus datos para crear y proteger tu cuenta, verificar tu correo electrónico, guardar tu "
    "progreso de escaneo, detectar accesos indebidos y elaborar estadísticas generales de uso del parque. "
    "No vendemos tus datos ni los compartimos con terceros.\n\n"
    "<b>4. Uso de la cámara</b>\n"
    "La cámara solo se usa para reconocer las esculturas, y ese reconocimiento se hace en tu propio "
    "teléfono. La aplicación no toma ni guarda fotos ni videos.\n\n"
    "<b>5. Tus derechos (Ley 1581 de 2012)</b>\n"
    "Puedes consultar, actualizar y corregir tus datos desde tu perfil. También puedes pedir a los "
    "responsables del proyecto, a través de su sitio web ({sitioWeb}), que eliminen tu cuenta y tus datos. "
    "Las cuentas cuyo correo electrónico nunca se verifica se eliminan automáticamente.\n\n"
    "<b>6. Seguridad</b>\n"
    "Tus datos viajan cifrados por una conexión segura, y las contraseñas y los códigos se guardan "
    "cifrados. Después de varios intentos fallidos, el acceso se bloquea durante un tiempo. Eres "
    "responsable de no compartir tu contraseña con nadie.\n\n"
    "<b>7. Contenido</b>\n"
    "Las historias, imágenes y modelos 3D se usan con fines culturales y educativos. No está permitido "
    "copiarlos ni venderlos sin autorización, conforme a la Ley 23 de 1982.\n\n"
    "<b>8. Menores de edad</b>\n"
    "Los menores de edad deben registrarse con la autorización y el acompañamiento de sus padres o "
    "tutores, conforme a la Ley 1098 de 2006.\n\n"
    "<b>9. Uso adecuado</b>\n"
    "Usa la aplicación con respeto por el parque y sus esculturas. El proyecto puede actualizar estos "
    "términos; los cambios se anunciarán en la aplicación o en su sitio web ({sitioWeb}).\n\n"
    "Al marcar la casilla aceptas estos términos y autorizas el tratamiento de tus datos para los fines "
    "aquí descritos.";

// Replaces each occurrence of `marca` in place. The search resumes after the inserted value, so a
// value that contains its own mark is not expanded again and cannot loop forever. With "{region}"
// found at 10 and a value of 5 bytes, the next search starts at 15. `marca` must not be empty: an
// empty one matches at every position and the loop would not end.
void Sustituir(std::string& texto, std::string_view marca, const std::string& valor) {
    for (size_t i = texto.find(marca); i != std::string::npos; i = texto.find(marca, i + valor.size()))
        texto.replace(i, marca.size(), valor);
}

// What the toggle's label says once prepared: the basic text kind without the underline.
constexpr const char* EtiquetaTexto = "Acepto los <b><color=#004D00>términos y condiciones</color></b>";
constexpr const char* EtiquetaLabel = "Acepto los <b><color=#004D00><u>términos y condiciones</u></color></b>";

// Rewrites the toggle's label, of the basic text kind first, else the app's rich label, and
// returns it; nullptr when the toggle has neither.
TextGraphic* ReescribirEtiqueta(Toggle& toggle) {
    // Inactive children count too, so the label is found even while it is hidden. Rich text goes
    // on because the new string carries tags.
    if (Text* texto = toggle.GetObject().GetComponentInChildren<Text>(Inactive::Include)) {
        texto->SetRichText(true);
        texto->SetText(EtiquetaTexto);
        return texto;
    }
    if (Label* label = toggle.GetObject().GetComponentInChildren<Label>(Inactive::Include)) {
        label->SetRichText(true);
        label->SetText(EtiquetaLabel);
        return label;
    }
    return nullptr;
}

} // namespace

// Works on a copy, so the template keeps its marks for the next build. The replacements run in
// sequence: a park name containing "{region}" would have it filled by the following call.
// "{sitioWeb}" stands twice in the template and one call fills both; an empty value simply removes
// its mark.
std::string TerminosCondiciones::Contenido() {
    const Despliegue& d = Despliegue::Actual();
    std::string texto = PlantillaContenido;
    Sustituir(texto, "{parque}", d.parque);
    Sustituir(texto, "{region}", d.region);
    Sustituir(texto, "{institucion}", d.institucion);
    Sustituir(texto, "{responsable1}", d.responsable1);
    Sustituir(texto, "{responsable2}", d.responsable2);
    Sustituir(texto, "{sitioWeb}", d.sitioWeb);
    return texto;
}

// A null toggle leaves the previously remembered one in place.
void TerminosCondiciones::Preparar(Toggle* toggle) {
    if (!toggle) return;
    casilla = toggle;
    TextGraphic* etiqueta = ReescribirEtiqueta(*toggle);
    if (!etiqueta) return;
    // The label's own button takes the tap before the toggle does: it opens the terms instead
    // of ticking the box, and shows no press of its own.
    etiqueta->SetRaycastTarget(true);
    Button& boton = etiqueta->GetObject().GetOrAddComponent<Button>();
    boton.SetTransition(Selectable::Transition::None);
    // Preparar may run again on the same label; clearing first keeps a single Mostrar listener
    // instead of one per call. It also drops listeners added by others.
    boton.OnClick().RemoveAllListeners();
    boton.OnClick().AddListener(boton, Mostrar);
}

// `raiz` turns empty when its scene is unloaded, so the next call builds a new tree in the scene
// then active. Crear leaves the root inactive, which is why both paths need the activation here.
void TerminosCondiciones::Mostrar() {
    if (!raiz) Crear();
    raiz->SetActive(true);
}

// The tree is hidden, not destroyed, so the next Mostrar reuses it with the text it was built
// with.
void TerminosCondiciones::Cerrar() {
    if (raiz) raiz->SetActive(false);
}

bool TerminosCondiciones::Abierto() { return raiz && raiz->ActiveInHierarchy(); }

// Sets the toggle rather than flipping it, so accepting twice never unticks it. When the toggle is
// gone with its scene, the dialog just closes.
void TerminosCondiciones::Aceptar() {
    if (casilla) casilla->SetIsOn(true);
    Cerrar();
}

void TerminosCondiciones::Crear() {
    using P = PiezasDialogo;
    // Must come before the first Texto or Boton call, since both take this font. At this point the
    // dialog's own buttons do not exist yet, so the search cannot find one of them.
    fuente = P::FuenteDeLosBotones();
    LayoutRect& raizRt = P::LienzoModal("TerminosCondiciones", 950);
    raiz = raizRt.GetObject();

    LayoutRect& caja = P::Hijo("Caja", raizRt);
    // With zero offsets the anchors alone size the box: 0.94 - 0.06 gives 88% of the canvas width
    // and 0.93 - 0.07 gives 86% of its height, whatever the screen's shape.
    caja.SetAnchorMin({0.06f, 0.07f});
    caja.SetAnchorMax({0.94f, 0.93f});
    caja.SetOffsetMin({0, 0});
    caja.SetOffsetMax({0, 0});
    caja.GetObject().AddComponent<Image>().SetColor(P::blanco);

    LayoutRect& encabezado = P::Hijo("Encabezado", caja);
    encabezado.SetAnchorMin({0, 1});
    encabezado.SetAnchorMax({1, 1});
    encabezado.SetPivot({0.5f, 1});
    // The anchors already span the width, so x = 0 adds nothing to it, while y is the full height.
    // The pivot at the top makes the bar extend downwards from the box's edge.
    encabezado.SetSizeDelta({0, 150});
    encabezado.SetAnchoredPosition({0, 0});
    encabezado.GetObject().AddComponent<Image>().SetColor(P::verdeOscuro);
    Label& titulo = P::Texto("Titulo", encabezado, 46, FontStyle::Bold | FontStyle::UpperCase, P::blanco,
                             Alignment::MiddleCenter, fuente);
    P::Estirar(titulo.GetLayoutRect());
    titulo.SetText("Términos y condiciones");

    // 20 units clear of the header above and of the button row below.
    LayoutRect& vista = P::Hijo("Vista", caja);
    vista.SetAnchorMin({0, 0});
    vista.SetAnchorMax({1, 1});
    // The bottom inset is the row's 40 lift + its 130 height + 20, and the top inset is the
    // header's 150 + 20. Changing the header or the button row means changing these numbers too.
    vista.SetOffsetMin({50, 190});
    vista.SetOffsetMax({-50, -170});
    vista.GetObject().AddComponent<RectMask>();
    // Nearly invisible, but a touch target: a drag anywhere in the viewport scrolls.
    vista.GetObject().AddComponent<Image>().SetColor({1, 1, 1, 0.001f});

    LayoutRect& contenido = P::Hijo("Contenido", vista);
    contenido.SetAnchorMin({0, 1});
    contenido.SetAnchorMax({1, 1});
    contenido.SetPivot({0.5f, 1});
    contenido.SetOffsetMin({0, 0});
    contenido.SetOffsetMax({0, 0});
    // The group passes the label's preferred height up and the fitter applies it to the content,
    // which starts with no height. Without the pair the scroll view would have no range to move
    // through.
    auto& columna = contenido.GetObject().AddComponent<VerticalLayoutGroup>();
    columna.SetChildControlWidth(true);
    columna.SetChildControlHeight(true);
    columna.SetChildForceExpandHeight(false);
    contenido.GetObject().AddComponent<SizeFitter>().SetVerticalFit(
        SizeFitter::FitMode::PreferredSize);

    Label& texto = P::Texto("Texto", contenido, 36, FontStyle::Normal, P::negro, Alignment::TopLeft, fuente);
    texto.SetRichText(true);
    texto.SetText(Contenido());

    auto& desplazamiento = vista.GetObject().AddComponent<ScrollRect>();
    desplazamiento.SetContent(&contenido);
    desplazamiento.SetViewport(&vista);
    desplazamiento.SetHorizontal(false);
    desplazamiento.SetVertical(true);
    desplazamiento.SetMovementType(ScrollRect::MovementType::Clamped);
    desplazamiento.SetScrollSensitivity(30);

    LayoutRect& botones = P::Hijo("Botones", caja);
    botones.SetAnchorMin({0, 0});
    botones.SetAnchorMax({1, 0});
    botones.SetPivot({0.5f, 0});
    // Relative to the stretched width: 100 less leaves 50 on each side, in line with the text
    // above. On a canvas 1080 wide the box is 950.4, the row 850.4, and each of the two buttons
    // (850.4 - 40) / 2 = 405.2.
    botones.SetSizeDelta({-100, 130});
    botones.SetAnchoredPosition({0, 40});
    auto& fila = botones.GetObject().AddComponent<HorizontalLayoutGroup>();
    fila.SetSpacing(40);
    fila.SetChildControlWidth(true);
    fila.SetChildControlHeight(true);
    fila.SetChildForceExpandWidth(true);
    fila.SetChildForceExpandHeight(true);

    // Creation order is the order in the row, so this one comes first. It gets the border because
    // its white fill would vanish against the white box.
    Boton(botones, "Cerrar", P::blanco, P::verdeOscuro, Cerrar, true);
    Boton(botones, "Acepto", P::verdeOscuro, P::blanco, Aceptar, false);

    raiz->SetActive(false);
}

// `texto` is both the caption and the end of the object's name: "Cerrar" gives "BotonCerrar". No
// size or position is set here, so `padre` must carry a layout group that places its children.
void TerminosCondiciones::Boton(LayoutRect& padre, const std::string& texto, Color fondo, Color letra,
                                std::function<void()> accion, bool borde) {
    using P = PiezasDialogo;
    LayoutRect& rt = P::Hijo("Boton" + texto, padre);
    Object& go = rt.GetObject();
    go.AddComponent<Image>().SetColor(fondo);
    if (borde) {
        auto& contorno = go.AddComponent<Outline>();
        contorno.SetEffectColor(P::verdeOscuro);
        contorno.SetEffectDistance({4, -4});
    }
    Button& boton = go.AddComponent<Button>();
    boton.OnClick().AddListener(boton, std::move(accion));
    Label& etiqueta = P::Texto("Texto", rt, 44, FontStyle::Bold, letra, Alignment::MiddleCenter, fuente);
    P::Estirar(etiqueta.GetLayoutRect());
    etiqueta.SetText(texto);
}
