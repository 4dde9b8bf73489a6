#pragma once

#include <string>
#include <string_view>

#include "engine/core/EnumFieldMax.h"
#include "engine/core/Ref.h"
#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextGraphic.h"

namespace engine {

// A field the user types into. A tap gives it the keyboard focus; typing adds at the end,
// backspace removes the last character, enter ends the editing of a single-line field (and starts
// a new line in a multi-line one). Losing the focus ends the editing too.
//
// Its text, whether typed or assigned, keeps to the content type (integer numbers: digits, and a
// '-' only first) and to the character limit, counted in UTF-16 code units (0: no limit); text
// over the limit is cut before the first character that does not fit whole, so a character is
// never split. Its text component shows the text as typed, tags included (one '*' per character
// for a password); its placeholder shows while the text is empty.
class InputField : public Selectable {
public:
    enum class ContentType { Standard, Password, IntegerNumber };
    enum class LineType { SingleLine, MultiLineNewline };

    const std::string& GetText() const { return text_; }
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    int CharacterLimit() const { return characterLimit_; }
    // Cuts the current text too when it is longer.
    void SetCharacterLimit(int limit);
    ContentType GetContentType() const { return contentType_; }
    void SetContentType(ContentType type);
    LineType GetLineType() const { return lineType_; }
    void SetLineType(LineType type) { lineType_ = type; }
    TextGraphic* TextComponent() const { return textComponent_.Get(); }
    void SetTextComponent(TextGraphic* text);
    Graphic* Placeholder() const { return placeholder_.Get(); }
    void SetPlaceholder(Graphic* placeholder);
    Event<const std::string&>& OnValueChanged() { return onValueChanged_; }
    Event<const std::string&>& OnEndEdit() { return onEndEdit_; }
    // Enter in a single-line field, after its editing has ended: the user means "done".
    Event<const std::string&>& OnSubmit() { return onSubmit_; }
    // Shows the text again in the text component and the placeholder, as they are now.
    void ForceLabelUpdate();

    // Keyboard focus; at most one field of an engine has it.
    static InputField* Focused();
    bool IsFocused() const;
    void ActivateInputField();
    void DeactivateInputField();

    // Keyboard input, from UiInput while the field has the focus.
    void TypeText(std::string_view typed);
    void DeleteBackward();
    void Submit();

    void OnPointerClick(const PointerEvent&) override { ActivateInputField(); }

protected:
    void OnDisable() override;
    void InteractableChanged() override;

private:
    // `text` cut to the content type and the limit.
    std::string Accepted(std::string_view text) const;
    bool Admits(const std::string& before, char32_t c) const;
    void Assign(std::string text, bool notify);

    std::string text_;
    int characterLimit_ = 0;
    ContentType contentType_ = ContentType::Standard;
    LineType lineType_ = LineType::SingleLine;
    Ref<TextGraphic> textComponent_;
    Ref<Graphic> placeholder_;
    Event<const std::string&> onValueChanged_;
    Event<const std::string&> onEndEdit_;
    Event<const std::string&> onSubmit_;
};

template <>
inline constexpr std::optional<long long> kEnumFieldMax<InputField::ContentType> = static_cast<long long>(InputField::ContentType::IntegerNumber);
template <>
inline constexpr std::optional<long long> kEnumFieldMax<InputField::LineType> = static_cast<long long>(InputField::LineType::MultiLineNewline);

} // namespace engine
