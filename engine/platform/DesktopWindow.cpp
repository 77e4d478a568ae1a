/*
 * Runs an SDL window that draws the UI scaled to fit and turns SDL events into pointer, scroll,
 * back-key and focus calls for the engine. Open builds the video subsystem, window, renderer and
 * SdlRenderer in that order, and Close takes them down in reverse. Each frame, PumpEvents drains
 * the event queue and Present draws and shows the UI. Drawing and input each compute a WindowView
 * from the current size, so a resize takes effect without handling of its own. The held buttons
 * and touches are remembered between events to keep presses and releases paired.
 */
#include "engine/platform/DesktopWindow.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/platform/Device.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/EventSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {
// Mouse buttons are pointers -1 (left), -2 (right) and -3 (middle); touches count up from 0.
int MousePointer(std::uint8_t button) { return button == SDL_BUTTON_RIGHT ? -2 : button == SDL_BUTTON_MIDDLE ? -3 : -1; }
// The reverse of MousePointer; an id other than -2 and -3 counts as the left button.
PointerEventData::InputButton MouseButton(int pointer) {
    return pointer == -2 ? PointerEventData::InputButton::Right
         : pointer == -3 ? PointerEventData::InputButton::Middle
                         : PointerEventData::InputButton::Left;
}
} // namespace

// Defined here, like the destructor, because the header only declares SdlRenderer and the
// unique_ptr needs the whole type.
DesktopWindow::DesktopWindow() = default;

DesktopWindow::~DesktopWindow() { Close(); }

// Closes an open window first, so it can be called again with new options. Close leaves the video
// subsystem only when window_ is set, so failures before that point return directly and do their
// own cleaning up, while later ones go through fail.
bool DesktopWindow::Open(const Options& options, std::string* error) {
    Close();
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        Close();
        return false;
    };
    if (options.screenWidth <= 0 || options.screenHeight <= 0) return fail("The screen size must be positive");
    // Written as !(scale >= 0) so that NaN is refused too; 0 passes and means fit to the display.
    if (!(options.scale >= 0) || !std::isfinite(options.scale)) return fail("The window scale must be a positive number");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) *error = std::string("No display: ") + SDL_GetError();
        return false;
    }
    options_ = options;
    closing_ = false;
    float scale = options.scale;
    if (scale <= 0) {
        SDL_Rect usable{0, 0, 0, 0};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 0, 0};
        scale = DefaultWindowScale(usable.w, usable.h, options.screenWidth, options.screenHeight);
    }
    // A 1080 x 1920 screen at scale 0.5 opens at 540 x 960. The lower limit of 1 keeps a tiny
    // scale from rounding a side to 0.
    int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(options.screenWidth) * scale)));
    int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(options.screenHeight) * scale)));
    Uint32 flags = options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) {
        // The reason is copied before SDL_QuitSubSystem, which could change SDL's error text.
        std::string why = std::string("Cannot open a window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (error) *error = why;
        return false;
    }
    if (!options.software) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Reached both when software drawing was asked for and when no accelerated renderer could be
    // made.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) return fail(std::string("Cannot create a renderer: ") + SDL_GetError());
    draw_ = std::make_unique<SdlRenderer>(renderer_);
    Screen::SetResolution(options.screenWidth, options.screenHeight);
    Log::Info("Window " + std::to_string(w) + " x " + std::to_string(h) + " (" + rendererName() + ")");
    // Remembers whether this window opened the sound output, so Close switches to the null device
    // only in that case.
    if (options.openAudio) openedAudio_ = Audio::OpenOutputDevice();
    return true;
}

// May be called at any time, even twice or on a window that never opened. The renderer goes before
// the window it draws to, and SDL_QuitSubSystem balances the SDL_InitSubSystem in Open.
void DesktopWindow::Close() {
    if (openedAudio_) Audio::UseNullDevice();
    openedAudio_ = false;
    draw_.reset(); // its textures belong to the renderer
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    heldButtons_.clear();
    touches_.clear();
}

std::string DesktopWindow::rendererName() const {
    SDL_RendererInfo info;
    if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0) return "none";
    return info.name ? info.name : "unknown";
}

// Measured in the renderer's output pixels, while inputView uses window units, in which SDL
// reports the mouse. The two sizes need not be equal, so the views are not interchangeable.
WindowView DesktopWindow::drawView() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return WindowView::Fit(w, h, options_.screenWidth, options_.screenHeight);
}

WindowView DesktopWindow::inputView() const {
    int w = 0, h = 0;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    return WindowView::Fit(w, h, options_.screenWidth, options_.screenHeight);
}

