#include "engine/core/Log.h"

#include <cstring>

int main(int argc, char** argv) {
    bool headless = false;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--headless") == 0) headless = true;
    engine::Log::Info(headless ? "game: headless start" : "game: start");
    engine::Log::Info("game: exit");
    return 0;
}
