/*
 * Exercises the framework layer that sits on the engine: named asset databases, auto-releasing
 * loads, animation event loaders, task queues, scene loading and transform helpers. Most cases use
 * a fixture that resets the process-wide engine state and points the content root at the test
 * assets. Loads and tasks make progress as frames are stepped, so a case starts its work, steps
 * the player and then examines the result. Animators are advanced by hand instead, which gives
 * exact control over the time at which events fire.
 */
#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/Resources.h"
#include <limits>
#include "framework/core/AddressableHelper.h"
#include "framework/core/AnimationEventLoader.h"
#include "framework/core/ObjectDataBase.h"
#include "framework/core/SceneLoading.h"
#include "framework/core/SpriteGroup.h"
#include "framework/core/StaticUtlis.h"
#include "framework/core/TransformUtils.h"

#include <gtest/gtest.h>

using namespace game;
using engine::GameObject;
using engine::Ref;

namespace {

// The component type the shared test templates use.
struct Probe : engine::Behaviour {
    // Templates reach these members through the names registered in SetUp, so a new field needs a
    // Field line there as well.
    float speed = 0;
    std::string label;
    std::shared_ptr<engine::Sprite> icon;
    std::shared_ptr<engine::Material> grey;
    Ref<GameObject> target;
};

class Framework : public ::testing::Test {
protected:
    // Runs before each case; the content root must be set before a case loads anything.
    void SetUp() override {
        engine::Player::Reset();
        engine::PackagedAssets::Reset();
        engine::Resources::SetContentRoot(RR_SOURCE_DIR "/tests/engine/assets/content");
        RegisterFrameworkAssetTypes();
        engine::ComponentRegistry::Register<Probe>("Probe")
            .Field("speed", &Probe::speed)
            .Field("label", &Probe::label)
            .Field("icon", &Probe::icon)
            .Field("grey", &Probe::grey)
            .Field("target", &Probe::target);
        // The databases are static and would outlive a case. One case expects an error before
        // Build, so they have to start out null.
        DynamicSprites::Database() = nullptr;
        DynamicTextures::Database() = nullptr;
    }
    void TearDown() override {
        engine::Player::Reset();
        engine::PackagedAssets::Reset();
        engine::Resources::SetContentRoot("");
        DynamicSprites::Database() = nullptr;
        DynamicTextures::Database() = nullptr;
    }
    // The default of three frames advances 0.06 seconds, enough for the loads in these cases to
    // finish.
    static void Frames(int n = 3) {
        for (int i = 0; i < n; ++i) engine::Player::Step(0.02f);
    }
};

TEST_F(Framework, DatabasesLoadAtLaunchAndAnswerByName) {
    try {
        // Asking before Build has finished must throw, and the message is compared in full, so
        // changing its text breaks this case.
        DynamicTextures::GetTexture("cover_default");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "TextureDataBase 未加载！");
    }
    EXPECT_THROW(DynamicSprites::GetIcon("icon"), std::runtime_error);
    auto t1 = DynamicTextures::Build();
    auto t2 = DynamicSprites::Build();
    // Build just starts the load; the tasks complete while frames are stepped.
    Frames();
    ASSERT_TRUE(t1.IsCompletedSuccessfully());
    ASSERT_TRUE(t2.IsCompletedSuccessfully());
    EXPECT_EQ(DynamicTextures::GetTexture("cover_default")->width(), 64);
    EXPECT_EQ(DynamicSprites::GetIcon("icon")->texture()->height(), 8);
    EXPECT_EQ(DynamicSprites::Database()->Folder, "Assets/Art");
    try {
        DynamicTextures::GetTexture("nope");
        FAIL();
    } catch (const std::runtime_error& e) {
        // The message ends with the name that was looked up, which tells the caller which entry is
        // absent.
        EXPECT_STREQ(e.what(), "找不到匹配项nope");
    }
}

TEST_F(Framework, TheShippedContentHoldsBothDatabasesAndTheDefaultCover) {
    // SetUp has already chosen the test assets, so the package state is reset before switching to
    // the content folder of the game itself.
    engine::PackagedAssets::Reset();
    engine::Resources::SetContentRoot(RR_SOURCE_DIR "/content");
    auto t1 = DynamicTextures::Build();
    auto t2 = DynamicSprites::Build();
    Frames();
    ASSERT_TRUE(t1.IsCompletedSuccessfully());
    ASSERT_TRUE(t2.IsCompletedSuccessfully());
    auto cover = DynamicTextures::GetTexture("cover_default");
    ASSERT_TRUE(cover);
    EXPECT_GT(cover->width(), 0);
}

