#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"

#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    bool headless = false;
    int frames = 10;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--headless") == 0) {
            headless = true;
        } else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            frames = std::atoi(argv[++i]);
            if (frames < 0) frames = 0;
        }
    }
    engine::Log::Info(headless ? "game: headless start" : "game: start");
    // Until the window exists, both modes run the loop on the virtual clock at 60 frames a second.
    engine::Player::Reset();
    for (int i = 0; i < frames; ++i) engine::Player::Step(1.0f / 60.0f);
    engine::Log::Info("game: ran " + std::to_string(engine::Time::frameCount()) + " frames");
    engine::Player::Reset();
    engine::Log::Info("game: exit");
    return 0;
}
