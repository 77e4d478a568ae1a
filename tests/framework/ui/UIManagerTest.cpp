// UI manager: start-up, canvases, open/close rules, the spinner, item pools and failures.
#include "tests/support/UIFixture.h"

#include "engine/core/Time.h"

#include <gmock/gmock.h>

using namespace game;
using uitest::Journal;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using P = game::PanelType;
using C = game::CanvasType;

namespace {

class UIManagerTest : public uitest::UITest {
protected:
    // Returns the message of a thrown std::exception, or an empty string when nothing was thrown.
    // Comparing with "" therefore asserts that no error occurred, and other exception types pass
    // straight through.
    std::string ErrorOf(const std::function<void()>& f) {
        try {
            f();
        } catch (const std::exception& e) {
            return e.what();
        }
        return "";
    }
    // Names come out in the order of Panels, which is creation order and not the order of opening.
    // Main is thus listed first even when it was opened last.
    std::vector<std::string> Visible() {
        std::vector<std::string> out;
        for (auto& [type, panel] : UIManager::Instance()->Panels)
            if (panel->IsVisible()) out.push_back(ToString(type));
        return out;
    }
};

TEST_F(UIManagerTest, StartUpCreatesEveryScreenHiddenOnItsCanvasThenRunsLateInitInCreationOrder) {
    bool completed = false;
    auto ui = UIManager::Instance();
    engine::Task<> t = ui->Initialize([&completed] { completed = true; });
    // Start-up may take up to three frames; the loop ends early once the task completes.
    for (int i = 0; i < 3 && !t.IsCompleted(); ++i) engine::Player::Step(0.02f);
    // Result rethrows a start-up failure, so a broken start shows its own message here and not a
    // puzzling journal mismatch below.
    t.Result();
    EXPECT_TRUE(completed);
    EXPECT_TRUE(ui->IsInitialize());

    // Seven screens give 21 entries: AfterAttached and Init in pairs, screen by screen, then the
    // seven LateInit calls. By its LateInit a screen can therefore count on the other preloaded
    // screens having been through Init.
    std::vector<std::string> expected;
    const char* order[] = {"Main", "Game", "GetCoin", "Revival", "NoAd", "Loading", "Message"};
    for (const char* n : order) {
        expected.push_back(std::string(n) + ".AfterAttached");
        expected.push_back(std::string(n) + ".Init");
    }
    for (const char* n : order) expected.push_back(std::string(n) + ".LateInit");
    EXPECT_THAT(Journal(), ElementsAreArray(expected));

    ASSERT_EQ(ui->Panels.size(), 7u); // NetError is not preloaded
    for (auto& [type, panel] : ui->Panels) {
        EXPECT_FALSE(panel->IsVisible());
        EXPECT_EQ(panel->View->CanvasGroup->alpha(), 0.0f);
        EXPECT_TRUE(panel->ViewTransform()->parent() == ui->GetCanvas(panel->CanvasType())->transform());
    }
    EXPECT_EQ(ui->GetPanel(P::GetCoin)->CanvasType(), C::Mid);
    EXPECT_TRUE(ui->GetPanel(P::Main)->NeverDestroy());
}

TEST_F(UIManagerTest, CanvasesFollowTheLayerTable) {
    auto ui = StartUI();
    // Plane distance falls by 100 from row to row, from 600 for Cache to 100 for Notice, so later
    // canvases lie nearer the camera. Notice is the one row that lets several screens show
    // together.
    struct Row { C type; const char* layer; float distance; bool onlyOne; };
    const Row rows[] = {{C::Cache, "Defualt", 600, true}, {C::Low, "UILow", 500, true},
                        {C::Mid, "UIMid", 400, true},     {C::Height, "UIHeight", 300, true},
                        {C::Top, "UITop", 200, true},     {C::Notice, "UINotice", 100, false}};
    ASSERT_EQ(ui->Canvases.size(), 6u);
    for (const Row& r : rows) {
        SCOPED_TRACE(ToString(r.type));
        auto canvas = ui->GetCanvas(r.type);
        EXPECT_EQ(canvas->CanvasType, r.type);
        EXPECT_EQ(canvas->OnlyShowOne, r.onlyOne);
        EXPECT_EQ(canvas->Canvas->sortingLayerName(), r.layer);
        EXPECT_EQ(canvas->Canvas->planeDistance(), r.distance);
        EXPECT_TRUE(canvas->Canvas->worldCamera() == ui->UICamera->Camera);
        EXPECT_EQ(canvas->Scaler->referenceResolution(), engine::Vector2(1080, 1920));
        // A match of 0 makes the scaler follow width alone, measured against the 1080 reference.
        EXPECT_EQ(canvas->Scaler->matchWidthOrHeight(), 0.0f);
    }
    EXPECT_TRUE(ui->EventSystem);
}

TEST_F(UIManagerTest, OpeningOnAShowOnlyOneCanvasClosesItsOtherScreensFirst) {
    auto ui = StartUI();
    // These four sit on four different canvases (Game on Low, GetCoin on Mid, NoAd on Top, Loading
    // on Notice), so none closes another and all are visible when the journal is cleared.
    ui->OpenPanel(P::Game);
    ui->OpenPanel(P::GetCoin);
    ui->OpenPanel(P::NoAd);
    ui->OpenPanel(P::Loading);
    Journal().clear();

    // The old screen's three hide entries must all come before the new screen's first entry, so
    // the two never overlap on a show-only-one canvas.
    ui->OpenPanel(P::Main); // Low: Game closes before Main shows
    EXPECT_THAT(Journal(), ElementsAre("Game.BeforeHide", "Game.DoHideLogic", "Game.AfterHide", "Main.LoadStaticTxt",
                                       "Main.BeforeShow", "Main.DoShowLogic", "Main.AfterShow"));

    ui->OpenPanel(P::Revival); // Mid: only GetCoin closes
    EXPECT_THAT(Visible(), ElementsAre("Main", "Revival", "NoAd", "Loading"));

    ui->OpenPanel(P::Message); // Notice never closes another
    EXPECT_THAT(Visible(), ElementsAre("Main", "Revival", "NoAd", "Loading", "Message"));

    Journal().clear();
    ui->OpenPanel(P::Main); // already visible: nothing
    EXPECT_TRUE(Journal().empty());
    EXPECT_THAT(Visible(), ElementsAre("Main", "Revival", "NoAd", "Loading", "Message"));
}

TEST_F(UIManagerTest, CloseAllVariants) {
    auto ui = StartUI();
    // The five screens can be visible together: Main, GetCoin and NoAd have a canvas each, and
    // Loading and Message share Notice. Opening a visible screen does nothing, so calling this
    // again restores the full set after each partial close.
    auto openAll = [&] {
        for (P p : {P::Main, P::GetCoin, P::NoAd, P::Loading, P::Message}) ui->OpenPanel(p);
    };
    openAll();
    ui->CloseAllPanelExceptPanel({P::Loading});
    EXPECT_THAT(Visible(), ElementsAre("Loading"));

    openAll();
    ui->CloseAllExceptNotice();
    EXPECT_THAT(Visible(), ElementsAre("Loading", "Message"));

    openAll();
    // The arguments name the canvases to keep. Low and Top stay, so Mid loses GetCoin and Notice
    // loses both Loading and Message.
    ui->CloseAllPanelExceptCanvas({C::Low, C::Top});
    EXPECT_THAT(Visible(), ElementsAre("Main", "NoAd"));

    openAll();
    // This overload closes one canvas and takes the screens to spare. Of the two on Notice,
    // Loading goes and Message stays, and the other canvases are untouched.
    ui->ClosePanel(C::Notice, {P::Message});
    EXPECT_THAT(Visible(), ElementsAre("Main", "GetCoin", "NoAd", "Message"));

    ui->CloseAll();
    EXPECT_TRUE(Visible().empty());
    ui->ClosePanel(P::NetError); // not created: silent
    ui->ClosePanel(P::Main, std::string("data")); // hidden: silent, data not taken
    // CloseAll has already hidden Main, so the later close returns before storing its argument and
    // the close data stays empty.
    EXPECT_FALSE(Panel(P::Main)->dataClose().has_value());
}

TEST_F(UIManagerTest, BeforeStartUpOpenAndItemRequestsThrowAndClosesAreSilent) {
    // Instance() yields a manager on which Initialize has not run, which is the state that the
    // guards look at.
    auto ui = UIManager::Instance();
    EXPECT_EQ(ErrorOf([&] { ui->OpenPanel(P::Main); }), "UI框架未完成初始化");
    EXPECT_EQ(ErrorOf([&] { ui->CreateInstance<uitest::TestItem>(); }), "UI框架未完成初始化");
    // An empty result means that none of the three calls threw, so code may close screens without
    // first asking whether start-up has finished.
    EXPECT_EQ(ErrorOf([&] {
                  ui->CloseAll();
                  ui->ClosePanel(P::Main);
                  ui->ClosePanel(C::Low, {});
              }),
              "");
}

TEST_F(UIManagerTest, OpeningAScreenThatWasNotCreatedNamesIt) {
    auto ui = StartUI();
    // The message is a fixed text followed by the screen type. NetError has a binding but is not
    // preloaded, so the synchronous open finds no instance and does not create one.
    EXPECT_EQ(ErrorOf([&] { ui->OpenPanel(P::NetError); }), "面板未实例NetError");
}

TEST_F(UIManagerTest, AScreenCreatedAfterStartUpGetsLateInitRightAfterInit) {
    auto ui = StartUI();
    Journal().clear();
    // Unlike OpenPanel, this call creates the screen if needed and then shows it. The shared
    // LateInit pass of start-up is over by now, so the new screen's LateInit follows its Init
    // directly.
    engine::Task<> t = ui->OpenPanelAsync(P::NetError);
    t.Result();
    EXPECT_THAT(Journal(), ElementsAre("NetError.AfterAttached", "NetError.Init", "NetError.LateInit",
                                       "NetError.LoadStaticTxt", "NetError.BeforeShow", "NetError.DoShowLogic",
                                       "NetError.AfterShow"));
    // Whatever loading was counted during the creation must be balanced again, or the spinner
    // would stay up and block touches.
    EXPECT_EQ(ui->LoadingTips->LoadingCounter, 0);
    // New screens are appended, which keeps Panels in creation order.
    EXPECT_EQ(ui->Panels.back().first, P::NetError);
    // Demo has no binding at all, so it fails at the binder's lookup, with a different message
    // from that of a bound screen not yet created.
    EXPECT_EQ(ErrorOf([&] { ui->PreLoadPanel(P::Demo).Result(); }), "UIBinder中未绑定面板Demo");
}

TEST_F(UIManagerTest, SpinnerIsCountedAndTurnsBackwardsWhileLoading) {
    auto ui = StartUI();
    auto tips = ui->LoadingTips;
    // Two starts and one done leave the counter at 1, so the spinner must still show: with
    // overlapping loads, the last to finish hides it.
    tips->LoadingStart();
    tips->LoadingStart();
    tips->LoadingDone();
    EXPECT_TRUE(tips->isLoading);
    EXPECT_EQ(tips->CanvasGroup->alpha(), 1.0f);
    EXPECT_TRUE(tips->CanvasGroup->blocksRaycasts);

    // Half a second turns the image by -30 degrees, or 60 degrees a second. Euler angles read back
    // between 0 and 360, hence 330.
    engine::Player::Step(0.5f);
    EXPECT_NEAR(tips->LoadingImg->localEulerAngles().z, 330.0f, 1e-3f); // -30 degrees

    tips->LoadingDone();
    tips->LoadingDone(); // at 0 already: stays 0
    EXPECT_EQ(tips->LoadingCounter, 0);
    EXPECT_FALSE(tips->isLoading);
    EXPECT_EQ(tips->CanvasGroup->alpha(), 0.0f);
    EXPECT_FALSE(tips->CanvasGroup->blocksRaycasts);
    engine::Player::Step(0.5f);
    EXPECT_NEAR(tips->LoadingImg->localEulerAngles().z, 330.0f, 1e-3f); // stopped
    // This start shows why the extra done had to stop at 0. From -1 it would only have brought the
    // counter back to 0, not to 1.
    tips->LoadingStart();
    EXPECT_EQ(tips->LoadingCounter, 1);
}

TEST_F(UIManagerTest, ItemPoolsArePreloadedAndAMissingTemplateLeavesNoPool) {
    auto ui = StartUI();
    // Pools are looked up by the qualified type name, whereas the error messages below carry the
    // bare class name.
    ASSERT_TRUE(ui->ComponentPools.HasPool("game::TestItem"));
    // The failed preload does not stop start-up; it only leaves this item without a pool, and the
    // error appears when one is requested.
    EXPECT_FALSE(ui->ComponentPools.HasPool("game::MissingItem"));
    auto* pool = dynamic_cast<MonoPool*>(ui->ComponentPools.GetPool("game::TestItem"));
    ASSERT_NE(pool, nullptr);
    // Preloading made eight copies. Free copies are inactive and kept under the pool's own object.
    EXPECT_EQ(pool->FreeObjectStack().size(), 8u);
    EXPECT_EQ(pool->gameObject()->name(), "TestItem [Pool]");
    EXPECT_TRUE(pool->transform()->parent() == ui->transform());
    for (auto& free : pool->FreeObjectStack()) {
        EXPECT_FALSE(free->gameObject()->activeSelf());
        EXPECT_TRUE(free->transform()->parent() == pool->transform());
    }

    auto item = UIComponent::CreateInstance<uitest::TestItem>();
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->m_Icon);
    EXPECT_EQ(item->binds, 1);
    EXPECT_TRUE(item->IsUsing());
    EXPECT_TRUE(item->gameObject()->activeSelf());
    EXPECT_FALSE(item->transform()->parent());
    // Taking an item moves it off the free stack, from 8 to 7, while AllObjects still counts 8
    // because it covers free and used copies alike. The item leaves with no parent, so the caller
    // has to place it.
    EXPECT_EQ(pool->FreeObjectStack().size(), 7u);
    EXPECT_EQ(pool->AllObjects().size(), 8u);

