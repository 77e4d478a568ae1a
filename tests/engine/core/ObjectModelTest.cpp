#include "tests/engine/core/CoreFixture.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

#include <cmath>

using namespace engine;
using coretest::CoreTest;
using coretest::Recorder;
using Journal = std::vector<std::string>;

namespace {
Journal& J() { return Recorder::Journal(); }

Journal Take() {
    Journal out = std::move(J());
    J().clear();
    return out;
}

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// Checks in its destruction hooks that it and its object still test alive.
class AliveProbe : public Behaviour {
public:
    static int& AliveInHooks() { static int n = 0; return n; }
protected:
    void OnDisable() override { Check(); }
    void OnDestroy() override { Check(); }
    void Check() {
        Ref<AliveProbe> self(this);
        if (self && gameObject() && transform()) ++AliveInHooks();
    }
};

class BigTransform : public Transform {};
} // namespace

TEST_F(CoreTest, LifecycleRunsInPhaseAndCreationOrder) {
    auto go = GameObject::Create("A");
    go->AddComponent<Recorder>("a");
    go->AddComponent<Recorder>("b");
    EXPECT_EQ(Take(), (Journal{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));

    Player::Step(0.02f);
    EXPECT_EQ(Take(), (Journal{"a.Start", "b.Start", "a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update",
                               "a.LateUpdate", "b.LateUpdate"}));

    Object::Destroy(go);
    EXPECT_TRUE(go);
    Player::Step(0.01f);
    EXPECT_EQ(Take(), (Journal{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate", "a.OnDisable", "b.OnDisable",
                               "a.OnDestroy", "b.OnDestroy"}));
    EXPECT_FALSE(go);
    Player::Step(0.02f);
    EXPECT_TRUE(J().empty());
}

TEST_F(CoreTest, ActivationAndEnabledDriveTheHooks) {
    auto parent = GameObject::Create("P");
    auto child = GameObject::Create("C");
    parent->SetActive(false);
    child->transform()->SetParent(parent->transform());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());

    auto rec = child->AddComponent<Recorder>("c");
    EXPECT_TRUE(J().empty()) << "no Awake on an inactive object";
    Player::Step(0.001f);
    EXPECT_TRUE(J().empty()) << "no Start or Update while inactive";

    parent->SetActive(true);
    EXPECT_EQ(Take(), (Journal{"c.Awake", "c.OnEnable"}));
    Player::Step(0.001f);
    EXPECT_EQ(Take(), (Journal{"c.Start", "c.Update", "c.LateUpdate"}));

    rec->set_enabled(false);
    EXPECT_FALSE(rec->isActiveAndEnabled());
    Player::Step(0.001f);
    rec->set_enabled(true);
    EXPECT_EQ(Take(), (Journal{"c.OnDisable", "c.OnEnable"}));

    // Disabling an ancestor disables the subtree; moving out from under it re-enables.
    parent->SetActive(false);
    child->transform()->SetParent(nullptr);
    EXPECT_EQ(Take(), (Journal{"c.OnDisable", "c.OnEnable"}));

    // A component added disabled wakes at once but starts only once enabled.
    auto other = GameObject::Create("O");
    auto late = other->AddComponent<Recorder>("d");
    late->set_enabled(false);
    Take();
    Player::Step(0.001f);
    EXPECT_EQ(Take(), (Journal{"c.Update", "c.LateUpdate"}));
    late->set_enabled(true);
    Player::Step(0.001f);
    EXPECT_EQ(Take(), (Journal{"d.OnEnable", "d.Start", "c.Update", "d.Update", "c.LateUpdate", "d.LateUpdate"}));
}

TEST_F(CoreTest, DestroyIsDeferredTakesChildrenAndKeepsObjectsAliveDuringHooks) {
    auto root = GameObject::Create("Root");
    auto child = GameObject::Create("Child");
    child->transform()->SetParent(root->transform());
    Ref<Recorder> rec = child->AddComponent<Recorder>("c");
    child->AddComponent<AliveProbe>();
    AliveProbe::AliveInHooks() = 0;
    Ref<Transform> childTransform = child->transform();

    Object::Destroy(root);
    EXPECT_TRUE(root && child && rec);
    Player::Step(0.01f);
    EXPECT_EQ(AliveProbe::AliveInHooks(), 2);
    EXPECT_FALSE(root);
    EXPECT_FALSE(child);
    EXPECT_FALSE(rec);
    EXPECT_FALSE(childTransform);
    EXPECT_TRUE(rec == nullptr && rec == Ref<Recorder>());
    EXPECT_THROW(rec->enabled(), MissingReferenceException);
    EXPECT_TRUE(SceneManager::GetRootGameObjects().empty());

    // A delayed destroy waits for scaled time; a destroyed component leaves its object intact.
    auto timed = GameObject::Create("Timed");
    auto comp = timed->AddComponent<Recorder>("t");
    Object::Destroy(comp);
    Object::Destroy(timed, 0.05f);
    Player::Step(0.02f);
    EXPECT_FALSE(comp);
    EXPECT_TRUE(timed);
    EXPECT_FALSE(timed->GetComponent<Recorder>());
    Player::Step(0.02f);
    EXPECT_TRUE(timed);
    Player::Step(0.02f);
    EXPECT_FALSE(timed);
}

