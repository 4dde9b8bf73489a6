/*
 * Holds the options and the chosen index, and copies the choice into the caption whenever either
 * changes. Value changes go through Assign, which clamps, updates the caption and then notifies.
 * Show has DropdownList build the list, whose rows call back into Choose; disabling or destroying
 * the control closes it.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/AssignIfDifferent.h"
#include "engine/core/Object.h"
#include "engine/ui/DropdownList.h"

namespace engine {

void Dropdown::SetOptions(std::vector<DropdownOption> options) {
    options_ = std::move(options);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) options_.push_back({text, nullptr});
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<DropdownOption>& options) {
    options_.insert(options_.end(), options.begin(), options.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options_.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::Assign(int value, bool notify) {
    if (options_.empty()) return;
    value = std::clamp(value, 0, static_cast<int>(options_.size()) - 1);
    // Compared after clamping: with 3 options and value 2, asking for 9 changes nothing and tells
    // no listener.
    if (!AssignIfDifferent(value_, value)) return;
    RefreshShownValue();
    if (notify) onValueChanged_.Invoke(value_);
}

void Dropdown::SetValue(int value) { Assign(value, true); }
void Dropdown::SetValueWithoutNotify(int value) { Assign(value, false); }

void Dropdown::SetCaptionText(TextGraphic* caption) {
    captionText_ = caption;
    RefreshShownValue();
}

void Dropdown::SetCaptionImage(Image* image) {
    captionImage_ = image;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // SetOptions does not clamp the value, so it can lie past the end: value 4 with 3 options
    // shows an empty caption and no image.
    const bool chosen = value_ >= 0 && value_ < static_cast<int>(options_.size());
    if (TextGraphic* caption = captionText_.Get()) caption->SetText(chosen ? options_[value_].text : "");
    if (Image* image = captionImage_.Get()) {
        image->SetSprite(chosen ? options_[value_].image : nullptr);
        image->SetEnabled(chosen && options_[value_].image);
    }
}

void Dropdown::Show() {
    if (list_ || !IsInteractable()) return;
    list_ = &DropdownList::Build(*this);
}

void Dropdown::Hide() {
    if (Object* list = list_.Get()) Object::Destroy(*list);
    // Dropping the reference at once makes IsExpanded false and lets Show build a new list.
    list_.Reset();
}

void Dropdown::Choose(int index) {
    // Listeners run here while the list is still open; it closes even when the index did not
    // change.
    SetValue(index);
    Hide();
}

void Dropdown::OnDisable() {
    Hide();
    Selectable::OnDisable();
}

void Dropdown::OnDestroy() { Hide(); }

} // namespace engine
