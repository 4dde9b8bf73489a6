// The list that keeps rows only for what is in view: how many rows exist, where they go
// (exactly where a vertical group puts real rows), how they are reused and bound again as the
// list scrolls, and what a shorter list does to the scroll.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Object.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/ListView.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScreenScaler.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SizeFitter.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;

namespace {

// A scroll view of 900 × 1000 layout units over a content fitted to its children, laid out by
// `Group` with the scenes' list settings, and a row template of 150 units.
class ListViewTest : public ::testing::Test {
protected:
    // The manual clock keeps real time out of the results. The screen is chosen here, before any
    // test builds a canvas on it.
    ListViewTest() : engine(std::make_unique<ManualClock>()) {
        Screen::Use(DeviceProfile::Plain1080x1920());
        RegisterUiTypes();  // rows are copies of the template
    }

    // Points into the scene without owning anything. The template in plantilla is inactive and
    // stays outside the content.
    struct Vista {
        ScrollRect* scroll;
        LayoutRect* content;
        Object* plantilla;
    };

    // The same construction serves for a VerticalLayoutGroup and a ListView, so that any
    // difference in where rows land comes from the group alone. The list is 400 units wide and
    // 1000 tall, and x places it across the canvas so that two can stand side by side.
    template <class Group>
    Vista Hacer(const std::string& nombre, float x) {
        Object& raiz = Object::Create(nombre);
        auto& canvasRect = raiz.AddComponent<LayoutRect>();
        raiz.AddComponent<Canvas>();
        raiz.AddComponent<ScreenScaler>().SetUiScaleMode(ScreenScaler::ScaleMode::ScaleWithScreenSize);
        LayoutRect& lista = LayoutRect::CreateChild("Lista", canvasRect);
        lista.SetAnchorMin({0, 0.5f});
        lista.SetAnchorMax({0, 0.5f});
        lista.SetAnchoredPosition({x, 0});
        lista.SetSizeDelta({400, 1000});
        lista.GetObject().AddComponent<RectMask>();
        auto& scroll = lista.GetObject().AddComponent<ScrollRect>();
        scroll.SetHorizontal(false);
        LayoutRect& content = LayoutRect::CreateChild("Contenido", lista);
        // Held by its top edge, so the height set by the fitter extends downwards and position 1
        // of the scroll shows the first row.
        content.SetAnchorMin({0, 1});
        content.SetAnchorMax({1, 1});
        content.SetPivot({0.5f, 1});
        content.SetSizeDelta({0, 0});
        auto& group = content.GetObject().AddComponent<Group>();
        // One padding of 24 and a spacing of 16: rows of 150 repeat every 166 units, the figure
        // behind the counts in the tests.
        group.SetPadding({0, 0, 0, 24});
        group.SetSpacing(16);
        group.SetChildForceExpandHeight(false);
        content.GetObject().AddComponent<SizeFitter>().SetVerticalFit(SizeFitter::FitMode::PreferredSize);
        scroll.SetContent(&content);
        // A child of the canvas and not of the content, so the group does not lay the template out
        // as a row.
        LayoutRect& plantilla = LayoutRect::CreateChild("Fila", canvasRect);
        plantilla.SetSizeDelta({400, 150});
        auto& alto = plantilla.GetObject().AddComponent<LayoutElement>();
        alto.SetPreferredHeight(150);
        // The minimum equals the preferred height, so a row is never squeezed below 150.
        alto.SetMinHeight(150);
        LayoutRect& texto = LayoutRect::CreateChild("Texto", plantilla);
        texto.Stretch();
        texto.GetObject().AddComponent<Label>();
        // Keeps the template itself off the screen. Copies made by hand start inactive too and
        // have to be switched on.
        plantilla.GetObject().SetActive(false);
        return {&scroll, &content, &plantilla.GetObject()};
    }

    static void Cabecera(LayoutRect& content) {
        LayoutRect& linea = LayoutRect::CreateChild("Cabecera", content);
        linea.GetObject().AddComponent<LayoutElement>().SetPreferredHeight(90);
        // Goes before the rows even when they already exist, which moves every row's child index
        // up by one.
        linea.GetObject().SetAsFirstSibling();
    }

    // Works only on a Vista made with ListView. The content is passed as the binder's owner, so
    // the binding lasts as long as the list does.
    void Mostrar(const Vista& v, size_t cuantos) {
        v.content->GetObject().GetComponent<ListView>()->Show(
            *v.content, *v.plantilla, cuantos, [this](Object& fila, size_t i) {
                fila.FindChild("Texto")->GetComponent<Label>()->SetText("Fila " + std::to_string(i));
                // Records the order of binding, which lets a test tell a row bound again from one
                // merely left as it was.
                enlazados.push_back(i);
            });
    }

