#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScreenScaler.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/UiSystem.h"

// An engine on a manual clock with the UI's frame steps, on a plain 1080 x 1920 screen.
class UiFixture : public ::testing::Test {
protected:
    UiFixture() : engine(std::make_unique<engine::ManualClock>()) {
        engine::Screen::Use(engine::DeviceProfile::Plain1080x1920());
    }

    void Step() { engine.Frame(); }

    // A child with a layout rectangle, attached keeping its local values.
    static engine::LayoutRect& Child(const std::string& name, engine::LayoutRect& parent) {
        return engine::LayoutRect::CreateChild(name, parent);
    }

    // Fills the parent, less `inset` on every side.
    static void Stretch(engine::LayoutRect& rt, engine::Vector2 inset = {}) {
        rt.Stretch(inset);
    }

    // A screen-space canvas that scales against 1080 x 1920 with match 0.5, and takes touches.
    static engine::LayoutRect& MakeCanvas(const std::string& name, int sortingOrder) {
        engine::Object& root = engine::Object::Create(name);
        auto& rt = root.AddComponent<engine::LayoutRect>();
        root.AddComponent<engine::Canvas>().SetSortingOrder(sortingOrder);
        auto& scaler = root.AddComponent<engine::ScreenScaler>();
        scaler.SetUiScaleMode(engine::ScreenScaler::ScaleMode::ScaleWithScreenSize);
        scaler.SetReferenceResolution({1080, 1920});
        scaler.SetMatchWidthOrHeight(0.5f);
        root.AddComponent<engine::Raycaster>();
        return rt;
    }

    engine::Engine engine;
    engine::UiSystem& ui = engine::UiSystem::Of(engine);
};