TEST_F(CoreTest, RefsCompareConvertAndDowncast) {
    auto go = GameObject::Create("G");
    Ref<Recorder> rec = go->AddComponent<Recorder>("r");
    Ref<Behaviour> asBehaviour = rec;
    Ref<Component> asComponent = asBehaviour;
    EXPECT_TRUE(asComponent == rec);
    EXPECT_TRUE(RefCast<Recorder>(asComponent) == rec);
    EXPECT_FALSE(RefCast<Transform>(asComponent));
    EXPECT_FALSE(Ref<Component>(go->transform()) == rec);
    EXPECT_EQ(rec->gameObject()->GetInstanceID(), go->GetInstanceID());
    EXPECT_EQ(rec->name(), "G");
    EXPECT_TRUE(go->GetComponent<Behaviour>() == rec);
}

TEST_F(CoreTest, SetParentKeepsWorldPoseOrLocalPose) {
    auto parent = GameObject::Create("P");
    auto pt = parent->transform();
    pt->set_localPosition({1, 2, 3});
    pt->set_localRotation(Quaternion::Euler(0, 90, 0));
    pt->set_localScale({2, 2, 2});

    auto a = GameObject::Create("A")->transform();
    a->set_position({5, 0, 0});
    a->set_rotation(Quaternion::Euler(0, 30, 0));
    a->SetParent(pt, true);
    ExpectNear(a->position(), {5, 0, 0});
    ExpectNear(a->eulerAngles(), {0, 30, 0});
    ExpectNear(a->lossyScale(), {1, 1, 1});
    ExpectNear(a->localScale(), {0.5f, 0.5f, 0.5f});
    ExpectNear(a->localEulerAngles(), {0, 300, 0});
    // A point one unit in front of the parent lies along the parent's rotated z axis (world +x).
    ExpectNear(pt->TransformPoint({0, 0, 1}), {3, 2, 3});
    ExpectNear(pt->InverseTransformPoint({3, 2, 3}), {0, 0, 1});
    ExpectNear(pt->forward(), {1, 0, 0});

    auto b = GameObject::Create("B")->transform();
    b->set_localPosition({0, 0, 1});
    b->SetParent(pt, false);
    ExpectNear(b->localPosition(), {0, 0, 1});
    ExpectNear(b->position(), {3, 2, 3});
    ExpectNear(b->lossyScale(), {2, 2, 2});

    // Back to the root keeping the world pose.
    b->SetParent(nullptr);
    ExpectNear(b->localPosition(), {3, 2, 3});
    ExpectNear(b->localScale(), {2, 2, 2});
    ExpectNear(b->localEulerAngles(), {0, 90, 0});

    // A cycle is refused.
    auto child = GameObject::Create("C")->transform();
    child->SetParent(a);
    Log::Capture capture;
    pt->SetParent(child);
    EXPECT_FALSE(pt->parent());
    EXPECT_EQ(capture.Lines(LogType::Error).size(), 1u);
}

TEST_F(CoreTest, FindByPathAndSiblingOrder) {
    auto root = GameObject::Create("Root");
    auto panel = GameObject::Create("Panel");
    auto img = GameObject::Create("Img_Loading");
    auto other = GameObject::Create("Other");
    panel->transform()->SetParent(root->transform());
    img->transform()->SetParent(panel->transform());
    other->transform()->SetParent(root->transform());

    auto rt = root->transform();
    EXPECT_TRUE(rt->Find("Panel/Img_Loading") == img->transform());
    EXPECT_TRUE(rt->Find("Other") == other->transform());
    EXPECT_FALSE(rt->Find("Panel/Missing"));
    EXPECT_FALSE(rt->Find("Img_Loading")) << "only direct children match a path segment";
    EXPECT_TRUE(GameObject::Find("Img_Loading") == img);
    EXPECT_TRUE(GameObject::Find("Root/Panel/Img_Loading") == img);
    EXPECT_FALSE(GameObject::Find("Panel/Img_Loading")) << "a path starts at a root";

    panel->SetActive(false);
    EXPECT_TRUE(rt->Find("Panel/Img_Loading") == img->transform()) << "Transform.Find sees inactive children";
    EXPECT_FALSE(GameObject::Find("Img_Loading")) << "GameObject.Find sees only active objects";

    EXPECT_EQ(rt->childCount(), 2);
    EXPECT_EQ(other->transform()->GetSiblingIndex(), 1);
    other->transform()->SetAsFirstSibling();
    EXPECT_TRUE(rt->GetChild(0) == other->transform());
    other->transform()->SetSiblingIndex(5);
    EXPECT_TRUE(rt->GetChild(1) == other->transform());
    EXPECT_THROW(rt->GetChild(2), std::out_of_range);
}