TEST_F(Framework, AutoReleaseCallsSuccessOnlyOnSuccessAndAlwaysReleases) {
    // The first counter rises just for a non-null asset, so 1 proves both the call and its
    // argument; the second must stay 0 because a failed load skips the callback.
    int ok = 0, missing = 0;
    AddressableHelper::LoadAssetAsyncAutoRelease<engine::Prefab>("Assets/UI/Other.prefab",
                                                                 [&](const std::shared_ptr<engine::Prefab>& p) { ok += p != nullptr; });
    AddressableHelper::LoadAssetAsyncAutoRelease<engine::Prefab>("Assets/Nowhere.prefab", [&](const auto&) { ++missing; });
    std::vector<std::string> keys{"UI", "Basic"};
    std::size_t both = 0;
    // The intersection keeps assets that carry both labels, and one prefab does.
    AddressableHelper::LoadAssetsAsyncIntersectionAutoRelease<engine::Prefab>(
        keys, [&](const std::vector<std::shared_ptr<engine::Prefab>>& v) { both = v.size(); }, nullptr);
    keys.push_back("Art"); // the helper copied the list
    engine::Log::Capture capture;
    Frames(1);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(both, 1u);
    // The callbacks have returned by now, so the helper must have given back its references; a
    // count above 0 would keep the asset loaded.
    EXPECT_EQ(engine::PackagedAssets::ReferenceCount("Assets/UI/Other.prefab"), 0);
    EXPECT_EQ(engine::PackagedAssets::ReferenceCount("Assets/UI/Basic.prefab"), 0);
}

TEST_F(Framework, SpriteGroupLooksUpByNameAndIndex) {
    auto g = GameObject::Create("G")->AddComponent<SpriteGroup>();
    auto a = std::make_shared<engine::Sprite>();
    a->set_name("a");
    auto b = std::make_shared<engine::Sprite>();
    b->set_name("b");
    // The first and last entries are the same sprite. Valid indices are 0 to 2, and both 3 and -1
    // answer null instead of throwing.
    g->Sprites = {a, b, a};
    EXPECT_EQ(g->GetSprite("b"), b);
    EXPECT_EQ(g->GetSprite("c"), nullptr);
    EXPECT_EQ(g->GetSprite(1), b);
    EXPECT_EQ(g->GetSprite(3), nullptr);
    EXPECT_EQ(g->GetSprite(-1), nullptr);
}

struct Fake : engine::Behaviour {};

