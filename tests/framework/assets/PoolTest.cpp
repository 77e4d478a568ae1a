/*
 * Checks the life cycle of pooled objects, first for scene components in MonoPool and then for
 * plain objects in Pool and PoolGroup. Objects are taken, recycled, preloaded and disposed, and
 * the tests watch ids, flags, parents and hook counts to see that one object never serves two
 * users.
 */
#include "engine/core/Player.h"
#include "framework/core/MonoPool.h"
#include "framework/core/Pool.h"

#include <gtest/gtest.h>

using namespace game;
using engine::GameObject;
using engine::Ref;

namespace {

// Counts the hook calls. The reset and preload overrides also call the base version, so the
// standard handling still takes place.
struct Counted : MonoPoolObject {
    int inits = 0, resets = 0, preloads = 0;
    void OnPoolObjectInit() override { ++inits; }
    void OnPoolObjectReset() override { ++resets; MonoPoolObject::OnPoolObjectReset(); }
    void OnPreload() override { ++preloads; MonoPoolObject::OnPreload(); }
};

class Pools : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Player::Reset();
        // The pool calls this factory when it needs a new object, so what it returns decides what
        // Take can cast to.
        pool = MonoPool::BuildPool(MonoPool::CreateFunction([]() -> Ref<MonoPoolObject> {
                                       return GameObject::Create("Item")->AddComponent<Counted>();
                                   }),
                                   false, "MonoPool");
    }
    void TearDown() override { engine::Player::Reset(); }
    // The cast gives null if the pool ever held another type; the cases here use the result
    // unchecked.
    Ref<Counted> Take() { return Ref<Counted>(dynamic_cast<Counted*>(pool->GetObjectFromPool())); }
    Ref<MonoPool> pool;
};

TEST_F(Pools, TakeRecycleTakeReusesTheObject) {
    auto a = Take();
    auto b = Take();
    EXPECT_EQ(a->InstanceId(), 0u);
    EXPECT_EQ(b->InstanceId(), 1u);
    EXPECT_EQ(a->inits, 1);
    EXPECT_EQ(a->resets, 0);
    EXPECT_TRUE(a->IsUsing());
    a->transform()->set_position(engine::Vector3(5, 0, 0));
    a->RecycleToPool();
    EXPECT_FALSE(a->IsUsing());
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_EQ(a->transform()->parent(), pool->transform());
    // Recycling moves the object under the pool but keeps its world position, so a user must place
    // it again after taking it.
    EXPECT_EQ(a->transform()->position(), engine::Vector3(5, 0, 0));
    auto again = Take();
    EXPECT_EQ(again, a);
    EXPECT_EQ(again->resets, 1);
    EXPECT_TRUE(again->gameObject()->activeSelf());
    EXPECT_FALSE(again->transform()->parent());
    // The single free object is already out again, so the pool creates a third one with the next
    // id.
    EXPECT_EQ(Take()->InstanceId(), 2u);
}

TEST_F(Pools, RecyclingAnObjectThatIsNotInUseIsIgnored) {
    auto a = Take();
    a->RecycleToPool();
    a->RecycleToPool(); // twice: ignored
    EXPECT_EQ(pool->FreeObjectStack().size(), 1u);
    auto first = Take();
    auto second = Take();
    EXPECT_NE(first, second); // never one object for two users
}

TEST_F(Pools, PreLoadParksInactiveObjectsUnderThePool) {
    pool->PreLoad(5);
    ASSERT_EQ(pool->FreeObjectStack().size(), 5u);
    EXPECT_EQ(pool->AllObjects().size(), 5u);
    for (auto& o : pool->FreeObjectStack()) {
        EXPECT_FALSE(o->gameObject()->activeSelf());
        EXPECT_EQ(o->transform()->parent(), pool->transform());
        EXPECT_EQ(Ref<Counted>(dynamic_cast<Counted*>(o.get()))->preloads, 1);
    }
    EXPECT_EQ(pool->FreeObjectStack().back()->InstanceId(), 4u); // the last created on top
    // The argument is a target, not an increment: five are free already, so asking for 3 creates
    // none.
    pool->PreLoad(3);
    EXPECT_EQ(pool->AllObjects().size(), 5u);
}

TEST_F(Pools, DisposeDestroysFreeObjectsAndOptionallyThoseInUse) {
    for (bool recycle : {true, false}) {
        // Called by hand because Dispose destroys the pool, and each pass needs a new one.
        SetUp();
        auto u1 = Take(), u2 = Take();
        auto f1 = Take(), f2 = Take(), f3 = Take();
        f1->RecycleToPool(); f2->RecycleToPool(); f3->RecycleToPool();
        pool->Dispose(recycle);
        // The destroyed objects are examined after a frame has passed.
        engine::Player::Step(0.02f);
        EXPECT_FALSE(pool);
        EXPECT_FALSE(f1 || f2 || f3);
        EXPECT_EQ(static_cast<bool>(u1), !recycle);
        EXPECT_EQ(static_cast<bool>(u2), !recycle);
        if (u1) {
            u1->RecycleToPool(); // unlinked: nothing happens
            EXPECT_TRUE(u1->IsUsing());
        }
    }
}

TEST(PoolGroups, DisposeOnePoolRemovesTheKey) {
    engine::Player::Reset();
    struct Item : PoolObject {};
    // The group is given raw pointers, so the pools are declared before it and outlive it.
    Pool a([] { return std::make_shared<Item>(); });
    Pool b([] { return std::make_shared<Item>(); });
    PoolGroup<int> group;
    group.AddPool(1, &a);
    group.AddPool(2, &b);
    EXPECT_THROW(group.AddPool(1, &b), std::invalid_argument);
    IPoolObject* o = group.GetPoolObjectFromPool(1);
    EXPECT_TRUE(o->IsUsing());
    group.RecycleOnePoolUsingObjects(1);
    EXPECT_FALSE(o->IsUsing());
    // The object went back to the first pool, so the refused second AddPool did not replace the
    // entry for key 1.
    EXPECT_EQ(a.FreeObjectStack().size(), 1u);
    group.DisposeOnePool(1, true);
    EXPECT_FALSE(group.HasPool(1));
    EXPECT_THROW(group.GetPool(1), std::out_of_range);
    EXPECT_TRUE(a.AllObjects().empty());
}

} // namespace