    // Back through its own recycle, then handed out again without a new copy or a new bind.
    item->RecycleToPool();
    // Without this guard the item would lie on the free stack twice and could be handed to two
    // callers, which the check on the next two requests would show.
    item->RecycleToPool(); // a second recycle of a free item is ignored
    EXPECT_EQ(pool->FreeObjectStack().size(), 8u);
    auto again = UIComponent::CreateInstance<uitest::TestItem>();
    auto other = UIComponent::CreateInstance<uitest::TestItem>();
    // The free copies form a stack, so the item recycled last is the first to be handed out again.
    EXPECT_TRUE(again == item);
    EXPECT_FALSE(other == item);
    EXPECT_EQ(again->binds, 1);

    EXPECT_EQ(ErrorOf([&] { UIComponent::CreateInstance<uitest::MissingItem>(); }), "未绑定MissingItem组件");

    // Of the eight copies two are in use, so this releases the six free ones, and AllObjects drops
    // from 8 to 2.
    ui->ReleaseComponentPoolFreeObject<uitest::TestItem>();
    EXPECT_TRUE(pool->FreeObjectStack().empty());
    EXPECT_EQ(pool->AllObjects().size(), 2u); // the two in use
    // The pool pointer is raw and does not keep the pool alive, so it must not be used after the
    // next frame. A request made then fails just as for an item that never had a pool.
    engine::Object::Destroy(pool->gameObject());
    engine::Player::Step(0.02f);
    EXPECT_EQ(ErrorOf([&] { UIComponent::CreateInstance<uitest::TestItem>(); }), "未绑定TestItem组件");
}

