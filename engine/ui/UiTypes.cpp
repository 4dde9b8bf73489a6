/*
 * Fills the binding table that ties field names in scene files to the getters and setters of the
 * UI components. Widgets that share fields go through a template helper that adds the shared ones,
 * and the caller then adds those of its own. The names are what scene files contain, so renaming
 * one here breaks the files that use it. Order counts too: fields that build on others are
 * registered after them.
 */
#include "engine/ui/UiTypes.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScreenScaler.h"
#include "engine/ui/SizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFieldCodecs.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {
namespace {

// A reference field kept as a plain pointer by its widget: read and copied as a Ref.
// Every part of the toolkit but the rect itself lives in a rect and uses it unchecked.
template <class T>
ComponentTypeBuilder<T> RegisterUi(std::string name) {
    // LayoutRect is the one type below that is registered without this helper, since it would
    // otherwise need itself. The string has to match the name LayoutRect is registered under.
    return ComponentRegistry::Register<T>(std::move(name)).Needs("LayoutRect");
}

// V is given by the caller, while T and the accessor types are deduced. The accessors are kept by
// value in the two lambdas, and std::invoke lets them be member function pointers, inherited ones
// included. An empty Ref reaches the setter as a null pointer, so a setter used here has to cope
// with one.
template <class V, class T, class Get, class Set>
void Reference(ComponentTypeBuilder<T>& type, std::string name, Get get, Set set) {
    type.template Property<Ref<V>>(
        std::move(name), [get](const T& t) { return Ref<V>(std::invoke(get, t)); },
        [set](T& t, const Ref<V>& v) { std::invoke(set, t, v.Get()); });
}

// Takes the builder by reference, so the caller needs a named one; a temporary straight from
// RegisterUi would not bind.
template <class T>
void GraphicFields(ComponentTypeBuilder<T>& type) {
    type.template Property<Color>("color", &T::GetColor, &T::SetColor);
    type.template Property<bool>("raycastTarget", &T::RaycastTarget, &T::SetRaycastTarget);
}

// Takes the builder by value, so the result of RegisterUi can be passed straight in. T needs no
// particular base class, just accessors with these names.
template <class T>
void TextFields(ComponentTypeBuilder<T> type) {
    GraphicFields(type);
    // Enums are written as numbers: "alignment": 4 is MiddleCenter, and "fontStyle": 5 is 1 + 4,
    // Bold with UpperCase. An alignment of 9 lies outside the enum and is refused as a wrong
    // shape.
    type.template Property<std::string>("text", &T::GetText, &T::SetText)
        .template Property<std::shared_ptr<const Font>>("font", &T::GetFont, &T::SetFont)
        .template Property<float>("fontSize", &T::FontSize, &T::SetFontSize)
        .template Property<FontStyle>("fontStyle", &T::GetFontStyle, &T::SetFontStyle)
        .template Property<Alignment>("alignment", &T::GetAlignment, &T::SetAlignment)
        .template Property<bool>("wordWrap", &T::WordWrap, &T::SetWordWrap)
        .template Property<bool>("richText", &T::RichTextEnabled, &T::SetRichText)
        .template Property<float>("fontSizeMin", &T::FontSizeMin, &T::SetFontSizeMin)
        .template Property<float>("fontSizeMax", &T::FontSizeMax, &T::SetFontSizeMax)
        .template Property<bool>("autoSize", &T::AutoSize, &T::SetAutoSize);
}

// Hands the builder back so that a control can chain its own fields after the shared ones.
template <class T>
ComponentTypeBuilder<T> SelectableFields(ComponentTypeBuilder<T> type) {
    type.template Property<bool>("interactable", &T::Interactable, &T::SetInteractable)
        .template Property<Selectable::Transition>("transition", &T::GetTransition, &T::SetTransition)
        .template Property<ColorBlock>("colors", &T::Colors, &T::SetColors);
    // Reference is a free function that returns nothing, so it cannot sit in the Property chain
    // and needs a statement of its own.
    Reference<Graphic>(type, "targetGraphic", &T::TargetGraphic, &T::SetTargetGraphic);
    return type;
}

template <class T>
void LayoutGroupFields(ComponentTypeBuilder<T> type) {
    // Padding is listed as left, right, top, bottom: [10, 10, 5, 5] puts 10 at the sides and 5
    // above and below. "childAlignment": 1 is TopCenter.
    type.template Property<Padding>("padding", &T::GetPadding, &T::SetPadding)
        .template Property<float>("spacing", &T::Spacing, &T::SetSpacing)
        .template Property<Alignment>("childAlignment", &T::ChildAlignment, &T::SetChildAlignment)
        .template Property<bool>("childControlWidth", &T::ChildControlWidth, &T::SetChildControlWidth)
        .template Property<bool>("childControlHeight", &T::ChildControlHeight, &T::SetChildControlHeight)
        .template Property<bool>("childForceExpandWidth", &T::ChildForceExpandWidth, &T::SetChildForceExpandWidth)
        .template Property<bool>("childForceExpandHeight", &T::ChildForceExpandHeight, &T::SetChildForceExpandHeight);
}

void RegisterLayoutTypes() {
    // Offsets last: they are derived, so a file may give them instead of position and size.
    ComponentRegistry::Register<LayoutRect>("LayoutRect")
        .Property<Vector2>("anchorMin", &LayoutRect::AnchorMin, &LayoutRect::SetAnchorMin)
        .Property<Vector2>("anchorMax", &LayoutRect::AnchorMax, &LayoutRect::SetAnchorMax)
        .Property<Vector2>("pivot", &LayoutRect::Pivot, &LayoutRect::SetPivot)
        .Property<Vector2>("anchoredPosition", &LayoutRect::AnchoredPosition, &LayoutRect::SetAnchoredPosition)
        .Property<Vector2>("sizeDelta", &LayoutRect::SizeDelta, &LayoutRect::SetSizeDelta)
        .Property<Vector2>("localScale", &LayoutRect::LocalScale, &LayoutRect::SetLocalScale)
        .Property<Vector2>("offsetMin", &LayoutRect::OffsetMin, &LayoutRect::SetOffsetMin)
        .Property<Vector2>("offsetMax", &LayoutRect::OffsetMax, &LayoutRect::SetOffsetMax);
    RegisterUi<Canvas>("Canvas")
        .Property<int>("sortingOrder", &Canvas::SortingOrder, &Canvas::SetSortingOrder);
    RegisterUi<ScreenScaler>("ScreenScaler")
        .Property<ScreenScaler::ScaleMode>("uiScaleMode", &ScreenScaler::UiScaleMode, &ScreenScaler::SetUiScaleMode)
        .Property<float>("scaleFactor", &ScreenScaler::ScaleFactor, &ScreenScaler::SetScaleFactor)
        .Property<Vector2>("referenceResolution", &ScreenScaler::ReferenceResolution,
                           &ScreenScaler::SetReferenceResolution)
        .Property<ScreenScaler::ScreenMatchMode>("screenMatchMode", &ScreenScaler::GetScreenMatchMode,
                                                 &ScreenScaler::SetScreenMatchMode)
        .Property<float>("matchWidthOrHeight", &ScreenScaler::MatchWidthOrHeight, &ScreenScaler::SetMatchWidthOrHeight);
    // These two have no fields to set, but must still be registered so that a scene file can name
    // them.
    RegisterUi<Raycaster>("Raycaster");
    RegisterUi<RectMask>("RectMask");
    LayoutGroupFields(RegisterUi<VerticalLayoutGroup>("VerticalLayoutGroup"));
    LayoutGroupFields(RegisterUi<HorizontalLayoutGroup>("HorizontalLayoutGroup"));
    // A ListView offers scene files just the shared layout group fields; whatever else it needs
    // has to be set from code.
    LayoutGroupFields(RegisterUi<ListView>("ListView"));
    RegisterUi<LayoutElement>("LayoutElement")
        .Property<float>("minWidth", &LayoutElement::MinWidth, &LayoutElement::SetMinWidth)
        .Property<float>("minHeight", &LayoutElement::MinHeight, &LayoutElement::SetMinHeight)
        .Property<float>("preferredWidth", &LayoutElement::PreferredWidth, &LayoutElement::SetPreferredWidth)
        .Property<float>("preferredHeight", &LayoutElement::PreferredHeight, &LayoutElement::SetPreferredHeight)
        .Property<float>("flexibleWidth", &LayoutElement::FlexibleWidth, &LayoutElement::SetFlexibleWidth)
        .Property<float>("flexibleHeight", &LayoutElement::FlexibleHeight, &LayoutElement::SetFlexibleHeight);
    // Both axes use the same enum but are separate fields, so one can be fitted without touching
    // the other.
    RegisterUi<SizeFitter>("SizeFitter")
        .Property<SizeFitter::FitMode>("horizontalFit", &SizeFitter::HorizontalFit,
                                              &SizeFitter::SetHorizontalFit)
        .Property<SizeFitter::FitMode>("verticalFit", &SizeFitter::VerticalFit,
                                              &SizeFitter::SetVerticalFit);
}

void RegisterGraphicTypes() {
    auto image = RegisterUi<Image>("Image");
    GraphicFields(image);
    // The sprite is a shared asset: an instantiated copy points at the same Texture instead of
    // decoding the file again. A sliced picture is given with its frame, as in {"file":
    // "frame.png", "border": 24}.
    image.Property<std::shared_ptr<const Texture>>("sprite", &Image::Sprite, &Image::SetSprite)
        .Property<bool>("preserveAspect", &Image::PreserveAspect, &Image::SetPreserveAspect)
        .Property<Image::Type>("type", &Image::GetType, &Image::SetType);
    // Text and Label take the same set of fields, so a scene can swap one for the other without
    // renaming them.
    TextFields(RegisterUi<Text>("Text"));
    TextFields(RegisterUi<Label>("Label"));
    // Has neither "color" nor "raycastTarget", as it does not go through GraphicFields; its colour
    // is "effectColor".
    RegisterUi<Outline>("Outline")
        .Property<Color>("effectColor", &Outline::EffectColor, &Outline::SetEffectColor)
        .Property<Vector2>("effectDistance", &Outline::EffectDistance, &Outline::SetEffectDistance)
        .Property<bool>("useGraphicAlpha", &Outline::UseGraphicAlpha, &Outline::SetUseGraphicAlpha);
}

// The state of a control (isOn, value, text) is bound to its WithoutNotify setter, so that filling
// in a scene or a copy is not meant to pass for a change made by the user. Bind a new state field
// the same way.
void RegisterControlTypes() {
    SelectableFields(RegisterUi<Button>("Button"))
        .Property<std::vector<ComponentCall>>("onClick", &Button::ClickCalls, &Button::SetClickCalls);
    auto toggle = SelectableFields(RegisterUi<Toggle>("Toggle"));
    toggle.Property<bool>("isOn", &Toggle::IsOn, &Toggle::SetIsOnWithoutNotify);
    Reference<Graphic>(toggle, "graphic", &Toggle::GetGraphic, &Toggle::SetGraphic);

    auto slider = SelectableFields(RegisterUi<Slider>("Slider"));
    slider.Property<float>("minValue", &Slider::MinValue, &Slider::SetMinValue)
        .Property<float>("maxValue", &Slider::MaxValue, &Slider::SetMaxValue)
        .Property<bool>("wholeNumbers", &Slider::WholeNumbers, &Slider::SetWholeNumbers)
        .Property<Slider::Direction>("direction", &Slider::GetDirection, &Slider::SetDirection);
    Reference<LayoutRect>(slider, "fillRect", &Slider::FillRect, &Slider::SetFillRect);
    Reference<LayoutRect>(slider, "handleRect", &Slider::HandleRect, &Slider::SetHandleRect);
    // Comes after the range, wholeNumbers and both rects. With minValue 10, maxValue 20 and value
    // 15, applying the value first would set it against whatever range the slider had before.
    slider.Property<float>("value", &Slider::Value, &Slider::SetValueWithoutNotify);

    auto field = SelectableFields(RegisterUi<InputField>("InputField"));
    field.Property<int>("characterLimit", &InputField::CharacterLimit, &InputField::SetCharacterLimit)
        .Property<InputField::ContentType>("contentType", &InputField::GetContentType, &InputField::SetContentType)
        .Property<InputField::LineType>("lineType", &InputField::GetLineType, &InputField::SetLineType);
    Reference<TextGraphic>(field, "textComponent", &InputField::TextComponent, &InputField::SetTextComponent);
    Reference<Graphic>(field, "placeholder", &InputField::Placeholder, &InputField::SetPlaceholder);
    // Last for the same reason: the limit, the content type and the text component are in place
    // before the text arrives.
    field.Property<std::string>("text", &InputField::GetText, &InputField::SetTextWithoutNotify);

    auto dropdown = SelectableFields(RegisterUi<Dropdown>("Dropdown"));
    Reference<TextGraphic>(dropdown, "captionText", &Dropdown::CaptionText, &Dropdown::SetCaptionText);
    Reference<Image>(dropdown, "captionImage", &Dropdown::CaptionImage, &Dropdown::SetCaptionImage);
    // The options go before the value, so the number is set on a dropdown that already has its
    // list.
    dropdown.Property<std::vector<DropdownOption>>("options", &Dropdown::Options, &Dropdown::SetOptions)
        .Property<int>("value", &Dropdown::Value, &Dropdown::SetValueWithoutNotify);

    // Gets no SelectableFields: UiInput looks for scroll views apart from controls, so there is no
    // "interactable" or "colors" here.
    auto scroll = RegisterUi<ScrollRect>("ScrollRect");
    Reference<LayoutRect>(scroll, "content", &ScrollRect::Content, &ScrollRect::SetContent);
    Reference<LayoutRect>(scroll, "viewport", &ScrollRect::Viewport, &ScrollRect::SetViewport);
    scroll.Property<bool>("horizontal", &ScrollRect::Horizontal, &ScrollRect::SetHorizontal)
        .Property<bool>("vertical", &ScrollRect::Vertical, &ScrollRect::SetVertical)
        .Property<ScrollRect::MovementType>("movementType", &ScrollRect::GetMovementType, &ScrollRect::SetMovementType)
        .Property<float>("scrollSensitivity", &ScrollRect::ScrollSensitivity, &ScrollRect::SetScrollSensitivity);
}

} // namespace

// The layout group goes first, so LayoutRect is in the table before the types that name it as a
// need.
void RegisterUiTypes() {
    RegisterLayoutTypes();
    RegisterGraphicTypes();
    RegisterControlTypes();
}

} // namespace engine
