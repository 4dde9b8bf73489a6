/*
 * Filters typed and assigned strings into the text a field holds, and keeps its label, placeholder
 * and listeners in step with it. Every change of the text goes through Assign, whether it comes
 * from a setter, the keyboard or backspace. Keyboard focus is a single reference held by the
 * current UiSystem, so taking it means ending the other field's editing first.
 */
#include "engine/ui/InputField.h"

#include <glib.h>

#include "engine/core/AssignIfDifferent.h"
#include "engine/text/Unicode.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/VisualChanges.h"

namespace engine {
namespace {

std::string Utf8(char32_t c) {
    // Six bytes is the most g_unichar_to_utf8 writes, and it adds no terminator, hence the
    // explicit length.
    char buffer[6];
    const int length = g_unichar_to_utf8(static_cast<gunichar>(c), buffer);
    return std::string(buffer, static_cast<size_t>(length));
}

} // namespace

// `before` holds only what was already admitted, so for integers "a-5" gives "-5" (the 'a' is
// dropped first) and "1-5" gives "15".
bool InputField::Admits(const std::string& before, char32_t c) const {
    if (contentType_ == ContentType::IntegerNumber) return (c >= '0' && c <= '9') || (c == '-' && before.empty());
    return true;
}

std::string InputField::Accepted(std::string_view text) const {
    std::string accepted;
    if (contentType_ == ContentType::IntegerNumber) {
        // The view need not end in a null; the valid copy does, which ends the loop, and it must
        // be freed.
        gchar* valid = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
        for (const gchar* p = valid; *p; p = g_utf8_next_char(p)) {
            const char32_t c = g_utf8_get_char(p);
            if (Admits(accepted, c)) accepted += Utf8(c);
        }
        g_free(valid);
    } else {
        accepted = text;
    }
    // Cut after filtering, so dropped characters use up none of the limit.
    if (characterLimit_ > 0) accepted = Unicode::TruncateUtf16(accepted, static_cast<size_t>(characterLimit_));
    return accepted;
}

// Equal text stops here, with no event. The label is updated first, so listeners find it already
// showing the new text.
void InputField::Assign(std::string text, bool notify) {
    if (!AssignIfDifferent(text_, std::move(text))) return;
    ForceLabelUpdate();
    if (notify) onValueChanged_.Invoke(text_);
}

void InputField::SetText(std::string text) { Assign(Accepted(text), true); }
void InputField::SetTextWithoutNotify(std::string text) { Assign(Accepted(text), false); }

void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = limit;
    SetText(text_);
}

void InputField::SetContentType(ContentType type) {
    if (AssignIfDifferent(contentType_, type)) ForceLabelUpdate();
}

void InputField::SetTextComponent(TextGraphic* text) {
    textComponent_ = text;
    // What the user types is shown as typed: "<b>" in a name is no tag.
    if (text) text->SetRichText(false);
    ForceLabelUpdate();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    placeholder_ = placeholder;
    ForceLabelUpdate();
}

void InputField::ForceLabelUpdate() {
    if (TextGraphic* label = textComponent_.Get()) {
        // Counts characters, not bytes: a two-byte "é" gives one '*'.
        if (contentType_ == ContentType::Password)
            label->SetText(std::string(static_cast<size_t>(g_utf8_strlen(text_.data(), static_cast<gssize>(text_.size()))), '*'));
        else
            label->SetText(text_);
    }
    if (Graphic* placeholder = placeholder_.Get()) placeholder->SetEnabled(text_.empty());
}

InputField* InputField::Focused() { return UiSystem::Current().focused_.Get(); }

bool InputField::IsFocused() const { return UiSystem::Current().focused_ == this; }

void InputField::ActivateInputField() {
    if (!IsInteractable() || IsFocused()) return;
    if (InputField* other = Focused()) other->DeactivateInputField();
    UiSystem::Current().focused_ = this;
    VisualChanges::Raise();
}

void InputField::DeactivateInputField() {
    if (!IsFocused()) return;
    // Focus is released before listeners run, so one that deactivates this field again returns at
    // the check above and the end is not announced twice.
    UiSystem::Current().focused_.Reset();
    VisualChanges::Raise();
    onEndEdit_.Invoke(text_);
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::InteractableChanged() {
    if (!Interactable()) DeactivateInputField();
}

void InputField::TypeText(std::string_view typed) {
    std::string text = text_;
    gchar* valid = g_utf8_make_valid(typed.data(), static_cast<gssize>(typed.size()));
    bool afterReturn = false;
    for (const gchar* p = valid; *p; p = g_utf8_next_char(p)) {
        const char32_t c = g_utf8_get_char(p);
        // "\r\n" is one line break, as a lone "\r" or "\n" is.
        const bool secondHalf = afterReturn && c == '\n';
        afterReturn = c == '\r';
        if (secondHalf) continue;
        if (c == '\n' || c == '\r') {
            if (lineType_ == LineType::SingleLine) continue;
            text += '\n';
        } else if (Admits(text, c)) {
            text += Utf8(c);
        }
    }
    g_free(valid);
    // When the field is already full the cut gives back the same text, and Assign then tells
    // nobody.
    if (characterLimit_ > 0) text = Unicode::TruncateUtf16(text, static_cast<size_t>(characterLimit_));
    Assign(std::move(text), true);
}

void InputField::DeleteBackward() {
    if (text_.empty()) return;
    // Steps back over a whole UTF-8 character: in "aé" (three bytes) it finds offset 1 and leaves
    // "a".
    const gchar* last = g_utf8_find_prev_char(text_.data(), text_.data() + text_.size());
    Assign(text_.substr(0, last ? static_cast<size_t>(last - text_.data()) : 0), true);
}

void InputField::Submit() {
    if (lineType_ == LineType::MultiLineNewline) {
        TypeText("\n");
        return;
    }
    // End-edit listeners run first, so submit listeners receive any text those have set.
    DeactivateInputField();
    onSubmit_.Invoke(text_);
}

} // namespace engine
