#pragma once
#include <functional>
#include <string>

namespace engine {

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer };
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// Services of the device the game runs on. Platform, reachability and the URL opener can be set
// (by the platform layer on start-up, and by tests).
class Device {
public:
    static RuntimePlatform Platform();
    static void SetPlatform(RuntimePlatform platform);

    static NetworkReachability InternetReachability();
    static void SetInternetReachability(NetworkReachability reachability);

    // Opens an external address with the installed opener. Only absolute http and https addresses
    // are opened; anything else is refused with a log line and false.
    static bool OpenURL(const std::string& url);
    static bool IsOpenableUrl(const std::string& url);
    // Replaces the opener (null restores the system one, which hands the address to the desktop's
    // browser when a display is present and otherwise only logs it).
    static void SetUrlOpener(std::function<void(const std::string&)> opener);

    // The back key (escape on a keyboard). The input layer reports presses at any time; a press
    // is seen as "went down" during the frame that begins next.
    static void PressBackKey();
    static bool BackKeyDown();
    // Called once at the start of every frame by the player loop.
    static void BeginFrame();
};

} // namespace engine