TEST_F(UIManagerTest, StartUpFailuresFaultTheTaskAndLeaveTheManagerUninitialised) {
    // The error is compared in full, so each case also proves which stage failed, not merely that
    // start-up did.
    struct Case { const char* name; std::function<void(uitest::FakeLoader&)> breakIt; std::string error; };
    const std::vector<Case> cases{
        {"basic templates", [](uitest::FakeLoader& l) { l.failBasic = true; }, "加载失败"},
        {"screen template", [](uitest::FakeLoader& l) { l.Forget(uitest::PanelAddress("GetCoin")); },
         "加载失败" + uitest::PanelAddress("GetCoin")},
        {"canvas template", [](uitest::FakeLoader& l) { l.Forget("Canvas_Top"); },
         "The given key 'Canvas_Top' was not present in the dictionary."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh manager and loader, so the fixture is cycled by hand. The loader
        // is replaced before SetUp, and breakIt comes last so that neither step can undo the
        // damage. The pairs stay balanced: the framework's own TearDown matches the last SetUp.
        TearDown();
        loader = uitest::FakeLoader();
        SetUp();
        c.breakIt(loader);
        auto ui = UIManager::Instance();
        engine::Task<> t = ui->Initialize([] { FAIL() << "completion must not run"; });
        engine::Player::Step(0.02f);
        // The task has to be finished and faulted before Result is called, which then rethrows the
        // stored exception for ErrorOf to read.
        ASSERT_TRUE(t.IsFaulted());
        EXPECT_EQ(ErrorOf([&] { t.Result(); }), c.error);
        EXPECT_FALSE(ui->IsInitialize());
    }
}

TEST_F(UIManagerTest, RegistrationErrors) {
    // No start-up has run, so the binding table is empty: Main can be bound once, and the lookup
    // of Game below finds nothing.
    UIBinder::BindPanel<uitest::TestPanel, uitest::TestView>(P::Main, "a", C::Low, true, true);
    // The screen type alone is the key. Another address and another canvas do not make this a
    // different binding.
    EXPECT_EQ(ErrorOf([] { UIBinder::BindPanel<uitest::TestPanel, uitest::TestView>(P::Main, "b", C::Mid, true, true); }),
              "不可重复绑定面板类型Main");
    EXPECT_EQ(ErrorOf([] { UIBinder::GetPanelInfo(P::Game); }), "UIBinder中未绑定面板Game");
    UIBinder::BindComponent<uitest::TestItem>("x", true, 1);
    // Items are keyed by their class, so a new address does not help here either. The wording of
    // the error is left open.
    EXPECT_NE(ErrorOf([] { UIBinder::BindComponent<uitest::TestItem>("y", true, 1); }), "");
}

// Stand-ins named after rows of the game's registration table.
class MainPanelMediator : public uitest::TestPanel {
public:
    // Registration compares this string with the class name in the table's row, so the text has to
    // match that row exactly.
    static constexpr const char* ClassName = "MainPanelMediator";
};
class GetCoinPanelMediator : public uitest::TestPanel {
public:
    static constexpr const char* ClassName = "GetCoinPanelMediator";
};
class SongItemMediator : public UIComponent {
public:
    // Items have no type value to go by, so this name alone selects the table row.
    static constexpr const char* ClassName = "SongItemMediator";
};
class UIFlyCoinMediator : public UIComponent {
public:
    static constexpr const char* ClassName = "UIFlyCoinMediator";
};

TEST_F(UIManagerTest, TheGameTableBindsTheRegisteredClassesInTableOrder) {
    // Registered out of order: the table's order, addresses, canvases and counts decide.
    UIBinder::RegisterPanelClass<GetCoinPanelMediator, uitest::TestView>(P::GetCoin);
    UIBinder::RegisterPanelClass<MainPanelMediator, uitest::TestView>(P::Main);
    UIBinder::RegisterComponentClass<UIFlyCoinMediator>();
    UIBinder::RegisterComponentClass<SongItemMediator>();
    // Main's class is registered under Game, whose row names a different class, so the mismatch is
    // refused at registration and not at start-up.
    EXPECT_THROW((UIBinder::RegisterPanelClass<MainPanelMediator, uitest::TestView>(P::Game)), std::invalid_argument);
    EXPECT_THROW((UIBinder::RegisterPanelClass<MainPanelMediator, uitest::TestView>(P::Demo)), std::invalid_argument);
    // No row carries this item's class name, so there is no address or count to bind it with.
    EXPECT_THROW(UIBinder::RegisterComponentClass<uitest::TestItem>(), std::invalid_argument);
    // With no custom binding set, Bind goes through the game's own table.
    UIBinder::SetBinding(nullptr);
    UIBinder::Bind();

    const auto& panels = UIBinder::PanelsInfos();
    // Rows whose class was not registered are skipped without an error, so the four registered
    // classes give exactly two screens and two items.
    ASSERT_EQ(panels.size(), 2u);
    EXPECT_EQ(panels[0].PanelType, P::Main);
    EXPECT_EQ(panels[0].Path, "Assets/GameData/UI/Panel/MainPanel.prefab");
    EXPECT_EQ(panels[0].BindCanvas, C::Low);
    EXPECT_EQ(panels[1].PanelType, P::GetCoin);
    EXPECT_EQ(panels[1].Path, "Assets/GameData/UI/Panel/GetCoinPanel.prefab");
    EXPECT_EQ(panels[1].BindCanvas, C::Mid);
    for (const PanelInfo& p : panels) EXPECT_TRUE(p.PreLoad() && p.NeverDestroy());

    const auto& items = UIBinder::ComponentInfos();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].PoolName, "SongItemMediator");
    // The pool name is the bare class name, while the component type carries the namespace.
    EXPECT_EQ(items[0].ComponentType, "game::SongItemMediator");
    EXPECT_EQ(items[0].Path, "Assets/GameData/UI/Component/SongItem.prefab");
    EXPECT_EQ(items[0].PreLoadCount, 5);
    EXPECT_EQ(items[1].PoolName, "UIFlyCoinMediator");
    EXPECT_EQ(items[1].Path, "Assets/GameData/UI/Component/UIFlyCoin.prefab");
    EXPECT_EQ(items[1].PreLoadCount, 50);
    for (const ComponentInfo& c : items) EXPECT_TRUE(c.PreLoad);

    // A second start-up would bind again and is refused.
    EXPECT_EQ(ErrorOf([] { UIBinder::Bind(); }), "不可重复绑定面板类型Main");
    UIBinder::ClearRegisteredClasses();
}

