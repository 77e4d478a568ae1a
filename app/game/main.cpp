// The game's entry point. Without a content address it serves the bundled demo content on a free
// loopback port, so it runs with no network.
#include "app/game/Boot.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "engine/net/ContentServer.h"
#include "engine/platform/DesktopWindow.h"
#include "engine/resources/Resources.h"
#include "framework/core/ObjectDataBase.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace {

constexpr int kPreferredPort = 47800;

struct Options {
    bool headless = false;
    float seconds = 0;   // 0: until start-up is done
    std::string dataDir;
    std::string contentUrl;
    float preview = 2.0f;
    float windowScale = 0;  // 0: fit the display
};

void Usage() {
    std::fprintf(stderr,
                 "usage: game [--headless] [--window-scale F] [--data-dir DIR] [--content-url URL] [--preview SECONDS]\n"
                 "            [--seconds N]\n"
                 "  --headless        run without a window (the default when there is no display)\n"
                 "  --window-scale F  window size over the 1080x1920 screen (default: fit the display)\n"
                 "  --data-dir DIR    folder for the save, preferences and download caches\n"
                 "  --content-url URL content server base address (default: the bundled demo content)\n"
                 "  --preview S       seconds of menu preview to play after start-up (default 2)\n"
                 "  --seconds N       keep running N seconds after start-up\n");
}

// An empty result stands for bad input and for --help alike; main answers both with the usage text
// and exit code 2.
std::optional<Options> Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Stores the next argument and moves i past it, or returns false when the option is the
        // last one.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (a == "--content-url") {
            // Paths such as "/songs.json" are appended to this address later, so a slash left at
            // the end would be doubled.
            if (!value(o.contentUrl)) return std::nullopt;
            while (!o.contentUrl.empty() && o.contentUrl.back() == '/') o.contentUrl.pop_back();
        } else if (a == "--preview" || a == "--seconds" || a == "--window-scale") {
            if (!value(v)) return std::nullopt;
            char* end = nullptr;
            float f = std::strtof(v.c_str(), &end);
            // Rejects text with no number, text with something after it such as "2x", and values
            // outside 0 to 3600. !(f >= 0) is used rather than f < 0 because it also catches NaN,
            // for which every comparison is false.
            if (end == v.c_str() || *end != '\0' || !(f >= 0) || f > 3600) return std::nullopt;
            (a == "--preview" ? o.preview : a == "--seconds" ? o.seconds : o.windowScale) = f;
        } else if (a == "--help" || a == "-h") {
            return std::nullopt;
        } else {
            std::fprintf(stderr, "game: unknown option %s\n", a.c_str());
            return std::nullopt;
        }
    }
    return o;
}

// Runs frames at about 60 a second of real time (downloads run on real threads) until `done`
// reports true or the time limit passes. Returns false on the time limit.
template <typename Done>
bool RunUntil(Done done, double limitSeconds) {
    using clock = std::chrono::steady_clock;
    const auto start = clock::now();
    auto next = start;
    const auto frame = std::chrono::microseconds(16667);
    // Completion is tested before the time limit, so work that finishes in the last frame still
    // counts as done.
    while (!done()) {
        if (std::chrono::duration<double>(clock::now() - start).count() > limitSeconds) return false;
        engine::Player::Step(1.0f / 60.0f);
        // The next wake-up is counted from the previous one and not from now. After a slow frame
        // the sleeps are skipped until the schedule is met again, which keeps the average at 60 a
        // second to match the fixed step.
        next += frame;
        std::this_thread::sleep_until(next);
    }
    return true;
}

// Runs the game in its window until the player closes it (or `seconds` after start-up, when
// set). Frames advance by the measured time, at most 1/10 s at once.
int RunWindowed(engine::DesktopWindow& window, engine::Task<>& boot, float seconds) {
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    bool reported = false;
    int code = 0;
    std::optional<clock::time_point> stopAt;
    while (window.PumpEvents()) {
        auto now = clock::now();
        float dt = std::min(0.1f, std::chrono::duration<float>(now - last).count());
        last = now;
        engine::Player::Step(dt);
        window.Present();
        // Completion stays true in each later frame; the flag makes sure it is handled once.
        if (!reported && boot.IsCompleted()) {
            reported = true;
            if (boot.IsFaulted()) {
                // Result() is called for the exception it throws, to get at the message. The
                // window stays open after a failed start-up, and the code 1 is returned when the
                // loop ends.
                try {
                    boot.Result();
                } catch (const std::exception& e) {
                    engine::Log::Error(std::string("game: start-up failed: ") + e.what());
                }
                code = 1;
            }
            // The time runs from the end of start-up, not from the opening of the window. Without
            // --seconds, stopAt stays empty and only closing the window ends the loop.
            if (seconds > 0) stopAt = now + std::chrono::duration_cast<clock::duration>(std::chrono::duration<float>(seconds));
        }
        if (stopAt && now >= *stopAt) break;
        // Paced from this frame's own start, with no catching up: the step uses measured time, so
        // a late frame is already covered by a larger dt.
        std::this_thread::sleep_until(now + std::chrono::microseconds(16667));
    }
    window.Close();
    return code;
}

} // namespace

