#pragma once
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

enum class LogType { Log, Warning, Error, Exception };

// The engine's log: plain lines to stderr, optionally captured for tests.
class Log {
public:
    static void Info(const std::string& line);
    static void Warning(const std::string& line);
    static void Error(const std::string& line);
    static void Exception(const std::string& where, const std::exception& e);
    // Logs the exception being handled; call only inside a catch block.
    static void CurrentException(const std::string& where);
    static void Write(LogType type, const std::string& line);

    // While a capture is active, lines are recorded (and still printed unless quiet).
    class Capture {
    public:
        explicit Capture(bool quiet = true);
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;
        std::vector<std::string> Lines() const;
        std::vector<std::string> Lines(LogType type) const;
        bool Contains(const std::string& fragment) const;
        void Clear();

    private:
        friend class Log;
        struct Entry { LogType type; std::string line; };
        mutable std::mutex mutex_;
        std::vector<Entry> entries_;
        bool quiet_;
        Capture* previous_;
    };

    // Silences stderr output entirely (the headless game sets this from --quiet).
    static void SetEcho(bool echo);
};

} // namespace engine