TEST_F(UIManagerTest, AnItemMadeFromItsOwnTemplateIsBoundAtTheRootOrNamesTheFailedLoad) {
    // The manager is not started, so this path needs neither start-up nor a pool: it loads the
    // template at the given address and binds the item on the new object.
    auto item = UIComponent::CreateInstanceAsync<uitest::TestItem>(uitest::TEST_ITEM_ADDRESS).Result();
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->m_Icon);
    EXPECT_EQ(item->binds, 1);
    EXPECT_FALSE(item->transform()->parent());
    EXPECT_EQ(ErrorOf([] { UIComponent::CreateInstanceAsync<uitest::TestItem>("Nowhere.prefab").Result(); }),
              "加载失败Nowhere.prefab,Failed");
}

TEST_F(UIManagerTest, ACanvasTypeCreatedTwiceIsRefused) {
    auto ui = StartUI();
    // Index 2 is Mid, after Cache and Low. The template is newly made, so what collides is the
    // canvas type and not the object; the message joins the type and the object's name.
    auto info = UIConfig::CanvasInfos()[2];
    EXPECT_EQ(ErrorOf([&] { ui->CreateCanvas(info, loader.MakeTemplate("Canvas_Mid")); }),
              "重复加入了相同类型的画布！MidCanvas_Mid");
}

