#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SizeFitter.h"
#include "engine/ui/VerticalLayoutGroup.h"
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

    // A 400 x 400 view centred on `parent` that scrolls vertically over `rows` rows 100 high,
    // each made by `makeRow` inside the content; the first row starts at the view's top.
    struct ScrollList {
        engine::LayoutRect* content = nullptr;
        engine::ScrollRect* scroll = nullptr;
    };
    static ScrollList MakeScrollList(engine::LayoutRect& parent, int rows,
                                     const std::function<void(engine::LayoutRect& content, int row)>& makeRow) {
        engine::LayoutRect& view = Child("Vista", parent);
        view.SetSizeDelta({400, 400});
        view.GetObject().AddComponent<engine::RectMask>();
        view.GetObject().AddComponent<engine::Image>().SetColor({1, 1, 1, 0.001f});
        engine::LayoutRect& content = Child("Contenido", view);
        content.SetAnchorMin({0, 1});
        content.SetAnchorMax({1, 1});
        content.SetPivot({0.5f, 1});
        content.SetSizeDelta({0, 0});
        content.GetObject().AddComponent<engine::VerticalLayoutGroup>().SetChildForceExpandHeight(false);
        content.GetObject().AddComponent<engine::SizeFitter>().SetVerticalFit(engine::SizeFitter::FitMode::PreferredSize);
        for (int i = 0; i < rows; ++i) makeRow(content, i);
        auto& scroll = view.GetObject().AddComponent<engine::ScrollRect>();
        scroll.SetContent(&content);
        scroll.SetViewport(&view);
        scroll.SetHorizontal(false);
        return {&content, &scroll};
    }

    // Moves the engine's clock on by one frame at 60 per second, and runs it.
    void StepFrame() {
        static_cast<engine::ManualClock&>(engine.GetClock()).Advance(1.0 / 60);
        Step();
    }

    engine::Engine engine;
    engine::UiSystem& ui = engine::UiSystem::Of(engine);
};