TEST_F(CoreTest, ComponentQueriesInChildrenFollowPreOrderAndActivity) {
    auto root = GameObject::Create("R");
    auto a = GameObject::Create("A");
    auto a1 = GameObject::Create("A1");
    auto b = GameObject::Create("B");
    a->transform()->SetParent(root->transform());
    a1->transform()->SetParent(a->transform());
    b->transform()->SetParent(root->transform());
    auto ra1 = a1->AddComponent<Recorder>("a1");
    auto rb = b->AddComponent<Recorder>("b");
    auto ra = a->AddComponent<Recorder>("a");

    auto all = root->GetComponentsInChildren<Recorder>();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_TRUE(all[0] == ra && all[1] == ra1 && all[2] == rb);
    a->SetActive(false);
    EXPECT_TRUE(root->GetComponentInChildren<Recorder>() == rb);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 3u);
    EXPECT_FALSE(root->GetComponent<Recorder>());
}

TEST_F(CoreTest, SceneReplacementKeepsOnlyMarkedRoots) {
    auto kept = GameObject::Create("Manager");
    auto keptChild = GameObject::Create("Canvas");
    keptChild->transform()->SetParent(kept->transform());
    Object::DontDestroyOnLoad(keptChild); // marks its root
    auto level = GameObject::Create("Level");
    level->AddComponent<Recorder>("level");
    Take();

    std::vector<std::string> loaded;
    auto token = SceneManager::sceneLoaded().Add([&](const std::string& n) { loaded.push_back(n); });
    ASSERT_EQ(SceneManager::GetRootGameObjects().size(), 1u);
    SceneManager::ReplaceScene("Game");
    SceneManager::sceneLoaded().Remove(token);

    EXPECT_EQ(Take(), (Journal{"level.OnDisable", "level.OnDestroy"}));
    EXPECT_FALSE(level);
    EXPECT_TRUE(kept && keptChild);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Game"}));
    EXPECT_EQ(SceneManager::activeSceneName(), "Game");
    ASSERT_EQ(SceneManager::GetKeptRootGameObjects().size(), 1u);
    EXPECT_TRUE(SceneManager::GetKeptRootGameObjects()[0] == kept);

    // A child detached from a kept root stays kept; one moved under a scene root does not.
    keptChild->transform()->SetParent(nullptr);
    auto sceneRoot = GameObject::Create("SceneRoot");
    auto moved = GameObject::Create("Moved");
    Object::DontDestroyOnLoad(moved);
    moved->transform()->SetParent(sceneRoot->transform());
    SceneManager::ReplaceScene("Next");
    EXPECT_TRUE(keptChild);
    EXPECT_FALSE(moved);
}

TEST_F(CoreTest, DerivedTransformReplacesTheTransform) {
    auto parent = GameObject::Create("P");
    auto go = GameObject::Create("G");
    auto child = GameObject::Create("C");
    go->transform()->SetParent(parent->transform());
    child->transform()->SetParent(go->transform());
    go->transform()->set_localPosition({1, 2, 3});
    Ref<Transform> old = go->transform();

    auto big = go->AddComponent<BigTransform>();
    EXPECT_FALSE(old);
    EXPECT_TRUE(go->transform() == big);
    EXPECT_TRUE(go->GetComponent<BigTransform>() == big);
    EXPECT_TRUE(big->parent() == parent->transform());
    EXPECT_TRUE(parent->transform()->GetChild(0) == big);
    EXPECT_TRUE(child->transform()->parent() == big);
    EXPECT_EQ(big->localPosition(), (Vector3{1, 2, 3}));

    auto made = GameObject::Create<BigTransform>("Made");
    EXPECT_TRUE(made->GetComponent<BigTransform>());
}

namespace {
// Spawns a recorder on its first Update and destroys a victim at once.
class Spawner : public Behaviour {
public:
    Ref<GameObject> victim;
    Ref<Recorder> spawned;
protected:
    void Update() override {
        if (spawned) return;
        Object::DestroyImmediate(victim);
        spawned = GameObject::Create("Spawned")->AddComponent<Recorder>("new");
    }
};
} // namespace

TEST_F(CoreTest, ObjectsMadeOrDestroyedDuringUpdateJoinOrLeaveTheLoopSafely) {
    auto spawner = GameObject::Create("S")->AddComponent<Spawner>();
    spawner->victim = GameObject::Create("V");
    spawner->victim->AddComponent<Recorder>("victim");
    Take();
    Player::Step(0.001f);
    EXPECT_EQ(Take(), (Journal{"victim.Start", "victim.OnDisable", "victim.OnDestroy", "new.Awake", "new.OnEnable"}))
        << "the victim gets no Update after its destruction";
    EXPECT_FALSE(spawner->victim);
    Player::Step(0.001f);
    EXPECT_EQ(Take(), (Journal{"new.Start", "new.Update", "new.LateUpdate"}));
}
