/*
 * Opens a DesktopWindow on an SDL video driver that needs no display, draws a UI and reads the
 * pixels back, then feeds in SDL events and checks what reaches the UI, Player and Device. The
 * fixture tries the drivers in turn, and its tests skip when none of them opens a window. The
 * window is a tenth of the 1080 x 1920 screen, so positions scale by ten and y changes direction
 * between the two. Pushed events wait in SDL's queue and take effect when PumpEvents runs.
 */
#include "../ui/UIFixture.h"

#include "engine/platform/DesktopWindow.h"
#include "engine/platform/Device.h"
#include "engine/render/SdlRenderer.h"

#include <SDL.h>

#include <cstdlib>

namespace uitest {
namespace {

// Counts clicks and presses it receives.
class ClickCounter : public UIBehaviour, public IPointerClickHandler, public IPointerDownHandler {
public:
    // Presses are counted apart from clicks, so a press that arrives twice is noticed even if it
    // causes no second click.
    int clicks = 0, downs = 0;
    Vector2 lastPosition;
    void OnPointerClick(PointerEventData& d) override {
        ++clicks;
        lastPosition = d.position;
    }
    void OnPointerDown(PointerEventData&) override { ++downs; }
};

// A hidden software-rendered window on SDL's dummy (else offscreen) video driver, a tenth of
// the reference size: 108 x 192 pixels.
class DesktopWindowTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        for (const char* driver : {"dummy", "offscreen"}) {
            // SDL reads this variable when it starts its video system, so it must be set before
            // Open. The last argument replaces a value already in the environment.
            setenv("SDL_VIDEODRIVER", driver, 1);
            DesktopWindow::Options o;
            o.hidden = true;
            o.software = true;
            o.openAudio = false;
            o.resizable = false;
            o.scale = 0.1f;
            o.background = Color(0, 0, 0, 1);
            std::string error;
            if (window.Open(o, &error)) return;
            // Collects the error of each driver that failed, to be shown in the skip message.
            reason += std::string(driver) + ": " + error + "; ";
        }
    }
    void TearDown() override {
        // Undoes SetUp in reverse order: the window closes before the base fixture is torn down.
        window.Close();
        unsetenv("SDL_VIDEODRIVER");
        UITest::TearDown();
    }
    // Rows run from the top of the window, four bytes per pixel. With w = 108, pixel (80, 10)
    // starts at byte (10 * 108 + 80) * 4 = 4640.
    static Color32 PixelAt(const std::vector<std::uint8_t>& px, int w, int x, int y) {
        std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
        return {px[i], px[i + 1], px[i + 2], px[i + 3]};
    }
    DesktopWindow window;
    std::string reason;
};

// This has to be a macro: GTEST_SKIP returns from the function it stands in, so inside a helper
// the test body would carry on.
#define SKIP_WITHOUT_WINDOW() \
    if (!window.isOpen()) GTEST_SKIP() << "no SDL video driver: " << reason

TEST_F(DesktopWindowTest, RendersTheUIIntoTheWindow) {
    SKIP_WITHOUT_WINDOW();
    auto canvas = MakeCanvas("Canvas");
    // Left half green, a texture in the top-right quarter: red over its upper half, blue below.
    MakeRect("Green", canvas, {0, 0}, {0.5f, 1}, {0, 0})->AddComponent<Image>()->set_color(Color(0, 1, 0, 1));
    auto tex = std::make_shared<Texture2D>(2, 2);
    // Texture row 0 is the bottom one, so blue belongs in the lower half of the picture.
    tex->SetPixel(0, 0, Color(0, 0, 1, 1));
    tex->SetPixel(1, 0, Color(0, 0, 1, 1));
    tex->SetPixel(0, 1, Color(1, 0, 0, 1));
    tex->SetPixel(1, 1, Color(1, 0, 0, 1));
    MakeRect("Picture", canvas, {0.5f, 0.5f}, {1, 1}, {0, 0})->AddComponent<RawImage>()->set_texture(tex);
    // Half-transparent white over the bottom-right quarter.
    MakeRect("Veil", canvas, {0.5f, 0}, {1, 0.5f}, {0, 0})->AddComponent<Image>()->set_color(Color(1, 1, 1, 0.5f));

    window.Render();
    int w = 0, h = 0;
    auto px = window.ReadPixels(&w, &h);
    ASSERT_EQ(w, 108);
    ASSERT_EQ(h, 192);
    ASSERT_EQ(px.size(), 108u * 192u * 4u);
    // The tolerance absorbs rounding: white at half opacity over black is 127.5, which may become
    // 127 or 128. Alpha is not compared.
    auto near = [](Color32 a, Color32 b) {
        return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
    };
    EXPECT_TRUE(near(PixelAt(px, w, 20, 100), {0, 255, 0, 255}));
    EXPECT_TRUE(near(PixelAt(px, w, 80, 10), {255, 0, 0, 255}));   // top of the picture
    EXPECT_TRUE(near(PixelAt(px, w, 80, 85), {0, 0, 255, 255}));   // its bottom row
    EXPECT_TRUE(near(PixelAt(px, w, 80, 150), {128, 128, 128, 255})) << int(PixelAt(px, w, 80, 150).r);
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 1920);

    // The texture's upload goes once the texture is gone.
    window.Present();
    // The reset clears away the RawImage that uses the texture, and tex.reset() then gives up the
    // test's own reference. Afterwards the same pixel shows the black background.
    Player::Reset();
    tex.reset();
    window.Render();
    px = window.ReadPixels(&w, &h);
    EXPECT_TRUE(near(PixelAt(px, w, 80, 10), {0, 0, 0, 255}));
}

