/*
 * Creates a uniquely named folder under the system's temporary directory and deletes it on
 * destruction; the derived class also points the engine's persistent data path at it.
 */
#include "tests/support/TempDir.h"

#include "engine/core/Application.h"

#include <random>
#include <stdexcept>

namespace rrtest {

TempDir::TempDir() {
    std::random_device rd;
    auto base = std::filesystem::temp_directory_path();
    for (int i = 0; i < 100; ++i) {
        auto p = base / ("rrtest-" + std::to_string(rd()) + std::to_string(rd()));
        std::error_code ec;
        // create_directory returns false for an existing folder, so a name clash leads to another
        // try.
        if (std::filesystem::create_directory(p, ec)) { path_ = p; return; }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

TempDataDir::TempDataDir() { engine::Application::SetPersistentDataPath(str()); }
TempDataDir::~TempDataDir() { engine::Application::SetPersistentDataPath(""); }

} // namespace rrtest
