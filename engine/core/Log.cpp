/*
 * Funnels the logging calls into Write, which under one process-wide mutex records the line in the
 * current capture and prints it to stderr unless echo is off or that capture is quiet. Captures
 * form a stack through previous_: constructing one makes it current and destroying it brings back
 * the one before, so they must die in reverse order of construction. A nested capture takes the
 * lines, and the outer one sees none of them meanwhile.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {
std::mutex& LogMutex() { static std::mutex m; return m; }
Log::Capture*& Current() { static Log::Capture* c = nullptr; return c; }
bool& Echo() { static bool e = true; return e; }
const char* Prefix(LogType t) {
    switch (t) {
    case LogType::Warning: return "[warning] ";
    case LogType::Error: return "[error] ";
    case LogType::Exception: return "[exception] ";
    default: return "";
    }
}
} // namespace

void Log::Info(const std::string& line) { Write(LogType::Log, line); }
void Log::Warning(const std::string& line) { Write(LogType::Warning, line); }
void Log::Error(const std::string& line) { Write(LogType::Error, line); }
void Log::Exception(const std::string& where, const std::exception& e) {
    // With "Load" and the message "bad file" the line is "Load: bad file"; an empty `where` leaves
    // just the message, without the colon.
    Write(LogType::Exception, where.empty() ? std::string(e.what()) : where + ": " + e.what());
}

void Log::CurrentException(const std::string& where) {
    try {
        // Rethrows the exception in flight so the handlers below can sort it by type. With none in
        // flight, a bare throw calls std::terminate.
        throw;
    } catch (const std::exception& e) {
        Exception(where, e);
    } catch (...) {
        Error(where + ": unknown exception");
    }
}

void Log::SetEcho(bool echo) {
    std::lock_guard lock(LogMutex());
    Echo() = echo;
}

void Log::Write(LogType type, const std::string& line) {
    std::lock_guard lock(LogMutex());
    bool print = Echo();
    if (Capture* c = Current()) {
        // Lock order is LogMutex, then mutex_. The readers below take mutex_ alone, so they can
        // run on another thread while lines arrive.
        std::lock_guard inner(c->mutex_);
        c->entries_.push_back({type, line});
        if (c->quiet_) print = false;
    }
    if (print) std::fprintf(stderr, "%s%s\n", Prefix(type), line.c_str());
}

Log::Capture::Capture(bool quiet) : quiet_(quiet) {
    std::lock_guard lock(LogMutex());
    previous_ = Current();
    Current() = this;
}

Log::Capture::~Capture() {
    std::lock_guard lock(LogMutex());
    Current() = previous_;
}

std::vector<std::string> Log::Capture::Lines() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (auto& e : entries_) out.push_back(e.line);
    return out;
}

std::vector<std::string> Log::Capture::Lines(LogType type) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (auto& e : entries_)
        if (e.type == type) out.push_back(e.line);
    return out;
}

bool Log::Capture::Contains(const std::string& fragment) const {
    std::lock_guard lock(mutex_);
    for (auto& e : entries_)
        if (e.line.find(fragment) != std::string::npos) return true;
    return false;
}

void Log::Capture::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

} // namespace engine
