// Framework launch: the six log lines, one shared launch task, failures kept.
#include "launch/BrumelFramework.h"

#include "data/settings/LanguageManager.h"
#include "data/tables/TableTool.h"
#include "engine/resources/Resources.h"
#include "engine/core/Log.h"
#include "tests/support/TempDir.h"
#include "tests/support/UIFixture.h"

#include <gmock/gmock.h>

using namespace game;
using ::testing::ElementsAre;

namespace {

const std::vector<std::string> kAllLines{"Table initialize completed!", "Framework be launching...",
                                         "EventCenter initialize done", "LanguageManager initialize done",
                                         "UIManager initialize done",   "Framework completed!"};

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
        engine::Resources::SetContentRoot("");
        uitest::UITest::TearDown();
    }
    static void RunFrames(const engine::Task<>& t, int n = 5) {
        for (int i = 0; i < n && !t.IsCompleted(); ++i) engine::Player::Step(0.02f);
    }
    static std::string ErrorOf(const engine::Task<>& t) {
        try {
            t.Result();
        } catch (const std::exception& e) {
            return e.what();
        }
        return "";
    }
    engine::Log::Capture log;
};

TEST_F(LaunchTest, FirstLaunchBuildsEverythingAndLogsTheSixLinesInOrder) {
    // Real tables, event bus, language manager and UI manager (over the in-memory templates);
    // the packaged content has no sprite or texture database yet.
    int databases = 0;
    BrumelFramework::LaunchSteps().BuildSprites = [&databases] { ++databases; return engine::Task<>::CompletedTask(); };
    BrumelFramework::LaunchSteps().BuildTextures = [&databases] { ++databases; return engine::Task<>::CompletedTask(); };
    engine::Task<> t = BrumelFramework::Launch();
    RunFrames(t);
    ASSERT_TRUE(t.IsCompletedSuccessfully()) << ErrorOf(t);
    EXPECT_EQ(log.Lines(engine::LogType::Log), kAllLines);
    EXPECT_TRUE(BrumelFramework::IsLaunch());
    EXPECT_EQ(databases, 2);
    EXPECT_TRUE(TableTool::Tables());
    EXPECT_TRUE(LanguageManager::HasInstance());
    EXPECT_TRUE(UIManager::Instance()->IsInitialize());
    EXPECT_EQ(UIManager::Instance()->Panels.size(), 7u);

    // The framework relays the language manager's changes to every screen.
    std::size_t heard = 0;
    auto token = BasePanel::LanguageChanged().Add([&heard] { ++heard; });
    LanguageManager::OnLanguageChanged.Invoke();
    BasePanel::LanguageChanged().Remove(token);
    EXPECT_EQ(heard, 1u);

    log.Clear();
    engine::Task<> again = BrumelFramework::Launch();
    EXPECT_TRUE(again.IsCompletedSuccessfully());
    EXPECT_TRUE(log.Lines(engine::LogType::Log).empty());
}

// Steps that record their calls; the tables step waits for the test to release it.
class LaunchStepsTest : public LaunchTest {
protected:
    void SetUp() override {
        LaunchTest::SetUp();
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
            if (failUI) return engine::Task<>::FromException(std::make_exception_ptr(std::runtime_error("加载失败")));
            return engine::Task<>::CompletedTask();
        };
    }
    engine::TaskCompletionSource<> tables;
    std::vector<std::string> calls;
    bool failUI = false;
};

TEST_F(LaunchStepsTest, ACallDuringTheLaunchWaitsForTheSameLaunch) {
    engine::Task<> first = BrumelFramework::Launch();
    engine::Task<> second = BrumelFramework::Launch();
    engine::Player::Step(0.02f);
    EXPECT_FALSE(first.IsCompleted());
    EXPECT_FALSE(second.IsCompleted()); // not "done" over a framework not yet built
    EXPECT_EQ(first.state(), second.state());

    tables.SetResult();
    RunFrames(first);
    EXPECT_TRUE(first.IsCompletedSuccessfully());
    EXPECT_TRUE(second.IsCompletedSuccessfully());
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
    engine::Resources::SetContentRoot(empty.str());
    engine::Task<> t = BrumelFramework::Launch();
    RunFrames(t);
    EXPECT_TRUE(t.IsFaulted());
    EXPECT_TRUE(log.Lines(engine::LogType::Log).empty());
    EXPECT_FALSE(UIManager::HasInstance());
}

} // namespace