TEST_F(Framework, AnimatorEventLoaderPlantsRoutesAndRemovesEvents) {
    auto h = engine::PackagedAssets::LoadAssetAsync<engine::AnimatorController>("Assets/Anim/Rider.controller");
    auto ctrl = h.WaitForCompletion();
    ASSERT_TRUE(ctrl);
    auto go = GameObject::Create("Rider");
    auto an = go->AddComponent<engine::Animator>();
    an->set_runtimeAnimatorController(ctrl);
    // Binding swaps the animator's controller for an override controller holding copies of the
    // clips, so planted events stay off the shared asset.
    auto loader = AnimatorEventLoader::BuildBind(an, true);
    auto over = std::dynamic_pointer_cast<engine::AnimatorOverrideController>(an->runtimeAnimatorController());
    ASSERT_TRUE(over);
    // Fetch the clips after BuildBind; before it the animator would still hand out the shared
    // ones.
    auto clips = StaticUtlis::GetAnimatorClipsToDic(an);
    auto jump = clips.at("Jump");
    EXPECT_NE(jump, ctrl->FindState("Jump")->clip); // a copy of its own
    EXPECT_EQ(AnimatorEventLoader::BuildBind(an, true), loader); // no second copy
    EXPECT_EQ(an->runtimeAnimatorController(), over);

    std::vector<int> fired;
    // The position is a fraction of the clip's length: 0.5 lands at 1.0 second, so Jump lasts 2
    // seconds.
    loader->AddEvent(jump, 0.5f, [&] { fired.push_back(1); });
    loader->AddEvent(jump, 0.0f, [&] { fired.push_back(2); });
    // A null clip is ignored: no event is planted and the callback never runs.
    loader->AddEvent(nullptr, 0.5f, [&] { fired.push_back(3); });
    ASSERT_EQ(jump->events().size(), 3u); // the authored one and two planted
    EXPECT_FLOAT_EQ(jump->events()[0].time, 0.0f);
    // Ids count up from the lowest int in the order of adding, while events are sorted by time.
    // The second one added has id -2147483647 and, at time 0, comes first.
    EXPECT_EQ(jump->events()[0].intParameter, -2147483647);
    EXPECT_FLOAT_EQ(jump->events()[2].time, 1.0f);
    // Written as a subtraction because 2147483648 does not fit an int, so the literal could not be
    // negated as one.
    EXPECT_EQ(jump->events()[2].intParameter, -2147483647 - 1);
    EXPECT_EQ(ctrl->FindState("Jump")->clip->events().size(), 1u); // the shared clip is untouched

    engine::Log::Capture capture; // the authored "Authored" event has no receiver
    an->SetTrigger("Jump");
    an->Advance(0.0f);
    an->Advance(1.0f);
    // Callbacks run in order of time, not in the order they were added.
    EXPECT_EQ(fired, (std::vector<int>{2, 1}));

    // Removing by id drops the callback but leaves the event in the clip, so the count stays 3 and
    // DoEvent with that id does nothing.
    loader->RemoveEventForEventId(-2147483647);
    loader->DoEvent(-2147483647);
    EXPECT_EQ(jump->events().size(), 3u);
    // Empties the clip, the authored event included, and drops the callbacks planted in it, so the
    // DoEvent below adds nothing to the two already recorded.
    loader->RemoveClipEvent(jump);
    EXPECT_TRUE(jump->events().empty());
    loader->DoEvent(-2147483647 - 1);
    EXPECT_EQ(fired.size(), 2u);
    loader->RemoveAllEvent();
    loader->AddEvent(jump, 0.25f, [] {});
    // RemoveAllEvent also restarts the numbering, so the next event gets the lowest int again.
    EXPECT_EQ(jump->events()[0].intParameter, -2147483647 - 1);
}

TEST_F(Framework, AnimationEventLoaderCopiesTheClipsOfThePlayer) {
    auto clip = std::make_shared<engine::AnimationClip>("Spin", 2.0f);
    auto go = GameObject::Create("Coin");
    auto anim = go->AddComponent<engine::Animation>();
    anim->AddClip(clip, "Spin");
    auto loader = AnimationEventLoader::BuildBind(anim, true);
    auto own = anim->GetClip("Spin");
    EXPECT_NE(own, clip);
    EXPECT_EQ(own->name(), "Spin");
    int hits = 0;
    loader->AddEvent(own, 0.5f, [&] { ++hits; });
    // Half of the 2 second clip is 1.0 second. Advancing 0.9 stops short of it, and a further 0.2
    // reaches 1.1 and crosses it once.
    EXPECT_FLOAT_EQ(own->events()[0].time, 1.0f);
    anim->Play("Spin");
    anim->Advance(0.9f);
    EXPECT_EQ(hits, 0);
    anim->Advance(0.2f);
    EXPECT_EQ(hits, 1);
    EXPECT_TRUE(clip->events().empty());
}

TEST_F(Framework, LoadingTaskExaminesResultsInQueueOrder) {
    LoadingTask q;
    auto empty = q.WaitingResult();
    // An empty queue counts as success and is complete at once, without a frame.
    EXPECT_TRUE(empty.IsCompleted() && empty.Result());
    engine::TaskCompletionSource<ResultState> first, second, third;
    q.AddTask(first.Task());
    q.AddTask(second.Task());
    q.AddTask(third.Task());
    auto r = q.WaitingResult();
    // Finishing the second task early must not settle the result, because the queue is still
    // waiting for the first.
    second.SetResult(ResultState::Fail);
    Frames(1);
    EXPECT_FALSE(r.IsCompleted()); // the first has not finished
    // None does not count as a failure, so the queue moves on to the second task, finds Fail and
    // stops. The third is never awaited, which is why one entry remains.
    first.SetResult(ResultState::None);
    Frames(2);
    ASSERT_TRUE(r.IsCompleted());
    EXPECT_FALSE(r.Result());
    EXPECT_EQ(q.TaskQueue.size(), 1u);
    q.Clear();
    EXPECT_TRUE(q.WaitingResult().Result());
}

// Handed over as a function, not as a started task, so the queue decides when each one begins.
engine::Task<> OneFrame() { co_await engine::NextFrame(); }

