#pragma once
// A headless screen with an overlay canvas and an event system, for widget tests that inject
// pointer input. Screen 1080 x 1920; the canvas's rectangle covers it with its centre at
// (540, 960).
#include "engine/core/Player.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <string>

namespace widgettest {

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Player::Reset();
        engine::Player::SetFocus(true);
        engine::Screen::SetResolution(1080, 1920);
        canvasObject = engine::GameObject::Create<engine::RectTransform>("Canvas");
        canvas = canvasObject->AddComponent<engine::Canvas>();
        events = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        engine::Canvas::ForceUpdateCanvases();
    }
    void TearDown() override { engine::Player::Reset(); }

    // A rectangle under `parent` (the canvas by default), centred at `pos` from the parent's centre.
    engine::Ref<engine::RectTransform> Rect(const std::string& name, engine::Vector2 size,
                                            engine::Vector2 pos = {0, 0},
                                            engine::Ref<engine::Transform> parent = nullptr) {
        auto go = engine::GameObject::Create<engine::RectTransform>(name);
        go->transform()->SetParent(parent ? parent : canvasObject->transform(), false);
        auto rt = engine::RefCast<engine::RectTransform>(go->transform());
        rt->set_sizeDelta(size);
        rt->set_anchoredPosition(pos);
        return rt;
    }
    // A rectangle with an image that takes pointer hits.
    engine::Ref<engine::Image> HitImage(const std::string& name, engine::Vector2 size, engine::Vector2 pos = {0, 0},
                                        engine::Ref<engine::Transform> parent = nullptr) {
        return Rect(name, size, pos, parent)->gameObject()->AddComponent<engine::Image>();
    }
    static engine::Vector2 Centre() { return {540, 960}; }

    engine::Ref<engine::GameObject> canvasObject;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::EventSystem> events;
};

} // namespace widgettest
