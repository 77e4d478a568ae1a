/*
 * Shared base for the UI tests: it puts the engine into a known state around each case and offers
 * builders for rectangles, canvases and an event system, plus tolerant comparisons. The builders
 * create objects in the scene that SetUp has just reset, so they belong inside a running case.
 * Expected numbers in the tests rest on the screen size set here.
 */
#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <string>

namespace uitest {

using namespace engine;

// Every case starts from an empty scene, a 1080 x 1920 screen and only the default sorting layer.
class UITest : public ::testing::Test {
protected:
    void SetUp() override {
        Player::Reset();
        Screen::SetResolution(1080, 1920);
        SortingLayer::Define({"Default"});
    }
    void TearDown() override { Player::Reset(); }

    // The cast is unchecked, so pass just objects created with a RectTransform, as MakeRect and
    // MakeCanvas do.
    static RectTransform* RT(const Ref<GameObject>& go) { return static_cast<RectTransform*>(go->transformPtr()); }

    // A rectangle object under `parent` (none: a root).
    static Ref<GameObject> MakeRect(const std::string& name, const Ref<GameObject>& parent, Vector2 anchorMin,
                                    Vector2 anchorMax, Vector2 sizeDelta, Vector2 anchoredPosition = {},
                                    Vector2 pivot = {0.5f, 0.5f}) {
        auto go = GameObject::Create<RectTransform>(name);
        RectTransform* rt = RT(go);
        if (parent) rt->SetParent(parent->transform(), false);
        rt->set_pivot(pivot);
        // Parent and pivot come first, so the layout values are the last thing written.
        rt->SetLayout(anchorMin, anchorMax, sizeDelta, anchoredPosition);
        return go;
    }
    // A centred rectangle of a fixed size.
    static Ref<GameObject> MakeBox(const std::string& name, const Ref<GameObject>& parent, Vector2 size, Vector2 pos = {}) {
        // With both anchors on one point the parent's size drops out: a size of {200, 100} gives
        // 200 x 100 under any parent.
        return MakeRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, size, pos);
    }
    // An overlay canvas covering the 1080 x 1920 screen at scale 1.
    static Ref<GameObject> MakeCanvas(const std::string& name, const std::string& layer = "Default", int order = 0) {
        auto go = GameObject::Create<RectTransform>(name);
        auto c = go->AddComponent<Canvas>();
        c->set_sortingLayerName(layer);
        c->set_sortingOrder(order);
        return go;
    }
    static Ref<EventSystem> MakeEventSystem() { return GameObject::Create("EventSystem")->AddComponent<EventSystem>(); }
};

// EXPECT_FLOAT_EQ allows 4 units in the last place, which is next to nothing around zero; use
// ExpectV2 for values that carry rounding error.
inline void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_FLOAT_EQ(r.x, x);
    EXPECT_FLOAT_EQ(r.y, y);
    EXPECT_FLOAT_EQ(r.width, w);
    EXPECT_FLOAT_EQ(r.height, h);
}
inline void ExpectV2(Vector2 v, float x, float y, float tol = 1e-4f) {
    EXPECT_NEAR(v.x, x, tol);
    EXPECT_NEAR(v.y, y, tol);
}
// The default tolerance is ten times that of ExpectV2.
inline void ExpectV3(Vector3 v, float x, float y, float z, float tol = 1e-3f) {
    EXPECT_NEAR(v.x, x, tol);
    EXPECT_NEAR(v.y, y, tol);
    EXPECT_NEAR(v.z, z, tol);
}

} // namespace uitest