TEST_F(Framework, TaskQueueRunsFactoriesOneAfterAnotherAndReportsProgress) {
    // A total of zero reports 0 instead of dividing by zero.
    EXPECT_FLOAT_EQ(ProgressChangedArg(0).Percent(), 0.0f);
    ProgressChangedArg a(3);
    a.UpdateProgress(1);
    EXPECT_FLOAT_EQ(a.Percent(), 1.0f / 3.0f);
    a.UpdateProgress(3);
    EXPECT_EQ(a.Percent(), 1.0f);

    TaskQueue q;
    std::vector<std::pair<int, int>> seen;
    q.Prepare({OneFrame, OneFrame, OneFrame});
    // Reported after each finished task, so the first call sees 1 of 3 and the last 3 of 3.
    auto t = q.Start([&](TaskQueue&, ProgressChangedArg& arg) { seen.emplace_back(arg.DoneCount, arg.TaskCount); });
    Frames(5);
    ASSERT_TRUE(t.IsCompletedSuccessfully());
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
}

TEST_F(Framework, SceneLoaderRisesSmoothlyToOneAndActivatesOnlyAfterShowScene) {
    // Unqualified SceneManager is the framework's; the active scene is asked of
    // engine::SceneManager, which is a different type.
    auto loader = SceneManager::Instance().CreateSceneLoader();
    loader->BindScene("Main");
    bool done = false;
    loader->StartLoading([&] { done = true; });
    float last = 0;
    int frames = 0;
    // The cap of 2000 frames, 40 simulated seconds, turns a loader that never finishes into a
    // failed check instead of a hang.
    while (!loader->IsLoadComplete() && frames < 2000) {
        engine::Player::Step(0.02f);
        EXPECT_GE(loader->CurProcess(), last);
        last = loader->CurProcess();
        ++frames;
    }
    EXPECT_GT(frames, 10);   // smoothed, not a jump
    EXPECT_TRUE(done);
    EXPECT_EQ(loader->CurProcess(), 1.0f);
    EXPECT_NE(engine::SceneManager::activeSceneName(), "Main"); // activation held
    loader->ShowScene(0.5f);
    // 40 frames are 0.8 seconds, which leaves 0.3 to spare after the 0.5 passed to ShowScene.
    Frames(40);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Main");
}

// Starting without BindScene reports the mistake in the log instead of throwing, and the loader
// never becomes complete.
TEST_F(Framework, SceneLoaderWithoutABoundSceneLogsAndStaysIdle) {
    auto loader = SceneManager::Instance().CreateSceneLoader();
    engine::Log::Capture capture;
    loader->StartLoading(nullptr);
    EXPECT_TRUE(capture.Contains("加载的场景为NULL,检查是否未绑定场景索引。请调用BingScene函数"));
    Frames(5);
    EXPECT_FALSE(loader->IsLoadComplete());
}

// Stands in for a rectangle transform without needing a scene object. The helpers find these
// accessors by name, so the names and signatures must stay as the helpers call them.
struct FakeRect {
    engine::Vector2 min{0.5f, 0.5f}, max{0.5f, 0.5f}, pos{}, piv{0.5f, 0.5f};
    engine::Vector2 anchorMin() const { return min; }
    engine::Vector2 anchorMax() const { return max; }
    engine::Vector2 anchoredPosition() const { return pos; }
    engine::Vector2 pivot() const { return piv; }
    void set_anchorMin(engine::Vector2 v) { min = v; }
    void set_anchorMax(engine::Vector2 v) { max = v; }
    void set_anchoredPosition(engine::Vector2 v) { pos = v; }
    void set_pivot(engine::Vector2 v) { piv = v; }
};