    // Dereferenced without a check, so it must not be used on a view made with a
    // VerticalLayoutGroup.
    ListView& Lista(const Vista& v) const { return *v.content->GetObject().GetComponent<ListView>(); }
    static std::string Texto(const Object& fila) { return fila.FindChild("Texto")->GetComponent<Label>()->GetText(); }

    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Frame();
    }

    Engine engine;
    // Must stay below engine: members are initialised in the order of declaration, and this one is
    // obtained from the finished engine.
    UiSystem& ui = UiSystem::Of(engine);
    std::vector<size_t> enlazados;
};

TEST_F(ListViewTest, RowsAreMadeForWhatIsInViewAndTheContentIsAsTallAsEveryItem) {
    const Vista v = Hacer<ListView>("Lienzo", 500);
    Mostrar(v, 100000);
    Step();
    ListView& lista = Lista(v);
    EXPECT_EQ(lista.ItemCount(), 100000u);
    // Comes to 16,600,008 units. It counts all items though only a few rows exist, because the
    // scroll range depends on this height.
    EXPECT_FLOAT_EQ(v.content->GetRect().Height(), 24 + 100000 * 150.0f + 99999 * 16.0f);
    // 1000 units show rows 0 to 6 (166 apart); two more below as the margin.
    ASSERT_EQ(lista.RowCount(), 9u);
    // Row 6 starts at 6 x 166 = 996, just inside the 1000 units, so seven rows show and two follow
    // as margin. Nothing has scrolled yet, so rows made and rows in use are the same number.
    EXPECT_EQ(lista.RowsMade(), 9u);
    for (size_t i = 0; i < lista.RowCount(); ++i) {
        EXPECT_EQ(lista.ItemAt(i), i);
        EXPECT_EQ(Texto(lista.RowAt(i)), "Fila " + std::to_string(i));
        EXPECT_EQ(v.content->GetObject().Child(i).Name(), "Fila") << "rows are children in item order";
    }
}

// The real group is the measure: both lists get the same items, header and scroll position, and
// the rows that exist in the list must match their counterparts.
TEST_F(ListViewTest, RowsGoWhereAVerticalGroupPutsRealRowsAtEveryScrollPosition) {
    const Vista real = Hacer<VerticalLayoutGroup>("Real", 250);
    const Vista vista = Hacer<ListView>("Vista", 750);
    constexpr size_t n = 40;
    for (size_t i = 0; i < n; ++i) {
        Object& fila = Instantiate(*real.plantilla, &real.content->GetObject());
        // The copy inherits the template's inactive state, and an inactive row would take no place
        // in the group.
        fila.SetActive(true);
        fila.FindChild("Texto")->GetComponent<Label>()->SetText("Fila " + std::to_string(i));
    }
    Cabecera(*real.content);
    Mostrar(vista, n);
    // Added after Show, so the list must also make room for a sibling that arrives once its rows
    // are bound.
    Cabecera(*vista.content);
    Step();
    // Both come to 90 + 16 for the header, 40 x 150 + 39 x 16 for the rows and 24 of padding: 6754
    // units.
    EXPECT_FLOAT_EQ(vista.content->GetRect().Height(), real.content->GetRect().Height());
    // From 1, the top, to 0, the bottom, with uneven values between them so that the view's edge
    // cuts through rows at different places.
    for (const float posicion : {1.0f, 0.73f, 0.5f, 0.11f, 0.0f}) {
        real.scroll->SetVerticalNormalizedPosition(posicion);
        vista.scroll->SetVerticalNormalizedPosition(posicion);
        Step();
        ListView& lista = Lista(vista);
        ASSERT_GT(lista.RowCount(), 0u);
        for (size_t i = 0; i < lista.RowCount(); ++i) {
            const size_t item = lista.ItemAt(i);
            // Index 0 is the header, so item n is child n + 1. In the list, a row's child index
            // says nothing about its item once scrolled, hence ItemAt.
            const Rect esperado = real.content->GetObject().Child(item + 1).GetComponent<LayoutRect>()->WorldRect();
            const Rect hallado = lista.RowAt(i).GetComponent<LayoutRect>()->WorldRect();
            // The lists stand at 250 and 750, so 500 units times the canvas scale is taken off
            // before comparing the left edges.
            EXPECT_NEAR(hallado.min.x - 500 * real.scroll->GetObject().GetComponent<LayoutRect>()->Frame().scale.x,
                        esperado.min.x, 0.01f) << posicion << " " << item;
            EXPECT_NEAR(hallado.min.y, esperado.min.y, 0.01f) << posicion << " " << item;
            EXPECT_NEAR(hallado.size.y, esperado.size.y, 0.01f);
        }
        // The header is an ordinary child and must scroll with the content just as in the real
        // group.
        const Rect cabecera = vista.content->GetObject().Child(0).GetComponent<LayoutRect>()->WorldRect();
        EXPECT_NEAR(cabecera.min.y, real.content->GetObject().Child(0).GetComponent<LayoutRect>()->WorldRect().min.y,
                    0.01f);
    }
}

