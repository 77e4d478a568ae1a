/*
 * Checks the limits of sprites and textures: which regions and sizes are accepted, how pixels are
 * laid out in memory, and what reads, writes and decoding do with bad input.
 */
#include "engine/assets/Asset.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Sprite, CoversARegionOfItsTextureAndRefusesOneOutside) {
    auto tex = std::make_shared<Texture2D>(64, 32);
    tex->set_name("cover");
    auto whole = Sprite::Create(tex);
    EXPECT_EQ(whole->rect(), Rect(0, 0, 64, 32));
    EXPECT_EQ(whole->pivot(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(whole->name(), "cover");
    // The right half of the texture: x runs from 32 to 64, exactly up to the edge. The rectangle
    // at x = 40 below would end at 72 and is refused.
    auto part = Sprite::Create(tex, Rect(32, 0, 32, 32), Vector2(0, 0), 50.0f, Vector4(1, 2, 3, 4));
    EXPECT_EQ(part->texture(), tex);
    EXPECT_EQ(part->pixelsPerUnit(), 50.0f);
    EXPECT_EQ(part->border(), Vector4(1, 2, 3, 4));
    EXPECT_THROW(Sprite::Create(tex, Rect(40, 0, 32, 32)), std::invalid_argument);
    EXPECT_THROW(Sprite::Create(tex, Rect(0, 0, 8, 8), {0.5f, 0.5f}, 0.0f), std::invalid_argument);
    EXPECT_THROW(Sprite::Create(nullptr), std::invalid_argument);
    EXPECT_THROW(Sprite::Create(std::make_shared<Texture2D>()), std::invalid_argument);
}

TEST(Texture2D, PixelsAreStoredBottomRowFirstAndClampedAtTheEdges) {
    Texture2D tex(3, 2);
    EXPECT_EQ(tex.GetRawTextureData().size(), 3u * 2u * 4u);
    EXPECT_EQ(tex.GetPixel(1, 1), Color(0, 0, 0, 0));
    tex.SetPixel(2, 1, Color(1, 0.5f, 0, 1));
    tex.SetPixel(3, 0, Color(1, 1, 1, 1)); // outside: ignored
    // Green byte of pixel (2, 1): (1 * 3 + 2) * 4 + 1 = 21. The value 0.5 * 255 = 127.5 is stored
    // as 128.
    EXPECT_EQ(tex.GetRawTextureData()[(1 * 3 + 2) * 4 + 1], 128);
    EXPECT_EQ(tex.GetPixel(9, 9), tex.GetPixel(2, 1));
    // Writes are not clamped as reads are: the one at (3, 0) must not have landed on (2, 0).
    EXPECT_EQ(tex.GetPixel(2, 0), Color(0, 0, 0, 0));
    EXPECT_EQ(Texture2D().GetPixel(0, 0), Color(0, 0, 0, 0));
    EXPECT_THROW(Texture2D(-1, 4), std::invalid_argument);

    std::string error;
    EXPECT_FALSE(Texture2D::Decode(std::vector<std::uint8_t>{1, 2, 3}, &error));
    EXPECT_NE(error.find("Failed to decode texture"), std::string::npos);
    EXPECT_FALSE(Texture2D::LoadFile(RR_TEST_DIR "/no-such-image.png", &error));
    EXPECT_NE(error.find("Failed to open texture file"), std::string::npos);
}