TEST_F(DesktopWindowTest, MouseAndTouchReachTheUIInScreenPixels) {
    SKIP_WITHOUT_WINDOW();
    auto es = MakeEventSystem();
    auto canvas = MakeCanvas("Canvas");
    auto button = MakeRect("Button", canvas, {0, 0.5f}, {0.5f, 1}, {0, 0}); // top-left quarter
    button->AddComponent<Image>();
    auto counter = button->AddComponent<ClickCounter>();

    // SDL_PushEvent copies the event into the queue, so the test can change and reuse its event
    // variables after each push.
    auto push = [](SDL_Event e) { SDL_PushEvent(&e); };
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    // Window y counts down from the top and screen y up from the bottom: 27 * 10 = 270 and (192 -
    // 48) * 10 = 1440.
    down.button.x = 27; // window (27, 48) is screen (270, 1440)
    down.button.y = 48;
    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    push(down);
    push(up);
    // A press and release beside the button; both counters must stay at 1.
    SDL_Event outside = down;
    outside.button.x = 80; // the right half
    push(outside);
    outside.type = SDL_MOUSEBUTTONUP;
    push(outside);
    EXPECT_TRUE(window.PumpEvents());
    EXPECT_EQ(counter->clicks, 1);
    EXPECT_EQ(counter->downs, 1);
    ExpectV2(counter->lastPosition, 270, 1440);

    // A touch (normalised window coordinates) clicks too; its emulated mouse events are ignored.
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 77;
    // 0.25 of 108 x 192 is (27, 48), the same point as the mouse click above.
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.25f;
    push(finger);
    SDL_Event emulated = down;
    // SDL marks mouse events that it derives from a touch with this id. If they were handled as
    // well, downs would reach 3.
    emulated.button.which = SDL_TOUCH_MOUSEID;
    push(emulated);
    finger.type = SDL_FINGERUP;
    push(finger);
    EXPECT_TRUE(window.PumpEvents());
    EXPECT_EQ(counter->clicks, 2);
    EXPECT_EQ(counter->downs, 2);
    ExpectV2(counter->lastPosition, 270, 1440);
    EXPECT_EQ(es->GetPointerData(0), nullptr); // the touch pointer ended with its release

    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    push(focus);
    EXPECT_TRUE(window.PumpEvents());
    EXPECT_FALSE(Player::focused());
    focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    push(focus);
    EXPECT_TRUE(window.PumpEvents());
    EXPECT_TRUE(Player::focused());

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    push(key);
    EXPECT_TRUE(window.PumpEvents());
    // The press becomes visible only when the next frame begins, so BeginFrame must come between
    // PumpEvents and the query.
    Device::BeginFrame();
    EXPECT_TRUE(Device::BackKeyDown());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    // False tells the caller's loop to stop.
    EXPECT_FALSE(window.PumpEvents());
}

TEST(DesktopWindowOptionsTest, RefusesBadSizes) {
    DesktopWindow w;
    DesktopWindow::Options o;
    o.scale = -1;
    std::string error;
    EXPECT_FALSE(w.Open(o, &error));
    EXPECT_EQ(error, "The window scale must be a positive number");
    o.scale = 0;
    o.screenWidth = 0;
    EXPECT_FALSE(w.Open(o, &error));
    EXPECT_FALSE(w.isOpen());
    // A window that is not open also answers false, so a loop driven by PumpEvents ends at once.
    EXPECT_FALSE(w.PumpEvents());
}

} // namespace
} // namespace uitest
