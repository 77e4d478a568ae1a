/*
 * Loads assets, prefabs and scenes from a content folder through PackagedAssets and checks
 * handles, reference counts and instances. A load returns a handle at once; it completes when a
 * frame is stepped or when WaitForCompletion() is called, and then holds a result or an error
 * text. Assets are cached by address and counted per load or instance, and releases bring the
 * count down again. The catalogue, the component registry and the player are static state, so the
 * Assets fixture sets them up before each test and resets the player and the assets afterwards.
 */
#include "engine/assets/PackagedAssets.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Receives one field of each kind that prefabs can fill here: number, text, two asset references
// and a reference to an object. speedAtAwake starts at -1, so a test can tell that Awake never ran
// from Awake having seen a speed.
struct Probe : Behaviour {
    float speed = 0;
    std::string label;
    std::shared_ptr<Sprite> icon;
    std::shared_ptr<Material> grey;
    Ref<GameObject> target;
    float speedAtAwake = -1;
    void Awake() override { speedAtAwake = speed; }
};

class Assets : public ::testing::Test {
protected:
    void SetUp() override {
        Player::Reset();
        PackagedAssets::Reset();
        Resources::SetContentRoot(RR_TEST_DIR "/content");
        // Binds the names used in prefab data to members. Without the registration, loading a
        // prefab with a Probe would fail as an unknown component type.
        ComponentRegistry::Register<Probe>("Probe")
            .Field("speed", &Probe::speed)
            .Field("label", &Probe::label)
            .Field("icon", &Probe::icon)
            .Field("grey", &Probe::grey)
            .Field("target", &Probe::target);
    }
    void TearDown() override {
        Player::Reset();
        PackagedAssets::Reset();
        Resources::SetContentRoot("");
    }
    // One step of 0.02 seconds, the point at which pending loads complete.
    static void Frame() { Player::Step(0.02f); }
};

TEST_F(Assets, LoadCompletesOnTheMainThreadAtTheNextFrame) {
    auto h = PackagedAssets::LoadAssetAsync<Texture2D>("Assets/Art/icon.png");
    bool called = false;
    // The callback is attached while the load is pending; it must run during the next Frame() and
    // not inside this call.
    h.Completed([&](const auto& done) { called = done.Status() == AsyncOperationStatus::Succeeded; });
    EXPECT_FALSE(h.IsDone());
    Frame();
    ASSERT_TRUE(called);
    EXPECT_EQ(h.Result()->width(), 16);
    EXPECT_EQ(h.Result()->height(), 8);
    // The image is decoded: its top row is red, its lower-left pixel green, the rest half-clear blue.
    EXPECT_EQ(h.Result()->GetPixel(3, 7), Color(1, 0, 0, 1));
    // Pixel (0, 0) is the lower left corner, so the top row of this image, 8 pixels high, is y =
    // 7.
    EXPECT_EQ(h.Result()->GetPixel(0, 0), Color(0, 1, 0, 1));
    EXPECT_EQ(h.Result()->GetPixel(5, 3), Color(0, 0, 1, 128 / 255.0f));
    EXPECT_EQ(h.Result()->name(), "icon");
    EXPECT_EQ(PackagedAssets::ReferenceCount("Assets/Art/icon.png"), 1);
}

TEST_F(Assets, FailuresFailTheHandleWithAClearMessage) {
    struct Case { const char* key; const char* text; };
    // All keys are loaded as Prefab. Grey.mat loads but is a Material, so it fails on its type,
    // while Garbled.png reports the decoding error.
    const Case cases[] = {
        {"Assets/Nowhere.prefab", "Packaged asset not found: Assets/Nowhere.prefab"},
        {"Assets/Art/Broken.prefab", "unknown component type \"NoSuchComponent\""},
        {"Assets/Art/Missing.prefab", "cannot read"},
        {"Assets/Art/Grey.mat", "not of the requested type"},
        {"Assets/Art/Garbled.png", "is not a readable image: Failed to decode texture"},
    };
    Log::Capture capture;
    for (const auto& c : cases) {
        auto h = PackagedAssets::LoadAssetAsync<Prefab>(c.key);
        // Completes the load without a frame being stepped.
        h.WaitForCompletion();
        EXPECT_EQ(h.Status(), AsyncOperationStatus::Failed) << c.key;
        EXPECT_NE(h.OperationException().find(c.text), std::string::npos) << h.OperationException();
        // A failed handle gives null from Result(), whereas its Task throws; callers have to know
        // which of the two they use.
        EXPECT_EQ(h.Result(), nullptr);
        EXPECT_THROW(h.Task().Result(), std::runtime_error);
    }
}

