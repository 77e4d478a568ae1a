#pragma once
#include "engine/render/UIGeometry.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine {

class SdlRenderer;

// The game's desktop window: an SDL window showing the UI at the reference screen size,
// scaled to fit and centred, with mouse and touch fed to the UI event system and SDL sound
// output. The entry point opens it, then each frame calls PumpEvents() and Present().
class DesktopWindow {
public:
    struct Options {
        std::string title = "Game";
        int screenWidth = 1080;   // the UI's screen size in pixels (portrait reference)
        int screenHeight = 1920;
        float scale = 0;          // window size over screen size; 0 fits the display
        bool resizable = true;
        bool hidden = false;      // no visible window (tests, screenshots)
        bool software = false;    // skip hardware acceleration
        bool openAudio = true;    // open the engine's SDL sound output
        Color background = Color::black();
    };

    DesktopWindow();
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Opens the window and its renderer (hardware accelerated, else software) and sets the
    // screen size. Returns false with a reason in `error` when there is no display.
    bool Open(const Options& options, std::string* error = nullptr);
    void Close();
    bool isOpen() const { return window_ != nullptr; }

    // Handles the pending window and input events: mouse buttons are pointers -1, -2 and -3,
    // touches 0 and up; escape is the back key; window focus changes reach Player::SetFocus.
    // False once the window has been closed.
    bool PumpEvents();
    // Draws the UI's current draw list into the back buffer (without showing it).
    void Render();
    // Draws the UI and shows the frame.
    void Present();
    // The back buffer as RGBA rows, top row first (call after Render()).
    std::vector<std::uint8_t> ReadPixels(int* width, int* height) const;
    // Renders the frame and writes it as a PNG; false on failure.
    bool SaveScreenshot(const std::string& path);

    // Where the UI lands in the drawing target, and where window input lands in the UI.
    WindowView drawView() const;
    WindowView inputView() const;
    std::string rendererName() const;

private:
    void HandleEvent(const SDL_Event& e);
    int TouchPointer(std::int64_t fingerId, bool create);

    Options options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderer> draw_;
    bool openedAudio_ = false;
    bool closing_ = false;
    std::vector<int> heldButtons_;             // mouse pointer ids with a button down
    Vector2 mouse_;                            // last mouse position, UI screen pixels
    std::map<std::int64_t, int> touches_;      // SDL finger id -> pointer id
};

} // namespace engine
