// Framework launch: the six log lines, one shared launch task, failures kept.
#include "launch/BrumelFramework.h"
#include "launch/LoadingScene.h"

#include "data/settings/LanguageManager.h"
#include "data/tables/TableTool.h"
#include "engine/resources/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "tests/support/TempDir.h"
#include "tests/support/UIFixture.h"

#include <gmock/gmock.h>

using namespace game;
using ::testing::ElementsAre;

namespace {

// The order matters: the table line comes before the launching line, so a launch that fails on its
// tables logs nothing at all. The failed UI start test picks out the first four entries by index.
const std::vector<std::string> kAllLines{"Table initialize completed!", "Framework be launching...",
                                         "EventCenter initialize done", "LanguageManager initialize done",
                                         "UIManager initialize done",   "Framework completed!"};

// Runs the launch against static framework state. A launch result, even a failed one, is handed to
// every later Launch call, so without the resets on both sides one test's outcome would decide the
// next one's.
class LaunchTest : public uitest::UITest {
protected:
    void SetUp() override {
        uitest::UITest::SetUp();
        BrumelFramework::ResetForTests();
        TableTool::ResetForTests();
    }
    void TearDown() override {
        BrumelFramework::ResetForTests();
        TableTool::ResetForTests();
        // One test points the content root at a temporary directory that is gone by now, so the
        // root is set again for the next test.
        engine::Resources::SetContentRoot("");
        uitest::UITest::TearDown();
    }
    // Steps at most n frames of 0.02 s, 0.1 s by default, and stops early once the task completes.
    // It returns quietly when the frames run out, so callers must check the task's state
    // themselves.
    static void RunFrames(const engine::Task<>& t, int n = 5) {
        for (int i = 0; i < n && !t.IsCompleted(); ++i) engine::Player::Step(0.02f);
    }
    // Result rethrows the exception stored in a faulted task, and its text is returned. A
    // successful task gives an empty string.
    static std::string ErrorOf(const engine::Task<>& t) {
        try {
            t.Result();
        } catch (const std::exception& e) {
            return e.what();
        }
        return "";
    }
    // What the packaged basic templates and material give the started UI.
    static void ExpectPackagedBasicUI() {
        auto ui = UIManager::Instance();
        // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
        ASSERT_TRUE(ui->UICamera && ui->UICamera->Camera);
        EXPECT_EQ(ui->UICamera->gameObject()->name(), "UICamera");
        ASSERT_TRUE(ui->EventSystem);
        ASSERT_TRUE(ui->LoadingTips && ui->LoadingTips->CanvasGroup && ui->LoadingTips->LoadingImg);
        EXPECT_EQ(ui->LoadingTips->LoadingImg->name(), "Img_Loading");
        EXPECT_EQ(ui->LoadingTips->CanvasGroup->alpha(), 0.0f);
        // The canvases draw back to front in the order of their types, in defined layers.
        int lastLayer = -1;
        for (const CanvasInfo& info : UIConfig::CanvasInfos()) {
            SCOPED_TRACE(info.CanvasName);
            auto canvas = ui->GetCanvas(info.CanvasType);
            EXPECT_EQ(canvas->gameObject()->name(), info.CanvasName);
            EXPECT_TRUE(engine::SortingLayer::Exists(info.SortingLayer));
            // Starting from -1 lets the first canvas use layer value 0. The strict comparison also
            // rules out two canvases sharing a layer.
            EXPECT_GT(canvas->Canvas->sortingLayerValue(), lastLayer);
            lastLayer = canvas->Canvas->sortingLayerValue();
            EXPECT_TRUE(canvas->Canvas->worldCamera() == ui->UICamera->Camera);
            EXPECT_EQ(canvas->Scaler->referenceResolution(), engine::Vector2(1080, 1920));
            EXPECT_TRUE(canvas->GetComponent<engine::GraphicRaycaster>()); // the packaged one, not a stand-in
        }
        auto gray = UIShaderLibrary::GrayMat();
        ASSERT_TRUE(gray);
        EXPECT_EQ(gray->shader, "UI/Default");
        EXPECT_EQ(gray->color(), engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
    }
    engine::Log::Capture log;
};

TEST_F(LaunchTest, FirstLaunchBuildsEverythingAndLogsTheSixLinesInOrder) {
    // Real tables, event bus, language manager and UI manager over the packaged basic UI
    // templates and gray material (the screens are the in-memory stand-ins); the packaged
    // content has no sprite or texture database yet.
    loader.packagedBasic = true;
    // Counts both replaced steps, so 2 means that each database was built once. The lambdas refer
    // to this local, so they must not run after the test has returned.
    int databases = 0;
    BrumelFramework::LaunchSteps().BuildSprites = [&databases] { ++databases; return engine::Task<>::CompletedTask(); };
    BrumelFramework::LaunchSteps().BuildTextures = [&databases] { ++databases; return engine::Task<>::CompletedTask(); };
    engine::Task<> t = BrumelFramework::Launch();
    RunFrames(t);
    ASSERT_TRUE(t.IsCompletedSuccessfully()) << ErrorOf(t);
    // The whole list is compared, so an extra, repeated or misplaced line fails as well as a
    // missing one.
    EXPECT_EQ(log.Lines(engine::LogType::Log), kAllLines);
    EXPECT_TRUE(BrumelFramework::IsLaunch());
    EXPECT_EQ(databases, 2);
    EXPECT_TRUE(TableTool::Tables());
    EXPECT_TRUE(LanguageManager::HasInstance());
    EXPECT_TRUE(UIManager::Instance()->IsInitialize());
    EXPECT_EQ(UIManager::Instance()->Panels.size(), 7u);
    ExpectPackagedBasicUI();

    // The framework relays the language manager's changes to every screen.
    std::size_t heard = 0;
    // The event is static and the handler refers to a local, so the token is kept to remove the
    // handler before heard goes out of scope.
    auto token = BasePanel::LanguageChanged().Add([&heard] { ++heard; });
    LanguageManager::OnLanguageChanged.Invoke();
    BasePanel::LanguageChanged().Remove(token);
    EXPECT_EQ(heard, 1u);

    // Cleared so that the second call can be shown to log nothing. No frame is stepped for it
    // either: its task has to be complete on return.
    log.Clear();
    engine::Task<> again = BrumelFramework::Launch();
    EXPECT_TRUE(again.IsCompletedSuccessfully());
    EXPECT_TRUE(log.Lines(engine::LogType::Log).empty());
}

TEST_F(LaunchTest, ASceneChangeClosesTheScreensAndTheLoadingSceneBringsTheNextSceneIn) {
    loader.packagedBasic = true;
    BrumelFramework::LaunchSteps().BuildSprites = [] { return engine::Task<>::CompletedTask(); };
    BrumelFramework::LaunchSteps().BuildTextures = [] { return engine::Task<>::CompletedTask(); };
    engine::Task<> t = BrumelFramework::Launch();
    RunFrames(t);
    ASSERT_TRUE(t.IsCompletedSuccessfully()) << ErrorOf(t);
    auto ui = UIManager::Instance();
    // Two panels are opened so that the visibility check after the scene change has something to
    // prove. That check runs before any frame, so the panels must close within the call itself.
    ui->OpenPanel(PanelType::Main);
    ui->OpenPanel(PanelType::Message);

    SceneManager::Instance().LoadSceneBySceneName(SceneNames::Main, true);
    for (auto& [type, panel] : ui->Panels) EXPECT_FALSE(panel->IsVisible()) << ToString(type);
    EXPECT_EQ(SceneManager::NextScene(), "Main");

    engine::Ref<LoadingScene> loading;
    // The scene change needs frames to take effect, so the roots are searched anew after each
    // step, for up to five frames, until the loading scene has its loader.
    for (int i = 0; i < 5 && !(loading && loading->loader()); ++i) {
        engine::Player::Step(0.02f);
        for (auto& root : engine::SceneManager::GetRootGameObjects())
            if (auto c = root->GetComponent<LoadingScene>()) loading = c;
    }
    ASSERT_EQ(engine::SceneManager::activeSceneName(), "Loading");
    ASSERT_TRUE(loading && loading->loader() && loading->TextTips && loading->ImgProcess);
    EXPECT_EQ(loading->TextTips->text(), LanguageManager::Instance().GetValue(LoadingScene::TIPS_TEXT_ID));
    // Equality alone would also hold if both sides were the NONE_TEXT placeholder.
    EXPECT_NE(loading->TextTips->text(), LanguageManager::NONE_TEXT);

    // The bar follows the smoothed progress; the next scene comes in half a second after it is full.
    float last = 0;
    int frames = 0;
    // The limit of 1000 frames, 20 s of game time, keeps a stalled load from hanging the test; the
    // scene check after the loop then fails.
    while (engine::SceneManager::activeSceneName() == "Loading" && frames++ < 1000) {
        // Both are fetched before the step, because the step may swap the scene and destroy the
        // loading object. The check of loading after it ends the loop before a destroyed image is
        // read.
        auto img = loading->ImgProcess;
        auto bar = loading->loader();
        engine::Player::Step(0.02f);
        if (!loading) break;
        EXPECT_GE(img->fillAmount(), last);
        last = img->fillAmount();
        if (bar && bar->IsLoadComplete()) {
            EXPECT_EQ(img->fillAmount(), 1.0f);
        }
    }
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Main");
    // 25 frames of 0.02 s are just the half-second hold, so a larger count shows that filling the
    // bar took frames too.
    EXPECT_GT(frames, 25); // smoothed progress plus the half-second hold, not a jump
    EXPECT_TRUE(ui && ui->IsInitialize()); // the UI survives the scene change
    EXPECT_TRUE(ui->GetCanvas(CanvasType::Low));
}

// Steps that record their calls; the tables step waits for the test to release it.
class LaunchStepsTest : public LaunchTest {
protected:
    void SetUp() override {
        LaunchTest::SetUp();
        // The recording steps go in after the base SetUp, which resets the framework. They stand
        // in for all six parts of the launch, so no real tables or UI are loaded.
        auto& s = BrumelFramework::LaunchSteps();
        s.BuildTables = [this] {
            calls.push_back("tables");
            return tables.Task();
        };
        s.BuildEventCenter = [this] { calls.push_back("events"); };
        s.BuildLanguage = [this] { calls.push_back("language"); };
        s.BuildSprites = [this] { calls.push_back("sprites"); return engine::Task<>::CompletedTask(); };
        s.BuildTextures = [this] { calls.push_back("textures"); return engine::Task<>::CompletedTask(); };
        s.InitializeUI = [this] {
            calls.push_back("ui");
            // The failure travels inside the returned task; the step itself does not throw.
            if (failUI) return engine::Task<>::FromException(std::make_exception_ptr(std::runtime_error("加载失败")));
            return engine::Task<>::CompletedTask();
        };
    }
    // Holds the launch at its first step until a test calls SetResult or SetException, which gives
    // time to look at a launch in progress.
    engine::TaskCompletionSource<> tables;
    std::vector<std::string> calls;
    // Read when the UI step runs, so it must be set before the tables are released.
    bool failUI = false;
};

TEST_F(LaunchStepsTest, ACallDuringTheLaunchWaitsForTheSameLaunch) {
    engine::Task<> first = BrumelFramework::Launch();
    engine::Task<> second = BrumelFramework::Launch();
    engine::Player::Step(0.02f);
    EXPECT_FALSE(first.IsCompleted());
    EXPECT_FALSE(second.IsCompleted()); // not "done" over a framework not yet built
    // Equal states mean that both calls returned the same underlying task, not two launches that
    // happen to be pending together.
    EXPECT_EQ(first.state(), second.state());

    tables.SetResult();
    RunFrames(first);
    EXPECT_TRUE(first.IsCompletedSuccessfully());
    EXPECT_TRUE(second.IsCompletedSuccessfully());
    // Each step appears once although Launch was called twice.
    EXPECT_THAT(calls, ElementsAre("tables", "events", "language", "sprites", "textures", "ui"));
    EXPECT_EQ(log.Lines(engine::LogType::Log), kAllLines);
}

TEST_F(LaunchStepsTest, AFailedTableLoadFaultsEveryCallWritesNoLineAndIsNotRetried) {
    engine::Task<> first = BrumelFramework::Launch();
    tables.SetException(std::make_exception_ptr(std::runtime_error("tables missing")));
    RunFrames(first);
    ASSERT_TRUE(first.IsFaulted());
    EXPECT_EQ(ErrorOf(first), "tables missing");
    EXPECT_TRUE(log.Lines(engine::LogType::Log).empty());

    // No frame is stepped here: the kept fault is returned at once, and calls still holds the
    // single "tables" entry, so no step ran again.
    engine::Task<> later = BrumelFramework::Launch();
    EXPECT_TRUE(later.IsFaulted());
    EXPECT_EQ(ErrorOf(later), "tables missing");
    EXPECT_THAT(calls, ElementsAre("tables"));
}

TEST_F(LaunchStepsTest, AFailedUIStartStopsBeforeTheLastTwoLines) {
    failUI = true;
    engine::Task<> first = BrumelFramework::Launch();
    tables.SetResult();
    RunFrames(first);
    ASSERT_TRUE(first.IsFaulted());
    EXPECT_EQ(ErrorOf(first), "加载失败");
    EXPECT_THAT(log.Lines(engine::LogType::Log),
                ElementsAre(kAllLines[0], kAllLines[1], kAllLines[2], kAllLines[3]));
    EXPECT_TRUE(BrumelFramework::Launch().IsFaulted());
}

TEST_F(LaunchTest, MissingDesignTablesFaultTheRealLaunch) {
    rrtest::TempDir empty;
    // The root has to change before Launch, since the real table step reads from it.
    engine::Resources::SetContentRoot(empty.str());
    engine::Task<> t = BrumelFramework::Launch();
    RunFrames(t);
    EXPECT_TRUE(t.IsFaulted());
    EXPECT_TRUE(log.Lines(engine::LogType::Log).empty());
    // The launch stopped at the tables, so the UI manager was never created.
    EXPECT_FALSE(UIManager::HasInstance());
}

} // namespace
