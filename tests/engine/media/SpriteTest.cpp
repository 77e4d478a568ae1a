/*
 * Checks that a sprite defaults to its whole texture with a centered pivot, and that bad regions,
 * null textures and undecodable bytes are refused.
 */
#include "engine/media/Sprite.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Sprite, CoversARegionOfItsTextureAndRefusesOneOutside) {
    auto tex = std::make_shared<Texture2D>(64, 32);
    tex->name = "cover";
    auto whole = Sprite::Create(tex);
    EXPECT_EQ(whole->rect(), Rect(0, 0, 64, 32));
    EXPECT_EQ(whole->pivot(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(whole->name, "cover");
    auto part = Sprite::Create(tex, Rect(32, 0, 32, 32), Vector2(0, 0));
    EXPECT_EQ(part->texture(), tex);
    // 40 + 32 = 72 passes the width of 64, while the part above ends exactly at 64 and is
    // accepted.
    EXPECT_THROW(Sprite::Create(tex, Rect(40, 0, 32, 32)), std::invalid_argument);
    EXPECT_THROW(Sprite::Create(nullptr), std::invalid_argument);
    std::string error;
    EXPECT_FALSE(Texture2D::Decode(std::vector<std::uint8_t>{1, 2, 3}, &error));
    EXPECT_NE(error.find("Failed to decode texture"), std::string::npos);
}