TEST_F(ListViewTest, ScrollingReusesTheRowsAndBindsEachToTheItemItShowsNow) {
    const Vista v = Hacer<ListView>("Lienzo", 500);
    Mostrar(v, 1000);
    Step();
    ListView& lista = Lista(v);
    // Many small steps make rows leave and enter one at a time; the jump to the end afterwards
    // replaces them all at once. Both must draw on the same few rows.
    for (int paso = 0; paso < 200; ++paso) {
        v.scroll->OnScroll({0, -40});  // the wheel, downwards
        Step();
    }
    v.scroll->SetVerticalNormalizedPosition(0);
    Step();
    // At most 8 rows of 166 units straddle 1000, plus the margin on both sides.
    EXPECT_LE(lista.RowsMade(), 8 + 2 * ListView::MarginRows) << "rows are reused, not made anew";
    // RowFor gives null for an item without a row, so this check must come before the pointer is
    // used. The last item must have a row now and the first one must not.
    ASSERT_NE(lista.RowFor(999), nullptr);
    EXPECT_EQ(Texto(*lista.RowFor(999)), "Fila 999");
    EXPECT_EQ(lista.RowFor(0), nullptr);
    for (size_t i = 0; i < lista.RowCount(); ++i)
        EXPECT_EQ(Texto(lista.RowAt(i)), "Fila " + std::to_string(lista.ItemAt(i)));
    // Emptied here so that the first entry below is the first binding caused by the jump back to
    // the top.
    enlazados.clear();
    v.scroll->SetVerticalNormalizedPosition(1);
    Step();
    EXPECT_EQ(Texto(*lista.RowFor(0)), "Fila 0");
    EXPECT_EQ(enlazados.front(), 0u) << "a row coming back into view is bound again";
}

TEST_F(ListViewTest, AShorterListClampsTheScrollAndHidesTheRowsItNoLongerNeeds) {
    const Vista v = Hacer<ListView>("Lienzo", 500);
    Mostrar(v, 1000);
    Step();
    // Starts from the very end of the long list, a position that does not exist in the short one.
    v.scroll->SetVerticalNormalizedPosition(0);
    Step();
    // Three rows need 24 + 3 x 150 + 2 x 16 = 506 units, less than the view's 1000, so there is
    // nothing left to scroll and the first row belongs at the top.
    Mostrar(v, 3);
    // Two frames, to let the new height and the scroll position that depends on it settle.
    Step(2);
    ListView& lista = Lista(v);
    ASSERT_EQ(lista.RowCount(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(Texto(lista.RowAt(i)), "Fila " + std::to_string(i));
    size_t activas = 0;
    const Object& content = v.content->GetObject();
    // Counts active children instead of all, since rows no longer needed may stay in the content
    // as long as they are hidden.
    for (size_t i = 0; i < content.ChildCount(); ++i) activas += content.Child(i).ActiveSelf();
    EXPECT_EQ(activas, 3u);
    EXPECT_FLOAT_EQ(lista.RowAt(0).GetComponent<LayoutRect>()->WorldRect().Max().y,
                    v.scroll->GetObject().GetComponent<LayoutRect>()->WorldRect().Max().y)
        << "the three rows show from the top";
    lista.Clear();
    Step();
    EXPECT_EQ(lista.RowCount(), 0u);
}

// Calls Show directly with an owner other than the content, so that the owner can be destroyed
// while the list lives on.
TEST_F(ListViewTest, ABinderWhoseOwnerIsGoneIsNotCalled) {
    const Vista v = Hacer<ListView>("Lienzo", 500);
    Object& dueno = Object::Create("Dueno");
    size_t llamadas = 0;
    Lista(v).Show(dueno, *v.plantilla, 50, [&](Object&, size_t) { ++llamadas; });
    // Taken before any Step: Show has already bound the first rows by the time it returns.
    const size_t primeras = llamadas;
    EXPECT_GT(primeras, 0u);
    Object::Destroy(dueno);
    Step();
    // Jumps to the other end of 50 items, where the rows would have to be bound to new items. The
    // unchanged count shows that the binder was left alone.
    v.scroll->SetVerticalNormalizedPosition(0);
    Step();
    EXPECT_EQ(llamadas, primeras);
}

} // namespace
