/*
 * Keeps one process-wide record of platform, network reachability, URL opener and back key behind
 * a single mutex, and hands web addresses to the outside. OpenURL checks the address first, then
 * passes it to the installed opener or, without one, to the desktop's xdg-open. Back key presses
 * are collected in one flag and moved to a second by BeginFrame, so readers get a steady answer
 * for a whole frame.
 */
#include "engine/platform/Device.h"

#include "engine/core/Log.h"

#include <cctype>
#include <cstdlib>
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace engine {
namespace {
struct DeviceState {
    std::mutex mutex;
#if defined(__ANDROID__)
    RuntimePlatform platform = RuntimePlatform::Android;
#elif defined(_WIN32)
    RuntimePlatform platform = RuntimePlatform::WindowsPlayer;
#elif defined(__APPLE__)
    RuntimePlatform platform = RuntimePlatform::OSXPlayer;
#else
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
#endif
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    std::function<void(const std::string&)> opener;
    bool backPending = false;
    bool backDown = false;
};
DeviceState& S() { static DeviceState s; return s; }

void SystemOpen(const std::string& url) {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!display || !*display) && (!wayland || !*wayland)) {
        Log::Info("Open URL (no display): " + url);
        return;
    }
    // The address goes to the opener as one argument; no shell is involved.
    std::string prog = "xdg-open";
    char* argv[] = {prog.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        Log::Warning("Open URL failed: " + url);
        return;
    }
    int status = 0;
    // Blocks until xdg-open exits; collecting its status keeps the child from staying behind as a
    // zombie process.
    waitpid(pid, &status, 0);
}

bool StartsWithNoCase(const std::string& s, const std::string& prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}
} // namespace

RuntimePlatform Device::Platform() {
    std::lock_guard lock(S().mutex);
    return S().platform;
}

void Device::SetPlatform(RuntimePlatform platform) {
    std::lock_guard lock(S().mutex);
    S().platform = platform;
}

NetworkReachability Device::InternetReachability() {
    std::lock_guard lock(S().mutex);
    return S().reachability;
}

void Device::SetInternetReachability(NetworkReachability reachability) {
    std::lock_guard lock(S().mutex);
    S().reachability = reachability;
}

bool Device::IsOpenableUrl(const std::string& url) {
    std::size_t rest = 0;
    if (StartsWithNoCase(url, "https://")) rest = 8;
    else if (StartsWithNoCase(url, "http://")) rest = 7;
    else return false;
    if (url.size() == rest) return false; // no host
    // The unsigned type matters: bytes from 0x80 up, as in UTF-8 text, would be negative as signed
    // char and be refused by the first test.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false; // control characters and blanks
    return true;
}

bool Device::OpenURL(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        Log::Warning("Open URL refused: " + url);
        return false;
    }
    std::function<void(const std::string&)> opener;
    {
        std::lock_guard lock(S().mutex);
        // Copied so that the opener runs without the lock; it may then call Device itself, which
        // would otherwise deadlock on this non-recursive mutex.
        opener = S().opener;
    }
    if (opener) opener(url);
    else SystemOpen(url);
    return true;
}

void Device::SetUrlOpener(std::function<void(const std::string&)> opener) {
    std::lock_guard lock(S().mutex);
    S().opener = std::move(opener);
}

void Device::PressBackKey() {
    std::lock_guard lock(S().mutex);
    S().backPending = true;
}

bool Device::BackKeyDown() {
    std::lock_guard lock(S().mutex);
    return S().backDown;
}

void Device::BeginFrame() {
    std::lock_guard lock(S().mutex);
    // A press made during frame 5 shows in BackKeyDown through frame 6 and is cleared as frame 7
    // begins. Several presses within one frame count as one.
    S().backDown = S().backPending;
    S().backPending = false;
}

} // namespace engine
