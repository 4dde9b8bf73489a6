#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/DropdownOption.h"
#include "engine/ui/Event.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextGraphic.h"

namespace engine {

class Object;

// A choice among options. Its caption text shows the chosen option; a tap opens the list of
// options over the whole screen (on a canvas of its own above every other), where a tap on an
// option chooses it and a tap anywhere else closes the list. Value-changed listeners hear only
// real changes of the chosen index.
class Dropdown : public Selectable {
public:
    // The list's canvas draws above everything else.
    static constexpr int kListSortingOrder = 30000;

    const std::vector<DropdownOption>& Options() const { return options_; }
    void SetOptions(std::vector<DropdownOption> options);
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<DropdownOption>& options);
    // Removes every option and puts the value back on 0, telling no listener.
    void ClearOptions();

    int Value() const { return value_; }
    // Kept within the options; with no options the value stays as it is.
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    Event<int>& OnValueChanged() { return onValueChanged_; }

    TextGraphic* CaptionText() const { return captionText_.Get(); }
    void SetCaptionText(TextGraphic* caption);
    Image* CaptionImage() const { return captionImage_.Get(); }
    void SetCaptionImage(Image* image);
    // Shows the chosen option in the caption again.
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(list_); }
    // The open list's root object, or nullptr.
    Object* List() const { return list_.Get(); }

    void OnPointerClick(const PointerEvent&) override { Show(); }

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class DropdownList;
    void Assign(int value, bool notify);
    void Choose(int index);

    std::vector<DropdownOption> options_;
    int value_ = 0;
    Ref<TextGraphic> captionText_;
    Ref<Image> captionImage_;
    Ref<Object> list_;
    Event<int> onValueChanged_;
};

} // namespace engine