TEST_F(UIManagerTest, TheGrayMaterialIsLoadedByItsAddressAndAMissingOneIsNoError) {
    EXPECT_FALSE(UIShaderLibrary::UIDefaultShader());
    StartUI();
    EXPECT_EQ(UIShaderLibrary::UIDefaultShader(), engine::Shader::Find("UI/Default"));
    ASSERT_TRUE(UIShaderLibrary::GrayMat()); // from the packaged content
    EXPECT_EQ(UIShaderLibrary::GrayMat()->name(), "UIImageGrey");

    TearDown();
    SetUp();
    std::vector<std::string> asked;
    // The replacement goes in after SetUp and before StartUI, since start-up does the loading. It
    // holds a reference to the local list, so it must not be called once this test has returned.
    UIAssets::Current().LoadMaterial = [&asked](std::string address) {
        asked.push_back(address);
        return engine::Task<std::shared_ptr<Material>>::FromResult(nullptr);
    };
    auto ui = StartUI();
    // Exactly one request is expected, for the configured address. Its null result leaves the gray
    // material empty, yet start-up completes.
    EXPECT_THAT(asked, ElementsAre(UIConfig::IMAGE_GRAY_MAT));
    EXPECT_FALSE(UIShaderLibrary::GrayMat());
    EXPECT_TRUE(ui->IsInitialize());
}

