// Screen bases: hook order, visibility rules, static-text reloads and view binding.
#include "tests/support/UIFixture.h"

#include <gmock/gmock.h>

using namespace game;
using uitest::Journal;
using uitest::TestPanel;
using uitest::TestView;
using ::testing::ElementsAre;

namespace {

// The UI manager is never started here, so the journal holds just the hooks that a test's own
// calls set off.
class PanelBaseTest : public uitest::UITest {
protected:
    // A screen attached by hand to a fresh template, as the UI manager would.
    std::shared_ptr<TestPanel> Attached(PanelType type = PanelType::Main) {
        auto panel = std::make_shared<TestPanel>();
        panel->SetInfo(type, true);
        // The template is Main's whatever type is passed in; the type only reaches SetInfo. The
        // result is read without stepping a frame, so the load has to finish at once.
        auto obj = UIAssets::Current().InstantiateAsync(uitest::PanelAddress("Main"), nullptr).Result();
        panel->Attach<TestView>(obj);
        // Attaching writes its own journal entries, such as Main.AfterAttached. Clearing them here
        // lets a test's expected order start at its first Open.
        Journal().clear();
        return panel;
    }
    static engine::Ref<CanvasGroup> Group(const BasePanel& p) { return p.View->CanvasGroup; }
};

TEST_F(PanelBaseTest, FreshAttachIsHiddenLetsTouchesThroughAndBindsItsNodes) {
    auto panel = Attached();
    EXPECT_FALSE(panel->IsVisible());
    EXPECT_EQ(Group(*panel)->alpha(), 0.0f);
    EXPECT_FALSE(Group(*panel)->blocksRaycasts);
    auto view = engine::RefCast<TestView>(panel->View);
    // An assertion rather than an expectation, because the next line dereferences the label.
    ASSERT_TRUE(view->m_TxtInfo);
    EXPECT_EQ(view->m_TxtInfo->name(), "TxtInfo");
    EXPECT_EQ(view->binds, 1);
}

TEST_F(PanelBaseTest, OpenAndCloseRunTheirHooksOnlyOnAChangeOfVisibility) {
    auto panel = Attached();
    panel->Open(std::string("first"));
    panel->Open(std::string("second")); // already visible: data dropped, no hook
    EXPECT_TRUE(panel->IsVisible());
    EXPECT_EQ(Group(*panel)->alpha(), 1.0f);
    EXPECT_TRUE(Group(*panel)->blocksRaycasts);
    EXPECT_EQ(std::any_cast<std::string>(panel->dataOpen()), "first");

    panel->Close(std::string("bye"));
    panel->Close(std::string("again")); // already hidden: nothing
    EXPECT_FALSE(panel->IsVisible());
    EXPECT_EQ(Group(*panel)->alpha(), 0.0f);
    EXPECT_FALSE(Group(*panel)->blocksRaycasts);
    EXPECT_EQ(std::any_cast<std::string>(panel->dataClose()), "bye");
    EXPECT_EQ(std::any_cast<std::string>(panel->dataOpen()), "first"); // stays readable after close

    // Two opens and two closes give seven entries, four for the first open and three for the first
    // close. The static texts load before BeforeShow, so the show hooks can rely on them.
    EXPECT_THAT(Journal(), ElementsAre("Main.LoadStaticTxt", "Main.BeforeShow", "Main.DoShowLogic", "Main.AfterShow",
                                       "Main.BeforeHide", "Main.DoHideLogic", "Main.AfterHide"));
}

TEST_F(PanelBaseTest, StaticTextsLoadOnFirstShowAndOnceAfterEachLanguageChange) {
    auto panel = Attached();
    panel->Open();
    panel->Close();
    panel->Open();
    EXPECT_EQ(panel->staticTextLoads, 1);
    // The screen must be hidden before the event fires, since the rule under test is that a hidden
    // screen puts its reload off until the next show: the count stays 1 after the event, becomes 2
    // on the next Open and is still 2 after the one that follows.
    panel->Close();

    BasePanel::LanguageChanged().Invoke(); // while hidden: only marks for reload
    EXPECT_EQ(panel->staticTextLoads, 1);
    panel->Open();
    panel->Close();
    panel->Open();
    EXPECT_EQ(panel->staticTextLoads, 2);

}

TEST_F(PanelBaseTest, AScreenDestroyedWithoutDisposeStopsListening) {
    // The event is static and shared, so counts are compared with this baseline and not with zero.
    std::size_t before = BasePanel::LanguageChanged().Count();
    { auto panel = Attached(); EXPECT_EQ(BasePanel::LanguageChanged().Count(), before + 1); }
    EXPECT_EQ(BasePanel::LanguageChanged().Count(), before);
    auto disposed = Attached();
    // Here the screen object stays alive, so Dispose itself must unsubscribe; in the block above,
    // destruction did it.
    disposed->Dispose();
    EXPECT_EQ(BasePanel::LanguageChanged().Count(), before);
    BasePanel::LanguageChanged().Invoke(); // no dangling handler
}

TEST_F(PanelBaseTest, AttachingOverAnExistingViewReusesItWithoutBindingAgain) {
    auto first = Attached();
    auto second = std::make_shared<TestPanel>();
    // The object already carries a TestView. Attach must find that one, because a second view
    // would bind the same nodes again and binds would no longer be 1.
    second->Attach<TestView>(first->ViewGameObject());
    EXPECT_TRUE(second->View == first->View);
    EXPECT_EQ(engine::RefCast<TestView>(second->View)->binds, 1);
}

TEST_F(PanelBaseTest, ReleaseViewOfADestroyedObjectOnlyClearsTheView) {
    auto panel = Attached();
    // The object goes first, so ReleaseView meets a view whose object is already dead. It must
    // neither throw nor keep the stale reference.
    engine::Object::DestroyImmediate(panel->ViewGameObject());
    panel->ReleaseView();
    EXPECT_FALSE(panel->View);

    auto live = Attached();
    auto obj = live->ViewGameObject();
    live->Dispose(); // released: the loader destroys the instance
    EXPECT_FALSE(live->View);
    // A destroy may be deferred to the end of the frame, so a frame runs before the kept reference
    // is tested.
    engine::Player::Step(0.02f);
    EXPECT_FALSE(obj);
}

class TestSubView : public UIPanelObject {
public:
    // The path is relative to the object that carries the view. This view sits on the Content
    // node, so it binds TxtInfo where the full screen's view binds Content/TxtInfo.
    engine::Ref<uitest::TestLabel> m_TxtInfo;
    void Bind() override { m_TxtInfo = ViewBinding::Bind<uitest::TestLabel>(*this, "TxtInfo"); }
};

class TestSubPanel : public UISubPanel {
public:
    int inits = 0;
    // The counter shows that CreateInstance runs Init by itself, exactly once, with no call from
    // the test.
    void Init() override { UISubPanel::Init(); ++inits; }
};

TEST_F(PanelBaseTest, SubScreenIsCreatedHiddenAndInitialisedAndLeavesItsHostViewAlone) {
    auto host = Attached();
    auto root = host->View->transform()->Find("Content")->gameObject();
    // The group is added before the sub-screen is created, because its view exposes a CanvasGroup
    // and hiding works through that group's alpha.
    root->AddComponent<CanvasGroup>();
    auto sub = UISubPanel::CreateInstance<TestSubPanel, TestSubView>(root);
    EXPECT_EQ(sub->inits, 1);
    EXPECT_EQ(sub->View->CanvasGroup->alpha(), 0.0f);
    EXPECT_TRUE(engine::RefCast<TestSubView>(sub->View)->m_TxtInfo);
    sub->Dispose();
    EXPECT_TRUE(sub->View); // the view belongs to the host
    // A wrongly queued destroy would take effect in this frame, so the two checks after it cover
    // deferred destruction as well.
    engine::Player::Step(0.02f);
    EXPECT_TRUE(host->View);
    EXPECT_TRUE(root);
}

TEST_F(PanelBaseTest, BindingAMissingNodeFailsAtOnceNamingThePath) {
    auto obj = engine::GameObject::Create("Bare");
    // With a CanvasGroup present but no child nodes, what fails is the node lookup, whose message
    // must hold the full path.
    obj->AddComponent<CanvasGroup>();
    try {
        ComponentBuilder::BuildBind<TestView>(obj);
        // FAIL returns from the test, so a build that does not throw cannot pass unnoticed.
        FAIL() << "expected a binding failure";
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("Content/TxtInfo"));
    }
}

TEST_F(PanelBaseTest, CanvasGroupExtensionShowsAndHides) {
    auto group = engine::GameObject::Create("G")->AddComponent<CanvasGroup>();
    // Hiding comes first, so the later checks for 1 and true prove that SetValid restored both
    // values and did not just leave a new group's defaults.
    CanvasGroupExtension::SetValid(group, false);
    EXPECT_EQ(group->alpha(), 0.0f);
    EXPECT_FALSE(group->blocksRaycasts);
    CanvasGroupExtension::SetValid(group, true);
    EXPECT_EQ(group->alpha(), 1.0f);
    EXPECT_TRUE(group->blocksRaycasts);
}

} // namespace
