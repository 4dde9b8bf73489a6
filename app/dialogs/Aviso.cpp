/*
 * Shows one modal message box, built on first use and then reused by switching its root object on
 * and off. Mostrar turns blank text away, hides expanded dropdown lists, builds the tree if the
 * root reference is empty, then sets the text and activates the root; Cerrar, which is also the
 * button's listener, deactivates it. Crear sets the shared root and label references together, so
 * a live root tells Mostrar that the label is there to be written.
 */
#include "app/dialogs/Aviso.h"

#include "app/dialogs/PiezasDialogo.h"
#include "engine/text/Unicode.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/SizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;

void Aviso::Mostrar(std::string_view mensaje) {
    if (Unicode::IsBlank(mensaje)) return;
    // An open dropdown list draws above every canvas, the notice's too: it closes first.
    for (Dropdown* lista : Engine::Current().FindObjectsOfType<Dropdown>(Inactive::Exclude))
        if (lista->IsExpanded()) lista->Hide();
    // The reference is empty before the first message and again once the scene that held the
    // dialog is gone, so the tree is built anew.
    if (!raiz) Crear();
    texto->SetText(std::string(mensaje));
    raiz->SetActive(true);
}

void Aviso::Cerrar() {
    if (raiz) raiz->SetActive(false);
}

bool Aviso::Abierto() { return raiz && raiz->ActiveInHierarchy(); }

void Aviso::Crear() {
    using P = PiezasDialogo;
    fuente = P::FuenteDeLosBotones();
    // Order 1000 puts the notice above the terms dialog, whose canvas uses 950.
    LayoutRect& raizRt = P::LienzoModal("Aviso", 1000);
    raiz = raizRt.GetObject();

    // The box is 900 wide and as tall as its content: header, margins, message and button.
    LayoutRect& caja = P::Hijo("Caja", raizRt);
    caja.SetPivot({0.5f, 0.5f});
    caja.SetAnchorMin({0.5f, 0.5f});
    caja.SetAnchorMax({0.5f, 0.5f});
    // The height of 0 is just a start: the fitter below sets it from the column. Inside the
    // margins, 900 - 2 × 60 leaves 780 for message and button.
    caja.SetSizeDelta({900, 0});
    caja.GetObject().AddComponent<Image>().SetColor(P::blanco);
    Columna(caja.GetObject(), 0, 0);
    caja.GetObject().AddComponent<SizeFitter>().SetVerticalFit(SizeFitter::FitMode::PreferredSize);

    LayoutRect& encabezado = P::Hijo("Encabezado", caja);
    encabezado.GetObject().AddComponent<Image>().SetColor(P::verdeOscuro);
    encabezado.GetObject().AddComponent<LayoutElement>().SetPreferredHeight(130);
    Label& titulo = P::Texto("Titulo", encabezado, 54, FontStyle::Bold | FontStyle::UpperCase, P::blanco,
                             Alignment::MiddleCenter, fuente);
    P::Estirar(titulo.GetLayoutRect());
    titulo.SetText("Aviso");

    LayoutRect& contenido = P::Hijo("Contenido", caja);
    Columna(contenido.GetObject(), 60, 50);
    texto = P::Texto("Mensaje", contenido, 44, FontStyle::Normal, P::negro, Alignment::MiddleCenter, fuente);

    LayoutRect& boton = P::Hijo("BotonAceptar", contenido);
    boton.GetObject().AddComponent<Image>().SetColor(P::verdeOscuro);
    boton.GetObject().AddComponent<LayoutElement>().SetPreferredHeight(130);
    Button& aceptarBoton = boton.GetObject().AddComponent<Button>();
    aceptarBoton.OnClick().AddListener(aceptarBoton, Cerrar);
    Label& aceptar =
        P::Texto("Texto", boton, 46, FontStyle::Bold, P::blanco, Alignment::MiddleCenter, fuente);
    P::Estirar(aceptar.GetLayoutRect());
    aceptar.SetText("Aceptar");

    // Stays hidden until Mostrar has set the message.
    raiz->SetActive(false);
}

void Aviso::Columna(Object& go, int margen, float espacio) {
    auto& columna = go.AddComponent<VerticalLayoutGroup>();
    columna.SetPadding(Padding::All(static_cast<float>(margen)));
    columna.SetSpacing(espacio);
    columna.SetChildAlignment(Alignment::MiddleCenter);
    columna.SetChildControlWidth(true);
    columna.SetChildControlHeight(true);
    columna.SetChildForceExpandWidth(true);
    // Rows keep their preferred height, such as 130 for the header, and are not stretched.
    columna.SetChildForceExpandHeight(false);
}
