/*
 * Reads and writes whole files, on the calling thread or through one background thread. The writes
 * end in WriteAtomically, which fills a temporary file beside the target and then renames it over
 * the target. The async calls wrap the blocking ones in jobs for a single worker, so jobs run one
 * at a time in posting order, and a TaskCompletionSource carries the result or the exception back
 * to the caller's task.
 */
#include "engine/core/File.h"

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <unistd.h>

namespace engine {
namespace fs = std::filesystem;

namespace {
// One background thread for file work, joined at exit after finishing queued jobs.
class FileWorker {
public:
    FileWorker() {
        MainThread::Pending(); // the main-thread queue must outlive this worker
        thread_ = std::thread([this] { Loop(); });
    }
    ~FileWorker() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        cv_.notify_all();
        thread_.join();
    }
    void Post(std::function<void()> job) {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        cv_.notify_one();
    }

private:
    void Loop() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex_);
                cv_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
                // A stop request also ends the wait, but the thread leaves only once the queue is
                // empty, so jobs posted before shutdown still run.
                if (jobs_.empty()) return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            // Runs outside the lock so that Post does not wait for disk work. A job must catch its
            // own exceptions; one escaping here would end the program.
            job();
        }
    }
    std::mutex mutex_;
    std::condition_variable cv_;
    std::deque<std::function<void()>> jobs_;
    bool stop_ = false;
    std::thread thread_;
};
FileWorker& Worker() {
    static FileWorker w;
    return w;
}

// Rejects paths without a usable last part: "saves/" has an empty file name, and ".." names a
// folder.
void CheckFileName(const std::string& path) {
    std::string name = fs::path(path).filename().string();
    if (name.empty() || name == "." || name == "..")
        throw std::invalid_argument("The path does not name a file: '" + path + "'");
}

[[noreturn]] void Fail(const std::string& what, const std::string& path, int err) {
    throw std::runtime_error(what + " '" + path + "': " + std::strerror(err));
}

// Stays in the target's folder so the rename does not cross file systems. Process id and counter
// keep concurrent writers apart: in process 42 the first call for "saves/a.dat" gives
// "saves/.a.dat.tmp-42-0".
std::string TempNameFor(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    fs::path p(path);
    std::string tmp = "." + p.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                      std::to_string(counter.fetch_add(1));
    return (p.parent_path() / tmp).string();
}

void WriteAtomically(const std::string& path, const void* data, std::size_t size) {
    CheckFileName(path);
    std::string tmp = TempNameFor(path);
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) Fail("Could not write file", path, errno);
    // An empty write skips fwrite, since an empty vector's data pointer may be null.
    bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
    ok = std::fflush(f) == 0 && ok;
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // incomplete contents.
    ok = ok && ::fsync(::fileno(f)) == 0;
    int err = errno;
    // The handle is closed in either case, but a close error does not replace the code of an
    // earlier failure.
    if (std::fclose(f) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && std::rename(tmp.c_str(), path.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        std::remove(tmp.c_str());
        Fail("Could not write file", path, err);
    }
}
} // namespace

bool File::Exists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

std::vector<std::uint8_t> File::ReadAllBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Opening alone does not prove there is a file, since some platforms let a folder be opened
    // for reading.
    if (!in || !Exists(path)) throw std::runtime_error("Could not find file '" + path + "'.");
    std::vector<std::uint8_t> out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw std::runtime_error("Could not read file '" + path + "'.");
    return out;
}

std::string File::ReadAllText(const std::string& path) {
    auto bytes = ReadAllBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

void File::WriteAllBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    WriteAtomically(path, bytes.data(), bytes.size());
}

void File::WriteAllText(const std::string& path, const std::string& text) {
    WriteAtomically(path, text.data(), text.size());
}

void File::Delete(const std::string& path) {
    std::error_code ec;
    // If the file vanishes after the Exists check, remove returns false without an error code, and
    // that counts as success. A folder is silently left alone.
    if (Exists(path) && !fs::remove(path, ec) && ec) throw std::runtime_error("Could not delete file '" + path + "': " + ec.message());
}

Task<> File::WriteAllBytesAsync(std::string path, std::vector<std::uint8_t> bytes) {
    TaskCompletionSource<> source;
    Task<> task = source.Task();
    // Path and bytes move into the job, so it does not depend on the caller's variables after this
    // call returns.
    Worker().Post([source, path = std::move(path), bytes = std::move(bytes)]() mutable {
        try {
            WriteAllBytes(path, bytes);
            source.TrySetResult(); // handed to the main thread
        } catch (...) {
            source.TrySetException(std::current_exception());
        }
    });
    return task;
}

Task<std::vector<std::uint8_t>> File::ReadAllBytesAsync(std::string path) {
    TaskCompletionSource<std::vector<std::uint8_t>> source;
    Task<std::vector<std::uint8_t>> task = source.Task();
    Worker().Post([source, path = std::move(path)]() mutable {
        try {
            source.TrySetResult(ReadAllBytes(path));
        } catch (...) {
            source.TrySetException(std::current_exception());
        }
    });
    return task;
}

bool Directory::Exists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

void Directory::CreateDirectory(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // An error is ignored if the folder is there anyway, for example because another process made
    // it meanwhile.
    if (ec && !Exists(path)) throw std::runtime_error("Could not create folder '" + path + "': " + ec.message());
}

std::string Path::GetDirectoryName(const std::string& path) { return fs::path(path).parent_path().string(); }
std::string Path::GetFileName(const std::string& path) { return fs::path(path).filename().string(); }
// An absolute second part replaces the first: "a" and "/b" give "/b".
std::string Path::Combine(const std::string& a, const std::string& b) { return (fs::path(a) / b).string(); }

} // namespace engine
