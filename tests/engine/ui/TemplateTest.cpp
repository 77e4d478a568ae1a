/*
 * Builds UI objects from JSON templates and checks that what is instantiated matches the authored
 * fields. The first case follows one template from parsing through Prefab and Instantiate to a
 * frame of layout and simulated clicks, so each stage relies on the one before. The second feeds
 * in malformed fields and looks at which stage refuses them and what the error says.
 */
#include "UIFixture.h"

#include "engine/assets/NodeTree.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Selectable.h"

namespace uitest {
namespace {

class UITemplateTest : public UITest {};

TEST_F(UITemplateTest, TemplatesCarryUIComponentsAndTheirFields) {
    Json tree = Json::parse(R"({
      "name": "Panel",
      "transform": {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
      "components": [{"type": "CanvasGroup", "fields": {"alpha": 0, "blocksRaycasts": false}}],
      "children": [
        {"name": "List",
         "transform": {"type": "RectTransform", "fields": {"sizeDelta": [400, 400]}},
         "components": [{"type": "VerticalLayoutGroup", "fields": {"padding": [0, 0, 10, 0], "spacing": 5,
                                                                  "childForceExpandHeight": false}},
                        {"type": "ContentSizeFitter", "fields": {"verticalFit": 2}}],
         "children": [
           {"name": "Btn",
            "transform": {"type": "RectTransform", "fields": {"sizeDelta": [200, 100]}},
            "components": [{"type": "Image", "fields": {"color": [1, 0, 0, 1]}},
                           {"type": "LayoutElement", "fields": {"preferredHeight": 100}},
                           {"type": "Button", "fields": {"targetGraphic": {"$node": "List/Btn", "component": "Image"},
                                                         "fadeDuration": 0.2, "pressedColor": [0, 1, 0, 1]}}]},
           {"name": "Title",
            "transform": {"type": "RectTransform"},
            "components": [{"type": "Text", "fields": {"text": "Hi", "fontSize": 30, "alignment": 4, "raycastTarget": false}}]}
         ]}
      ]
    })");
    Prefab prefab(tree);
    auto canvas = MakeCanvas("Canvas");
    auto panel = Instantiate(prefab, canvas->transform());
    // Anchors 0 to 1 with a zero sizeDelta make the panel as large as the canvas, and the rect is
    // measured from the centred pivot: 1080 / 2 = 540 and 1920 / 2 = 960.
    ExpectRect(RT(panel)->rect(), -540, -960, 1080, 1920);
    auto group = panel->GetComponent<CanvasGroup>();
    EXPECT_FLOAT_EQ(group->alpha(), 0);
    auto btnT = panel->transformPtr()->Find("List/Btn");
    auto button = btnT->gameObject()->GetComponent<Button>();
    ASSERT_TRUE(button);
    // The $node path is written from the template's root, even though the reference sits on Btn
    // itself, and it must resolve to the Image of this instance.
    EXPECT_EQ(button->targetGraphic().get(), btnT->gameObject()->GetComponent<Image>().get());
    EXPECT_FLOAT_EQ(button->colors().fadeDuration, 0.2f);
    EXPECT_EQ(button->targetGraphic()->color(), Color(1, 0, 0, 1));
    auto title = panel->transformPtr()->Find("List/Title")->gameObject()->GetComponent<Text>();
    EXPECT_EQ(title->alignment(), TextAnchor::MiddleCenter);

    Player::Step(0.02f);
    auto list = static_cast<RectTransform*>(panel->transformPtr()->Find("List").get());
    // Padding is ordered left, right, top, bottom, so 10 is the top. Top 10, button 100, spacing 5
    // and one text line of 30 give 145, which replaces the authored height of 400.
    EXPECT_FLOAT_EQ(list->rect().height, 10 + 100 + 5 + 30);

    // Hidden panels let touches through until shown.
    auto es = MakeEventSystem();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    // Read the position after the frame above, since layout may have moved the button. An overlay
    // canvas has no camera, hence the nullptr.
    Vector2 at = RectTransformUtility::WorldToScreenPoint(nullptr, btnT->position());
    es->Click(at);
    EXPECT_EQ(clicks, 0);
    group->set_alpha(1);
    group->blocksRaycasts = true;
    es->Click(at);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UITemplateTest, BadUIFieldsAreRefusedByName) {
    Json tree = Json::parse(R"({"name": "P", "transform": {"type": "RectTransform"},
                                "components": [{"type": "Image", "fields": {"colour": [1, 1, 1]}}]})");
    // A field name the component does not know fails as soon as the Prefab is constructed.
    EXPECT_THROW(Prefab{tree}, std::runtime_error);
    Json bad = Json::parse(R"({"name": "P", "transform": {"type": "RectTransform"},
                               "components": [{"type": "HorizontalLayoutGroup", "fields": {"padding": [1, 2]}}]})");
    // The name padding is valid and just its length is wrong, so construction passes and the error
    // comes from Instantiate.
    Prefab p(bad);
    try {
        Instantiate(p);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("[left, right, top, bottom]"), std::string::npos) << e.what();
    }
}

} // namespace
} // namespace uitest