TEST_F(UIManagerTest, SetGrayGivesEveryActiveImageTheGrayMaterialOrNone) {
    // The accessor returns the shared slot itself, so a material can be put there without starting
    // the manager; SetGray is static and reads it from there.
    UIShaderLibrary::GrayMat() = std::make_shared<Material>("UI/Default");
    auto root = engine::GameObject::Create("Btn");
    auto button = root->AddComponent<Button>();
    auto own = root->AddComponent<Image>();
    auto child = engine::GameObject::Create("Icon");
    child->transform()->SetParent(root->transform());
    auto childImage = child->AddComponent<Image>();
    auto hidden = engine::GameObject::Create("Hidden");
    hidden->transform()->SetParent(root->transform());
    auto hiddenImage = hidden->AddComponent<Image>();
    // The image is deactivated after its creation, so it is part of the button's tree but must be
    // passed over.
    hidden->SetActive(false);

    UIManager::SetGray(button, true);
    EXPECT_EQ(own->assignedMaterial(), UIShaderLibrary::GrayMat());
    EXPECT_EQ(childImage->assignedMaterial(), UIShaderLibrary::GrayMat());
    EXPECT_EQ(hiddenImage->assignedMaterial(), nullptr);
    UIManager::SetGray(button, false);
    EXPECT_EQ(own->assignedMaterial(), nullptr);
    EXPECT_EQ(childImage->assignedMaterial(), nullptr);
}

} // namespace