// Ids are reused: with fingers on 0 and 1, lifting the first frees 0 for the next finger while the
// other keeps 1. Without create, an unknown finger gives -1, which is also the left mouse pointer,
// so the caller must test for it.
int DesktopWindow::TouchPointer(std::int64_t fingerId, bool create) {
    auto it = touches_.find(fingerId);
    if (it != touches_.end()) return it->second;
    if (!create) return -1;
    int id = 0; // the lowest id no finger holds
    while (std::any_of(touches_.begin(), touches_.end(), [&](const auto& t) { return t.second == id; })) ++id;
    touches_[fingerId] = id;
    return id;
}

void DesktopWindow::HandleEvent(const SDL_Event& e) {
    if (e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE)) {
        closing_ = true;
        return;
    }
    if (e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)) {
        bool focused = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
        // Passes on changes only, so a repeated focus event does not reach the player twice.
        if (focused != Player::focused()) Player::SetFocus(focused);
        return;
    }
    if (e.type == SDL_KEYDOWN) {
        // Key repeats are skipped, so holding escape counts as one press.
        if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)) Device::PressBackKey();
        return;
    }
    Ref<EventSystem> es = EventSystem::current();
    WindowView view = inputView();
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) return; // the touch events carry it
        int id = MousePointer(e.button.button);
        mouse_ = view.WindowToScreen({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
        bool down = e.type == SDL_MOUSEBUTTONDOWN;
        bool held = std::find(heldButtons_.begin(), heldButtons_.end(), id) != heldButtons_.end();
        if (down == held) return; // keep presses and releases paired
        if (down)
            heldButtons_.push_back(id);
        else
            std::erase(heldButtons_, id);
        // The position and held buttons are updated before this test, so they stay right even
        // while there is no event system.
        if (!es) return;
        if (down)
            es->InjectPointerDown(id, mouse_, MouseButton(id));
        else
            es->InjectPointerUp(id, mouse_);
        return;
    }
    case SDL_MOUSEMOTION: {
        if (e.motion.which == SDL_TOUCH_MOUSEID) return;
        mouse_ = view.WindowToScreen({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
        if (!es) return;
        // The left pointer also carries the hover when no button is down.
        if (std::find(heldButtons_.begin(), heldButtons_.end(), -1) == heldButtons_.end()) es->InjectPointerMove(-1, mouse_);
        // Loops over a copy, so a change to heldButtons_ during an injected call cannot break the
        // loop. With only the right button held, a move goes out twice: as -1 for the hover and as
        // -2 for the drag.
        for (int id : std::vector<int>(heldButtons_)) es->InjectPointerMove(id, mouse_);
        return;
    }
    case SDL_MOUSEWHEEL:
        if (e.wheel.which == SDL_TOUCH_MOUSEID || !es) return;
        // Scrolls at the last known mouse position.
        es->InjectScroll(-1, mouse_, {e.wheel.preciseX, e.wheel.preciseY});
        return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        // SDL gives touch positions as fractions of the window: x = 0.5 in a window 540 wide is
        // 270, which the view then maps to the UI screen.
        Vector2 p = view.WindowToScreen({e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h)});
        int id = TouchPointer(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
        if (id < 0) return; // motion or release of a finger never seen going down
        // Forgotten before the event system test, so the id is freed even when nobody receives the
        // release; the local id still serves the call below.
        if (e.type == SDL_FINGERUP) touches_.erase(e.tfinger.fingerId);
        if (!es) return;
        if (e.type == SDL_FINGERDOWN)
            es->InjectPointerDown(id, p);
        else if (e.type == SDL_FINGERMOTION)
            es->InjectPointerMove(id, p);
        else
            es->InjectPointerUp(id, p);
        return;
    }
    default:
        return;
    }
}

// A close request only makes this return false; the window stays open until Close is called.
bool DesktopWindow::PumpEvents() {
    if (!window_) return false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
    return !closing_;
}

void DesktopWindow::Render() {
    if (!draw_) return;
    draw_->Draw(BuildGeometry(UIRenderer::BuildDrawList(), drawView()), options_.background);
}

// Draws the frame itself, so no Render call is needed first.
void DesktopWindow::Present() {
    if (!draw_) return;
    Render();
    SDL_RenderPresent(renderer_);
}

// Gives an empty result and zero sizes when no window is open.
std::vector<std::uint8_t> DesktopWindow::ReadPixels(int* width, int* height) const {
    if (!draw_) {
        if (width) *width = 0;
        if (height) *height = 0;
        return {};
    }
    return draw_->ReadPixels(width, height);
}

bool DesktopWindow::SaveScreenshot(const std::string& path) {
    // Draws afresh because SDL does not promise that the back buffer keeps its contents after a
    // present.
    Render();
    int w = 0, h = 0;
    std::vector<std::uint8_t> px = ReadPixels(&w, &h);
    if (px.empty()) return false;
    // Four bytes per pixel and no padding between rows: a width of 540 gives a stride of 2160
    // bytes.
    return stbi_write_png(path.c_str(), w, h, 4, px.data(), w * 4) != 0;
}

} // namespace engine