int main(int argc, char** argv) {
    auto parsed = Parse(argc, argv);
    if (!parsed) {
        Usage();
        return 2;
    }
    Options options = *parsed;
    if (!options.dataDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(options.dataDir, ec);
        // Set before the path is first read below and before start-up begins. The absolute form
        // keeps it valid if the working directory changes.
        engine::Application::SetPersistentDataPath(std::filesystem::absolute(options.dataDir).string());
    }
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display. Either of the two is enough to try a
    // window.
    if (!options.headless && !(display && *display) && !(wayland && *wayland)) options.headless = true;
    engine::Log::Info(options.headless ? "game: headless start" : "game: start");
    engine::Log::Info("game: data folder " + engine::Application::persistentDataPath());

    // Declared outside the block below so that the server lives as long as the game runs. It stays
    // null when an address was given on the command line.
    std::unique_ptr<engine::ContentServer> server;
    std::string base = options.contentUrl;
    if (base.empty()) {
        try {
            server = std::make_unique<engine::ContentServer>(std::filesystem::path(engine::Resources::contentRoot()) / "demo");
            // A stable port keeps the download caches valid from run to run (their file names
            // depend on the whole address); any free port when it is taken.
            try {
                server->Start(kPreferredPort);
            } catch (const std::exception&) {
                // If this start fails as well, its exception reaches the outer handler and the
                // game exits with 1.
                server->Start(0);
            }
            base = server->BaseUrl();
            engine::Log::Info("game: serving the bundled demo content at " + base);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("game: cannot serve the bundled content: ") + e.what());
            return 1;
        }
    }

    engine::Player::Reset();
    // Done before Boot is called, so the types are known by the time start-up loads its first
    // asset.
    game::RegisterFrameworkAssetTypes();
    engine::Task<> boot = game::Boot({base, options.preview});
    int code = 0;
    std::unique_ptr<engine::DesktopWindow> window;
    if (!options.headless) {
        window = std::make_unique<engine::DesktopWindow>();
        engine::DesktopWindow::Options wo;
        wo.title = "Rhythm Rider";
        wo.scale = options.windowScale;
        std::string error;
        // A display can be announced and still not open. Dropping the window here sends the run
        // down the headless path below instead of ending it.
        if (!window->Open(wo, &error)) {
            engine::Log::Warning("game: no window (" + error + "); running headless");
            window.reset();
        }
    }
    // With a window the loop runs until it is closed. Headless, start-up gets 60 s plus the
    // preview, because the preview is played inside the boot task in real time: 62 s by default.
    if (window) {
        code = RunWindowed(*window, boot, options.seconds);
    } else if (!RunUntil([&] { return boot.IsCompleted(); }, 60.0 + options.preview)) {
        engine::Log::Error("game: start-up did not finish within its time limit");
        code = 1;
    } else if (boot.IsFaulted()) {
        try {
            boot.Result();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("game: start-up failed: ") + e.what());
        }
        code = 1;
    } else if (options.seconds > 0) {
        // Counts frames at 60 a second, so 5 s means 300 more frames. The limit adds 5 s of real
        // time for slow frames, and running into it is not treated as an error.
        const int target = engine::Time::frameCount() + static_cast<int>(options.seconds * 60);
        RunUntil([&] { return engine::Time::frameCount() >= target; }, options.seconds + 5.0);
    }
    engine::Log::Info("game: ran " + std::to_string(engine::Time::frameCount()) + " frames");
    // The game is reset while the server is still running, and the server is stopped after it.
    engine::Player::Reset();
    if (server) server->Stop();
    engine::Log::Info("game: exit");
    return code;
}
