/*
 * Gives network tests a local server and a way to wait for requests. Handlers are registered
 * through server(), and run on threads other than the test's. Hold and Release share a flag
 * guarded by a mutex, so a test can keep an answer back. Finish polls a request while draining the
 * main-thread queue.
 */
#pragma once
// A loopback HTTP server for the network tests (cpp-httplib, 127.0.0.1, free port).
#include "engine/core/MainThread.h"
#include "engine/net/WebRequest.h"

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace rrtest {

class HttpTestServer {
public:
    HttpTestServer() {
        server_.set_keep_alive_max_count(1);
        // Binding before the thread starts makes the port known at once. The constructor then
        // waits until the server is running.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~HttpTestServer() {
        // Comes first, since a handler still held would keep the shutdown waiting for up to 20
        // seconds.
        Release();
        server_.stop();
        thread_.join();
    }
    httplib::Server& server() { return server_; }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int port() const { return port_; }

    // A handler that holds its answer until Release (or the server's end).
    void Hold(httplib::Response& res) {
        std::unique_lock lock(mutex_);
        cv_.wait_for(lock, std::chrono::seconds(20), [&] { return released_; });
        res.set_content("late", "text/plain");
    }
    void Release() {
        {
            // Set under the lock, so a waiter between its check and its sleep cannot miss the
            // wake-up.
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        cv_.notify_all();
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable cv_;
    // Never reset, so after Release any later Hold answers immediately.
    bool released_ = false;
};

// Drains the main-thread queue until `done` holds or the bound passes. Returns done().
template <class F>
bool DrainUntil(F done, std::chrono::milliseconds bound = std::chrono::seconds(15)) {
    const auto end = std::chrono::steady_clock::now() + bound;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        engine::MainThread::Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Runs work that was queued just as done() turned true.
    engine::MainThread::Drain();
    return true;
}

inline bool Finish(const std::shared_ptr<engine::WebRequest>& r) {
    return DrainUntil([&] { return r->isDone(); });
}

} // namespace rrtest
