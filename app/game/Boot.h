#pragma once
#include "engine/core/Task.h"

#include <string>

namespace game {

struct BootOptions {
    // The content server's base address ("http://127.0.0.1:PORT"); empty keeps the tables' own.
    std::string contentBaseUrl;
    // Seconds of menu preview to play once the catalogue is in (0: none).
    float previewSeconds = 2.0f;
};

// The start-up a player sees before the first ride: the platform facade and the interface texts,
// the framework launch, the sound effects and the song catalogue, then the settings and the save
// with a record for every visible song. It then reports the catalogue, prefetches the level file
// of the song the game would ride first and plays its menu preview. Faults end the task; a failed
// catalogue download is reported by its result code.
engine::Task<> Boot(BootOptions options);

} // namespace game