TEST(TransformUtils, AnchorPresetsAndHierarchyPaths) {
    FakeRect r;
    r.min = {0.2f, 0.2f};
    r.max = {0.3f, 0.3f};
    // This preset sets the position but leaves the minimum anchor at 0.2. GetAnchorPresets still
    // answers MiddleCenter for such anchors, so that answer alone does not prove they are centred.
    RectTransformExtensions::SetAnchor(r, AnchorPresets::BottomStretch, 4, 5);
    EXPECT_EQ(r.pos, engine::Vector2(4, 5));
    EXPECT_EQ(r.min, engine::Vector2(0.2f, 0.2f));
    EXPECT_EQ(RectTransformExtensions::GetAnchorPresets(r), AnchorPresets::MiddleCenter);
    RectTransformExtensions::SetAnchor(r, AnchorPresets::StretchAll);
    EXPECT_EQ(RectTransformExtensions::GetAnchorPresets(r), AnchorPresets::StretchAll);
    RectTransformExtensions::SetAnchor(r, AnchorPresets::HorStretchTop);
    EXPECT_EQ(RectTransformExtensions::GetAnchorPresets(r), AnchorPresets::HorStretchTop);
    RectTransformExtensions::SetPivot(r, PivotPresets::TopRight);
    EXPECT_EQ(RectTransformExtensions::GetPivotPresets(r), PivotPresets::TopRight);
    RectTransformExtension::SetAnchoredPositionX(r, 9);
    // The calls in between have brought y from 5 back to 0; this one changes x alone.
    EXPECT_EQ(r.pos, engine::Vector2(9, 0));

    // This case has no fixture, so it clears the scene itself here and again at the end.
    engine::Player::Reset();
    auto a = GameObject::Create("A"), b = GameObject::Create("B"), c = GameObject::Create("C");
    b->transform()->SetParent(a->transform());
    c->transform()->SetParent(b->transform());
    EXPECT_EQ(BrumelUtlis::GetHierarchyPath(c->transform(), "", true), "A/B/C");
    std::optional<std::stack<Ref<engine::Transform>>> nodes;
    // The call must put a stack into the empty optional, since the next line dereferences it, and
    // must leave that stack drained.
    EXPECT_EQ(BrumelUtlis::GetHierarchyPath(c->transform(), nodes), "A/B/C");
    EXPECT_TRUE(nodes->empty());
    std::optional<std::stack<Ref<engine::Transform>>> none;
    // For a root this overload answers an empty path, although the path of C does include the
    // root's name.
    EXPECT_EQ(BrumelUtlis::GetHierarchyPath(a->transform(), none), "");
    // The path leaves out the starting object, and the target must lie strictly below it: the
    // reverse direction and the object itself both throw.
    EXPECT_EQ(BrumelUtlis::GetSearchHierarchyPath(a->transform(), c->transform()), "B/C");
    EXPECT_THROW(BrumelUtlis::GetSearchHierarchyPath(c->transform(), a->transform()), std::runtime_error);
    EXPECT_THROW(BrumelUtlis::GetSearchHierarchyPath(a->transform(), a->transform()), std::runtime_error);
    a->AddComponent<Fake>();
    // The search begins at the parent: C finds the component two levels up, while A does not find
    // its own.
    EXPECT_TRUE(BrumelUtlis::GetParentComponent<Fake>(c->transform()));
    EXPECT_FALSE(BrumelUtlis::GetParentComponent<Fake>(a->transform()));
    c->transform()->set_localPosition(engine::Vector3(1, 2, 3));
    c->transform()->set_localScale(engine::Vector3(3, 3, 3));
    BrumelUtlis::ResetTransform(c->transform());
    EXPECT_EQ(c->transform()->localPosition(), engine::Vector3(0, 0, 0));
    EXPECT_EQ(c->transform()->localScale(), engine::Vector3(1, 1, 1));

    IntLayerValue i(0b0110);
    LongLayerValue l(0b0110);
    EXPECT_TRUE(i.LayerIsClose(0b0001));
    // The types differ on a partly set mask. 0110 and 0011 share the bit 0010: the int version
    // treats one shared bit as open, the long version still answers closed.
    EXPECT_FALSE(i.LayerIsClose(0b0011));
    EXPECT_TRUE(l.LayerIsClose(0b0001));
    EXPECT_TRUE(l.LayerIsClose(0b0011));
    EXPECT_EQ(IntLayerValue().LayerValue, 0);

    // The layer table: the bit of a layer wraps at 32; a blank name is not a valid entry.
    EXPECT_EQ((LayerCalculator::LayerInfo{33, "x"}.LayerValue()), 2);
    // Bit 31 is the sign bit, so layer 31 yields the lowest int. Layer 33 above wraps to 33 - 32 =
    // 1, and 1 << 1 is 2.
    EXPECT_EQ((LayerCalculator::LayerInfo{31, "x"}.LayerValue()), std::numeric_limits<std::int32_t>::min());
    EXPECT_FALSE((LayerCalculator::LayerInfo{3, " \t"}.IsValid()));
    EXPECT_TRUE((LayerCalculator::LayerInfo{3, "Road"}.IsValid()));
    engine::Player::Reset();
}

} // namespace
