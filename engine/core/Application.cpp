/*
 * Supplies the data folder and the language, each from a value set by the program or else from
 * environment variables.
 */
#include "engine/core/Application.h"

#include <cstdlib>
#include <filesystem>

namespace engine {
namespace {
std::string& Path() { static std::string p; return p; }
std::string DefaultPath() {
    namespace fs = std::filesystem;
    // A variable that is set but empty counts as unset.
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return (fs::path(x) / "rhythm-rider").string();
    if (const char* h = std::getenv("HOME"); h && *h) return (fs::path(h) / ".local/share/rhythm-rider").string();
    return (fs::temp_directory_path() / "rhythm-rider").string();
}
std::optional<SystemLanguage>& LanguageOverride() { static std::optional<SystemLanguage> l; return l; }
} // namespace

const std::string& Application::persistentDataPath() {
    auto& p = Path();
    // The default is worked out once and kept; setting an empty path makes the next call work it
    // out again.
    if (p.empty()) p = DefaultPath();
    // With the error code, a folder that can't be created doesn't throw, and the path is returned
    // all the same.
    std::error_code ec;
    std::filesystem::create_directories(p, ec);
    return p;
}

void Application::SetPersistentDataPath(const std::string& path) { Path() = path; }

SystemLanguage Application::systemLanguage() {
    if (auto& o = LanguageOverride()) return *o;
    // The first non-empty variable decides alone: with LC_ALL=C, LANG is not looked at.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(var); v && *v) return SystemLanguageFromLocale(v);
    return SystemLanguage::Unknown;
}

void Application::SetSystemLanguage(std::optional<SystemLanguage> language) { LanguageOverride() = language; }

} // namespace engine
