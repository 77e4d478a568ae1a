/*
 * Writes new content beside the target and swaps it in by rename, using POSIX descriptor calls so
 * that the data can be flushed first. The name and folder checks run before the temporary file
 * exists. Errors end in Fail, which throws, so a normal return means that the rename succeeded.
 */
#include "framework/core/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace game {

namespace fs = std::filesystem;

namespace {

std::string TempNameFor(const fs::path& target) {
    // The process id separates processes and the counter separates calls within one, so parallel
    // writes of "a.json" get distinct names such as "a.json.812.0.tmp" and "a.json.812.1.tmp".
    static std::atomic<std::uint64_t> counter{0};
    return target.filename().string() + "." + std::to_string(::getpid()) + "." + std::to_string(counter++) + ".tmp";
}

[[noreturn]] void Fail(const std::string& fileName, const std::string& what) {
    throw std::runtime_error("Failed to write file \"" + fileName + "\": " + what);
}

} // namespace

void WriteFileAtomically(const std::string& fileName, const std::vector<std::uint8_t>& bytes) {
    fs::path target(fileName);
    std::string leaf = target.filename().string();
    // A path ending in a slash, such as "saves/", has an empty last part and is rejected here too.
    if (leaf.empty() || leaf == "." || leaf == "..") {
        throw std::invalid_argument("Invalid file name \"" + fileName + "\": it must name a file");
    }
    std::error_code ec;
    fs::path folder = target.parent_path();
    if (!folder.empty() && !fs::exists(folder, ec)) {
        fs::create_directories(folder, ec);
        if (ec) Fail(fileName, "cannot create folder: " + ec.message());
    }
    if (fs::is_directory(target, ec)) Fail(fileName, "a folder of that name exists");

    // Staying in the target's folder keeps both names on one file system, which rename requires.
    fs::path temp = folder / TempNameFor(target);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) Fail(fileName, std::strerror(errno));
    // The reason is already copied into a string when this runs, so close and remove cannot change
    // the reported errno.
    auto cleanup = [&](const std::string& why) {
        ::close(fd);
        std::error_code ignored;
        fs::remove(temp, ignored);
        Fail(fileName, why);
    };
    std::size_t done = 0;
    // write may accept only part of the data: if 4096 of 10000 bytes go out, the next pass sends
    // the remaining 5904. Empty input skips the loop and yields an empty file.
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            cleanup(std::strerror(errno));
        }
        done += static_cast<std::size_t>(n);
    }
    // Flushing must precede the rename, or a crash could leave the new name pointing at data that
    // never reached the disk.
    if (::fsync(fd) != 0) cleanup(std::strerror(errno));
    // Does not go through cleanup, which would close the descriptor a second time.
    if (::close(fd) != 0) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        Fail(fileName, std::strerror(errno));
    }
    fs::rename(temp, target, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        Fail(fileName, ec.message());
    }
}

} // namespace game