// Awaits a load that fails and notes whether the exception arrived inside the coroutine. The flag
// belongs to the caller and must outlive the task, because it may be written in a later frame.
Task<int> AwaitMissing(bool* caught) {
    try {
        co_await PackagedAssets::LoadAssetAsync<Prefab>("Assets/Nowhere.prefab");
    } catch (const std::runtime_error&) {
        *caught = true;
    }
    co_return 1;
}

TEST_F(Assets, AwaitingAFailedHandleThrows) {
    Log::Capture capture;
    bool caught = false;
    auto t = AwaitMissing(&caught);
    for (int i = 0; i < 3 && !t.IsCompleted(); ++i) Frame();
    EXPECT_TRUE(caught);
}

TEST_F(Assets, MultiKeyLoadsMergeAsUnionOrIntersection) {
    auto names = [](const std::vector<std::shared_ptr<Prefab>>& v) {
        std::vector<std::string> n;
        for (auto& p : v) n.push_back(p->name());
        return n;
    };
    std::vector<std::string> keys{"UI", "Basic"};
    std::vector<std::string> each;
    // The callback runs for each asset in the merged result. Only "Basic" matches both keys, so it
    // is called once.
    auto inter = PackagedAssets::LoadAssetsAsync<Prefab>(keys, [&](const std::shared_ptr<Prefab>& p) { each.push_back(p->name()); },
                                                         MergeMode::Intersection);
    // The union holds "Basic" once although both keys match it.
    auto uni = PackagedAssets::LoadAssetsAsync<Prefab>(keys, nullptr, MergeMode::Union);
    auto label = PackagedAssets::LoadAssetsAsync<Asset>("Art", nullptr);
    // No prefab matches both keys. An empty intersection counts as a failed load, not as a success
    // with an empty list.
    auto none = PackagedAssets::LoadAssetsAsync<Prefab>(std::vector<std::string>{"UI", "Art"}, nullptr, MergeMode::Intersection);
    Log::Capture capture;
    Frame();
    EXPECT_EQ(names(inter.Result()), (std::vector<std::string>{"Basic"}));
    EXPECT_EQ(each, (std::vector<std::string>{"Basic"}));
    EXPECT_EQ(names(uni.Result()), (std::vector<std::string>{"Basic", "Other", "Tool"}));
    EXPECT_EQ(label.Result().size(), 2u); // the texture and the sprite, of any type
    EXPECT_EQ(none.Status(), AsyncOperationStatus::Failed);
}

