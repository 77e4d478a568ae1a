/*
 * Finds the content root and reads resource files beneath it. LoadText checks the name, builds a
 * path from resourcesPath and tries the extensions in turn. The root is shared state behind a
 * mutex, which contentRoot and SetContentRoot each take for themselves, so neither may be called
 * with it held.
 */
#include "engine/resources/Resources.h"

#include "engine/core/Log.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

namespace engine {
namespace {

namespace fs = std::filesystem;

struct Root {
    std::mutex mutex;
    std::string explicitRoot;
};
Root& R() { static Root r; return r; }

std::string DefaultRoot() {
    if (const char* e = std::getenv("RR_CONTENT_DIR"); e && *e) return e;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
            if (fs::is_directory(dir / "content" / "Resources", ec)) return (dir / "content").string();
            // The filesystem root is its own parent, so without this check the walk would never
            // end.
            if (dir == dir.parent_path()) break;
        }
    }
    return "content";
}

bool SafeName(const std::string& name) {
    if (name.empty() || name.find('\0') != std::string::npos || name.find('\\') != std::string::npos) return false;
    fs::path p(name);
    if (p.is_absolute() || p.has_root_name()) return false;
    // Compares whole path components: "a/../b" is refused while "a..b" passes.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

std::optional<std::string> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    // An empty file is not a failure: it yields an empty string, distinct from no value.
    if (in.bad()) return std::nullopt;
    return out.str();
}

} // namespace

std::string Resources::contentRoot() {
    Root& r = R();
    std::lock_guard lock(r.mutex);
    if (!r.explicitRoot.empty()) return r.explicitRoot;
    // Worked out once, on the first call without an explicit root; later changes to the
    // environment variable have no effect.
    static const std::string fallback = DefaultRoot();
    return fallback;
}

void Resources::SetContentRoot(const std::string& path) {
    Root& r = R();
    std::lock_guard lock(r.mutex);
    r.explicitRoot = path;
}

std::string Resources::resourcesPath() { return (fs::path(contentRoot()) / "Resources").string(); }

std::optional<std::string> Resources::LoadText(const std::string& name) {
    if (!SafeName(name)) {
        Log::Warning("Resources: refused the resource name \"" + name + "\"");
        return std::nullopt;
    }
    fs::path base = fs::path(resourcesPath()) / name;
    for (const char* ext : EXTENSIONS) {
        fs::path candidate = base;
        // Appends rather than replacing an extension, so "a.b" looks for "a.b.txt".
        candidate += ext;
        std::error_code ec;
        if (!fs::is_regular_file(candidate, ec)) continue;
        if (auto bytes = ReadFile(candidate)) return bytes;
        Log::Warning("Resources: cannot read \"" + candidate.string() + "\"");
        // The first extension that exists decides the result; if that file cannot be read, later
        // extensions are not tried.
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace engine
