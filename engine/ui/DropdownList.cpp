/*
 * Builds the open list as a separate object tree: a canvas at the dropdown's scale, a full-screen
 * blocker that closes the list, and a masked, scrolling panel with one button row per option. The
 * field's rectangle is measured in screen pixels and divided by the scale, so the panel lines up
 * with it. Taps go back to the owner through Hide and Choose. Layout is forced before the scroll
 * position is set.
 */
#include "engine/ui/DropdownList.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScreenScaler.h"
#include "engine/ui/SizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutSystem.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {
namespace {

constexpr Color kChosenRow{0.86f, 0.86f, 0.86f, 1};
constexpr float kTextInset = 20;

// Takes the top-most canvas whether or not it is enabled, unlike Canvas::RootOf, and falls back to
// 1 when there is none.
float RootCanvasScale(const Object& object) {
    const Canvas* root = nullptr;
    for (const Object* o = &object; o; o = o->Parent())
        if (auto* canvas = o->GetComponent<Canvas>()) root = canvas;
    return root ? root->ScaleFactor() : 1;
}

// A row's label takes the look of the caption.
void StyleLike(Label& label, const TextGraphic* caption) {
    label.SetRichText(false);
    label.SetWordWrap(false);
    label.SetAlignment(Alignment::MiddleLeft);
    label.SetRaycastTarget(false);
    // Without a caption the label keeps its own default font, size, style and colour.
    if (!caption) return;
    label.SetFont(caption->GetFont());
    label.SetFontSize(caption->FontSize());
    label.SetFontStyle(caption->GetFontStyle());
    label.SetColor(caption->GetColor());
}

} // namespace

Object& DropdownList::Build(Dropdown& owner) {
    const Rect field = owner.GetObject().GetComponent<LayoutRect>()->WorldRect();
    const float scale = RootCanvasScale(owner.GetObject());

    Object& root = Object::Create("Lista desplegable");
    LayoutRect& rootRt = root.AddComponent<LayoutRect>();
    root.AddComponent<Canvas>().SetSortingOrder(Dropdown::kListSortingOrder);
    root.AddComponent<ScreenScaler>().SetScaleFactor(scale);
    root.AddComponent<Raycaster>();

    // A tap beside the list closes it and reaches nothing else.
    LayoutRect& blocker = LayoutRect::CreateChild("Bloqueo", rootRt);
    blocker.Stretch();
    blocker.GetObject().AddComponent<Image>().SetColor(Color::Clear());
    auto& close = blocker.GetObject().AddComponent<Button>();
    close.SetTransition(Selectable::Transition::None);
    // The dropdown is also passed as the listener's owner, which ties the subscription to the
    // object the lambda captures by reference.
    close.OnClick().AddListener(owner, [&owner] { owner.Hide(); });

    const int count = static_cast<int>(owner.Options().size());
    const float rowHeight = field.size.y / scale;
    const float below = field.min.y / scale;
    const float above = (static_cast<float>(Screen::Current().Height()) - field.Max().y) / scale;
    const float wanted = rowHeight * static_cast<float>(count);
    // Opens downwards if all rows fit or there is at least as much room below as above. On a
    // screen 1920 high at scale 2, a field from y 400 to 480 has rows of 40, 200 below and 720
    // above: 4 options need 160 and open down, 8 need 320 and open up.
    const bool down = wanted <= below || below >= above;
    const float height = std::min(wanted, down ? below : above);

    LayoutRect& panel = LayoutRect::CreateChild("Panel", rootRt);
    panel.SetAnchorMin({0, 0});
    panel.SetAnchorMax({0, 0});
    // The pivot sits on the edge touching the field, so the panel extends away from it in either
    // direction.
    panel.SetPivot({0, down ? 1.0f : 0.0f});
    panel.SetAnchoredPosition({field.min.x / scale, (down ? field.min.y : field.Max().y) / scale});
    panel.SetSizeDelta({field.size.x / scale, height});
    panel.GetObject().AddComponent<Image>();
    panel.GetObject().AddComponent<Outline>().SetEffectColor({0, 0, 0, 0.35f});
    panel.GetObject().AddComponent<RectMask>();

    LayoutRect& content = LayoutRect::CreateChild("Contenido", panel);
    // Anchored along the panel's top edge with its pivot there, the content takes the panel's
    // width and grows downwards as the fitter sets its height.
    content.SetAnchorMin({0, 1});
    content.SetAnchorMax({1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, 0});
    auto& column = content.GetObject().AddComponent<VerticalLayoutGroup>();
    // Rows keep the field's height instead of being stretched to share spare room.
    column.SetChildForceExpandHeight(false);
    content.GetObject().AddComponent<SizeFitter>().SetVerticalFit(SizeFitter::FitMode::PreferredSize);

    for (int i = 0; i < count; ++i) {
        LayoutRect& row = LayoutRect::CreateChild("Opcion " + std::to_string(i), content);
        row.GetObject().AddComponent<Image>().SetColor(i == owner.Value() ? kChosenRow : Color::White());
        row.GetObject().AddComponent<LayoutElement>().SetPreferredHeight(rowHeight);
        // The index is captured by value because the loop variable is gone by the time a row is
        // tapped.
        row.GetObject().AddComponent<Button>().OnClick().AddListener(owner, [&owner, i] { owner.Choose(i); });
        LayoutRect& text = LayoutRect::CreateChild("Texto", row);
        text.Stretch({kTextInset, 0});
        auto& label = text.GetObject().AddComponent<Label>();
        StyleLike(label, owner.CaptionText());
        label.SetText(owner.Options()[static_cast<size_t>(i)].text);
    }

    auto& scroll = panel.GetObject().AddComponent<ScrollRect>();
    scroll.SetContent(&content);
    scroll.SetHorizontal(false);
    scroll.SetScrollSensitivity(rowHeight / 2);
    // The scroll position depends on the content's height, which is only known after layout.
    // Position 1 is the top and 0 the bottom: option 1 of 5 gives 1 - 1/4 = 0.75. Requiring more
    // than one option also keeps the divisor above zero.
    LayoutSystem::ForceUpdate(rootRt);
    // The chosen option is in view when the list opens.
    if (count > 1 && wanted > height)
        scroll.SetVerticalNormalizedPosition(1 - static_cast<float>(owner.Value()) / static_cast<float>(count - 1));
    return root;
}

} // namespace engine
