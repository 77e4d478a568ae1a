#pragma once
// Stand-in for the packaged-asset loader, for text assets only: maps an address to its file under
// the content folder and reads it. The real loader (catalogue by address, asynchronous handles)
// replaces this file; callers use nothing else from it.
#include "engine/core/Task.h"

#include <string>
#include <string_view>

namespace engine {

class PackagedText {
public:
    // The content folder: set by SetContentRoot, else $RR_CONTENT_DIR, else the repository's
    // content/ folder as configured at build time.
    static std::string ContentRoot();
    static void SetContentRoot(const std::string& folder);

    // The file of a known address under the content folder; throws std::runtime_error for an
    // unknown address.
    static std::string FileOf(std::string_view address);

    // The bytes of the text asset at `address`; throws std::runtime_error when the address is
    // unknown or its file cannot be read.
    static std::string Load(std::string_view address);
    // Load as a task, the shape of the real loader's handle; this stand-in finishes at once and
    // faults with Load's error.
    static Task<std::string> LoadAsync(std::string_view address);
};

} // namespace engine
