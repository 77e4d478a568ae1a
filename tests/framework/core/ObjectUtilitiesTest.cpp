/*
 * Exercises the static object helpers on live game objects and the file writer on a temporary
 * directory. The fixture resets the engine player before and after each test, and its helper
 * parents new objects so that a test can build a small hierarchy by name.
 */
#include "framework/core/StaticUtlis.h"

#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

using namespace game;
using engine::GameObject;
using engine::Ref;

namespace {
struct ObjectUtilities : ::testing::Test {
    void SetUp() override { engine::Player::Reset(); }
    void TearDown() override { engine::Player::Reset(); }
    static Ref<GameObject> Child(const Ref<GameObject>& parent, const std::string& name) {
        Ref<GameObject> c = GameObject::Create(name);
        c->transform()->SetParent(parent->transform(), false);
        return c;
    }
};
} // namespace

TEST_F(ObjectUtilities, SetLayerSkipsOnlyIgnoredDirectChildrenWithTheirSubtrees) {
    auto root = GameObject::Create("Stage");
    auto a = Child(root, "A"), aa = Child(a, "AA"), b = Child(root, "B"), bb = Child(b, "BB");
    auto deep = Child(bb, "Deep");
    // Here a is a direct child of the root, so it is skipped and aa below it keeps layer 0 too.
    // The path to deep is root, b, bb, deep, so its entry in the ignore list has no effect and it
    // gets 7.
    StaticUtlis::SetLayer(root, 7, {a, deep});
    EXPECT_EQ(root->layer(), 7);
    EXPECT_EQ(a->layer(), 0);
    EXPECT_EQ(aa->layer(), 0);
    EXPECT_EQ(b->layer(), 7);
    EXPECT_EQ(deep->layer(), 7); // deeper levels are not filtered
}

TEST_F(ObjectUtilities, ResetRestoresTheLocalPose) {
    auto obj = GameObject::Create("X");
    obj->transform()->set_localPosition({1, 2, 3});
    obj->transform()->set_localEulerAngles({10, 20, 30});
    obj->transform()->set_localScale({2, 2, 2});
    StaticUtlis::Reset(obj->transform());
    EXPECT_EQ(obj->transform()->localPosition(), engine::Vector3::zero());
    EXPECT_EQ(obj->transform()->localScale(), engine::Vector3::one());
    // A unit quaternion with w close to 1 has almost nothing left in x, y and z, so this component
    // alone shows that the rotation was cleared.
    EXPECT_NEAR(obj->transform()->localRotation().w, 1.0f, 1e-6f);
}

TEST_F(ObjectUtilities, WriteByteToFileCompletesOrFaultsAndLogs) {
    rrtest::TempDir dir;
    auto ok = StaticUtlis::WriteByteToFile((dir.path() / "_cachecover" / "a.png").string(), {1, 2});
    EXPECT_TRUE(ok.IsCompletedSuccessfully());
    EXPECT_EQ(std::filesystem::file_size(dir.path() / "_cachecover" / "a.png"), 2u);

    engine::Log::Capture capture;
    // The failure is carried by the returned task and is not thrown by the call. ASSERT ends the
    // test before the rethrow, because std::rethrow_exception must not be given a null pointer.
    auto bad = StaticUtlis::WriteByteToFile((dir.path() / "..").string(), {1});
    ASSERT_TRUE(bad.IsFaulted());
    EXPECT_THROW(std::rethrow_exception(bad.Exception()), std::invalid_argument);
    EXPECT_TRUE(capture.Contains("Invalid file name"));
}