TEST_F(Assets, InstantiateCopiesTheTreeWithItsFieldsAndActiveFlags) {
    auto h = PackagedAssets::LoadAssetAsync<Prefab>("Assets/UI/Basic.prefab");
    auto prefab = h.WaitForCompletion();
    ASSERT_TRUE(prefab);
    EXPECT_EQ(prefab->NodeCount(), 4u);
    auto parent = GameObject::Create("Parent");
    parent->transform()->set_localPosition(Vector3(10, 0, 0));
    auto a = Instantiate(prefab, parent->transform());
    auto b = Instantiate(prefab);

    EXPECT_EQ(a->transform()->parent(), parent->transform());
    EXPECT_EQ(a->transform()->localPosition(), Vector3(1, 2, 3));
    // The prefab's own position (1, 2, 3) is kept as the local one, so under a parent at x = 10
    // the world position becomes (11, 2, 3).
    EXPECT_EQ(a->transform()->position(), Vector3(11, 2, 3));
    EXPECT_EQ(a->transform()->localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(a->layer(), 5);
    EXPECT_FALSE(b->transform()->parent());

    auto probe = a->GetComponent<Probe>();
    EXPECT_FLOAT_EQ(probe->speed, 2.5f);
    EXPECT_FLOAT_EQ(probe->speedAtAwake, 2.5f); // fields are set before Awake
    EXPECT_EQ(probe->label, "root");
    ASSERT_TRUE(probe->icon);
    EXPECT_EQ(probe->icon->texture()->width(), 16);
    EXPECT_FLOAT_EQ(probe->grey->GetFloat("_GlitchAmount"), 0.25f);
    auto button = a->transform()->Find("Panel/Button");
    ASSERT_TRUE(button);
    // A reference to a node inside the prefab is redirected to the matching node of the new copy.
    EXPECT_EQ(probe->target, button->gameObject());
    EXPECT_FALSE(button->gameObject()->activeSelf());
    auto buttonProbe = button->gameObject()->GetComponent<Probe>();
    EXPECT_FALSE(buttonProbe->enabled());
    EXPECT_EQ(buttonProbe->label, "button");
    EXPECT_FLOAT_EQ(buttonProbe->speedAtAwake, -1.0f); // inactive: not awoken
    // Copies are independent: the second copy's target is its own node.
    EXPECT_EQ(b->GetComponent<Probe>()->target, b->transform()->Find("Panel/Button")->gameObject());
}

// Follows the count for one address: two loads and one instance make 3, then ReleaseInstance,
// Release by handle and Release by asset take off one each and leave 0.
TEST_F(Assets, ReleaseDropsReferencesAndDestroysInstances) {
    auto h1 = PackagedAssets::LoadAssetAsync<Prefab>("Assets/UI/Basic.prefab");
    auto h2 = PackagedAssets::LoadAssetAsync<Prefab>("Assets/UI/Basic.prefab");
    auto inst = PackagedAssets::InstantiateAsync("Assets/UI/Basic.prefab");
    Frame();
    EXPECT_EQ(h1.Result(), h2.Result()); // one cached asset
    EXPECT_EQ(PackagedAssets::ReferenceCount("Assets/UI/Basic.prefab"), 3);
    Ref<GameObject> obj = inst.Result();
    ASSERT_TRUE(obj);
    EXPECT_TRUE(PackagedAssets::ReleaseInstance(obj));
    // Destruction is looked at only after a frame; then the Ref reads as false and the instance's
    // handle is no longer valid.
    Frame();
    EXPECT_FALSE(obj);
    EXPECT_FALSE(inst.IsValid());
    PackagedAssets::Release(h1);
    EXPECT_TRUE(PackagedAssets::Release(h2.Result())); // by the asset itself
    EXPECT_EQ(PackagedAssets::ReferenceCount("Assets/UI/Basic.prefab"), 0);
    std::weak_ptr<Prefab> weak = h1.Result();
    // Accepts an asset that was unloaded or one still alive, but not one reported as loaded whose
    // object is gone.
    EXPECT_FALSE(PackagedAssets::IsLoaded("Assets/UI/Basic.prefab") && weak.expired());
    Log::Capture capture;
    h1.Release(); // twice: a warning, nothing else
    // With no reference left to drop, Release by asset answers false.
    EXPECT_FALSE(PackagedAssets::Release(h1.Result()));
}

TEST_F(Assets, AHandleReleasedBeforeItCompletesStillCompletesThenReleases) {
    auto h = PackagedAssets::LoadAssetAsync<Material>("Assets/Art/Grey.mat");
    int calls = 0;
    h.Completed([&](const auto&) { ++calls; });
    // Released while still pending: the load is not cancelled. The callback still runs once in the
    // next frame, after which the handle is invalid and the count is 0.
    h.Release();
    Frame();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(h.IsValid());
    EXPECT_EQ(PackagedAssets::ReferenceCount("Assets/Art/Grey.mat"), 0);
}

TEST_F(Assets, MaterialsAreAPropertyMapAndCopiesAreIndependent) {
    auto m = PackagedAssets::LoadAssetAsync<Material>("Assets/Art/Grey.mat").WaitForCompletion();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->shader, "UI/Default");
    EXPECT_EQ(m->GetColor("_Color"), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(m->mainTexture()->width(), 16);
    // Copy construction duplicates the property map, so the changes below must not show in the
    // cached material that other users share.
    Material copy(*m);
    copy.SetFloat("_GlitchAmount", 1.0f);
    copy.SetColor("_ShineLocation", Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(m->GetFloat("_GlitchAmount"), 0.25f);
    EXPECT_FALSE(m->HasProperty("_ShineLocation"));
    // Reading a property that was never set gives 0 and does not throw.
    EXPECT_FLOAT_EQ(m->GetFloat("_Missing"), 0.0f);
}

TEST_F(Assets, SceneLoadHoldsActivationAndKeepsKeptObjects) {
    auto kept = GameObject::Create("Kept");
    Object::DontDestroyOnLoad(kept);
    auto old = GameObject::Create("OldRoot");
    // The last argument holds back activation: the handle succeeds after one frame, but the old
    // scene stays until ActivateAsync() and a further frame.
    auto h = PackagedAssets::LoadSceneAsync("Assets/Scenes/Main.scene", LoadSceneMode::Single, false);
    Frame();
    ASSERT_EQ(h.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_FALSE(h.Result().activated());
    EXPECT_TRUE(old); // not replaced yet
    auto op = h.Result().ActivateAsync();
    EXPECT_FALSE(op.isDone());
    Frame();
    EXPECT_TRUE(op.isDone());
    // Single mode removes the old root; "Kept" survives because of DontDestroyOnLoad.
    EXPECT_FALSE(old);
    EXPECT_TRUE(kept);
    EXPECT_EQ(SceneManager::activeSceneName(), "Main");
    auto roots = SceneManager::GetRootGameObjects();
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0]->name(), "Stage");
    EXPECT_TRUE(roots[0]->GetComponent<Probe>());
}

TEST_F(Assets, SceneByNameStopsAtNineTenthsUntilActivationIsAllowed) {
    auto op = PackagedAssets::LoadSceneByNameAsync("Loading");
    // Has to be set before the first frame is stepped, or the scene could activate on its own.
    // Progress then waits at 0.9 however many frames pass.
    op.set_allowSceneActivation(false);
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_FLOAT_EQ(op.progress(), 0.9f);
    EXPECT_FALSE(op.isDone());
    op.set_allowSceneActivation(true);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_TRUE(op.isDone());
    EXPECT_EQ(SceneManager::activeSceneName(), "Loading");
    EXPECT_TRUE(GameObject::Find("LoadingRoot"));
}

TEST(Catalogue, RejectsMalformedEntries) {
    // In order: text that is not JSON, an entry without a type, a path that climbs out with "..",
    // an absolute path, and one address listed twice.
    const char* bad[] = {
        "not json",
        R"({"assets": [{"address": "a", "file": "a.json"}]})",
        R"({"assets": [{"address": "a", "file": "../a.json", "type": "Prefab"}]})",
        R"({"assets": [{"address": "a", "file": "/etc/passwd", "type": "TextAsset"}]})",
        R"({"assets": [{"address": "a", "file": "a", "type": "T"}, {"address": "a", "file": "b", "type": "T"}]})",
    };
    for (const char* text : bad) EXPECT_THROW(Catalog::Parse(text), std::runtime_error) << text;
}

TEST(Catalogue, TheShippedCatalogueListsTheScenesAndTheTables) {
    // Uses the content of the source tree, not the test content. The Assets fixture is not
    // involved, so the test resets the assets and the root itself at the end.
    Resources::SetContentRoot(RR_SOURCE_DIR "/content");
    PackagedAssets::Reset();
    const Catalog& c = PackagedAssets::catalog();
    for (const char* a : {"tableData", "Assets/Scenes/Boot.scene", "Assets/Scenes/Main.scene", "Assets/Scenes/Game.scene"})
        EXPECT_TRUE(c.Find(a)) << a;
    auto h = PackagedAssets::LoadAssetAsync<SceneAsset>("Assets/Scenes/Game.scene");
    EXPECT_EQ(h.WaitForCompletion()->sceneName(), "Game");
    PackagedAssets::Reset();
    Resources::SetContentRoot("");
}

} // namespace
