/*
 * Checks which addresses Device hands to the URL opener, its platform and network settings, and
 * the back key. This state is static and shared by all tests, so they reset what they changed. A
 * key press is only noted at first; the next BeginFrame turns it into one frame of BackKeyDown,
 * and Player::Step begins that frame itself.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/platform/Device.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Device, OpensOnlyHttpAndHttpsAddresses) {
    std::vector<std::string> opened;
    // The opener refers to a local vector, so it must be removed again before the test returns.
    Device::SetUrlOpener([&](const std::string& u) { opened.push_back(u); });
    Log::Capture capture;
    struct Case { const char* url; bool opens; };
    const Case cases[] = {
        {"https://example.org/page?a=1", true}, {"http://example.org", true}, {"HTTPS://EXAMPLE.ORG", true},
        {"file:///etc/passwd", false},          {"javascript:alert(1)", false}, {"intent://x", false},
        {"https://", false},                    {"", false},                   {"https://a b", false},
        {"-https://x", false},                  {"https://x\n--flag", false},
    };
    for (const auto& c : cases) EXPECT_EQ(Device::OpenURL(c.url), c.opens) << c.url;
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/page?a=1", "http://example.org",
                                                "HTTPS://EXAMPLE.ORG"}));
    // Three of the eleven addresses open; each of the other eight logs one warning.
    EXPECT_EQ(capture.Lines(LogType::Warning).size(), 8u);
    Device::SetUrlOpener(nullptr);
}

TEST(Device, PlatformAndReachabilityAreSettable) {
    auto before = Device::Platform();
    Device::SetPlatform(RuntimePlatform::Android);
    EXPECT_EQ(Device::Platform(), RuntimePlatform::Android);
    Device::SetPlatform(before);
    Device::SetInternetReachability(NetworkReachability::NotReachable);
    EXPECT_EQ(Device::InternetReachability(), NetworkReachability::NotReachable);
    Device::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
}

TEST(Device, BackKeyIsDownForExactlyTheFrameAfterThePress) {
    Device::BeginFrame();
    EXPECT_FALSE(Device::BackKeyDown());
    Device::PressBackKey();
    // Still false in the frame of the press, so every script sees the same answer throughout a
    // frame.
    EXPECT_FALSE(Device::BackKeyDown());
    Device::BeginFrame();
    EXPECT_TRUE(Device::BackKeyDown());
    Device::BeginFrame();
    EXPECT_FALSE(Device::BackKeyDown());
}

namespace {
// Notes the key state once per Update, so the index in seen is the frame number.
struct BackKeyProbe : Behaviour {
    std::vector<bool> seen;
    void Update() override { seen.push_back(Device::BackKeyDown()); }
};
} // namespace

TEST(Device, ThePlayerLoopBeginsEveryFrameForTheBackKey) {
    Player::Reset();
    auto probe = GameObject::Create("Probe")->AddComponent<BackKeyProbe>();
    Player::Step(0.02f);
    // Pressed between the first and second step, so only the second Update may see it. If Step did
    // not begin frames, all three would read false.
    Device::PressBackKey();
    Player::Step(0.02f);
    Player::Step(0.02f);
    EXPECT_EQ(probe->seen, (std::vector<bool>{false, true, false}));
    Player::Reset();
}
