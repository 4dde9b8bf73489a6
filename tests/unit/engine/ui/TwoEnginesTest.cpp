#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/LayoutSystem.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/VisualChanges.h"

using namespace engine;

namespace {

// A root canvas with a focused input field on it, in the current engine.
InputField& FocusedFieldOnACanvas(const std::string& name) {
    Object& root = Object::Create(name);
    root.AddComponent<Canvas>();
    Object& field = Object::Create("Campo", &root);
    auto& input = field.AddComponent<InputField>();
    input.ActivateInputField();
    return input;
}

} // namespace

// A second engine in the same process (as tests make) sees none of the first one's canvases,
// focus, pending layouts or visual changes, and leaves them as they were when it goes.
TEST(TwoEnginesTest, EachEngineKeepsItsOwnUi) {
    Screen::Use(DeviceProfile::Plain1080x1920());
    Engine first(std::make_unique<ManualClock>());
    InputField& firstField = FocusedFieldOnACanvas("Primero");
    first.Frame();
    LayoutSystem::MarkDirty(firstField.GetObject());
    const uint64_t firstLaidOut = LayoutSystem::TreesLaidOut();
    const uint64_t firstChanges = VisualChanges::Count();
    {
        Engine second(std::make_unique<ManualClock>());
        EXPECT_TRUE(Canvas::All().empty());
        EXPECT_EQ(InputField::Focused(), nullptr);
        EXPECT_EQ(VisualChanges::Count(), 0u);
        second.Frame();
        EXPECT_EQ(LayoutSystem::TreesLaidOut(), 0u) << "the first engine's pending tree was laid out by the second";

        InputField& secondField = FocusedFieldOnACanvas("Segundo");
        EXPECT_EQ(InputField::Focused(), &secondField);
        ASSERT_EQ(Canvas::All().size(), 1u);
        EXPECT_EQ(&Canvas::All()[0]->GetObject(), second.FindRoot("Segundo"));
        EXPECT_NE(&UiSystem::Current(), &UiSystem::Of(first));
    }
    EXPECT_EQ(&Engine::Current(), &first);
    EXPECT_EQ(InputField::Focused(), &firstField);
    ASSERT_EQ(Canvas::All().size(), 1u);
    EXPECT_EQ(&Canvas::All()[0]->GetObject(), first.FindRoot("Primero"));
    EXPECT_EQ(VisualChanges::Count(), firstChanges);
    first.Frame();
    EXPECT_EQ(LayoutSystem::TreesLaidOut(), firstLaidOut + 1);
}
