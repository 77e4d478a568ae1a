/*
 * Turns a text asset's address into a file path through a fixed table and returns the file's
 * bytes. LoadAsync calls Load, which asks FileOf for the path, which asks ContentRoot for the
 * folder, so a changed folder takes effect from the next call. The folder override is the only
 * mutable state and is read and written under one mutex. Failures travel as exceptions, which
 * LoadAsync stores in the task it returns.
 */
#include "engine/assets/PackagedText.h"

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <stdexcept>

#ifndef RR_CONTENT_DIR
#define RR_CONTENT_DIR "content"
#endif

namespace engine {

namespace {

struct Settings {
    std::mutex mutex;
    std::string root;
};

// Built on first use, so code that runs during static initialisation elsewhere can already call
// it.
Settings& State() {
    static Settings settings;
    return settings;
}

struct KnownAsset {
    std::string_view address;
    std::string_view file;
};

constexpr KnownAsset kAssets[] = {
    {"tableData", "GameData/Table/tableData.json"},
};

} // namespace

std::string PackagedText::ContentRoot() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.root.empty()) return s.root;
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("RR_CONTENT_DIR"); env && *env) return env;
    return RR_CONTENT_DIR;
}

void PackagedText::SetContentRoot(const std::string& folder) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // An empty folder removes the override, and ContentRoot falls back to the environment again.
    s.root = folder;
}

std::string PackagedText::FileOf(std::string_view address) {
    for (const auto& asset : kAssets)
        if (asset.address == address) return ContentRoot() + "/" + std::string(asset.file);
    throw std::runtime_error("unknown packaged asset address: " + std::string(address));
}

std::string PackagedText::Load(std::string_view address) {
    std::string file = FileOf(address);
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read packaged asset " + std::string(address) + " from " + file);
    std::ostringstream bytes;
    // For an empty file this sets a failure flag on the output stream only, so the result is an
    // empty string and not an error.
    bytes << in.rdbuf();
    if (in.bad()) throw std::runtime_error("cannot read packaged asset " + std::string(address) + " from " + file);
    return bytes.str();
}

Task<std::string> PackagedText::LoadAsync(std::string_view address) {
    try {
        return Task<std::string>::FromResult(Load(address));
    } catch (...) {
        return Task<std::string>::FromException(std::current_exception());
    }
}

} // namespace engine
