#pragma once
#include "engine/core/Task.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Whole-file helpers. Writes are atomic: the bytes go to a temporary file in the same folder,
// which then replaces the target, so an interrupted write never leaves a truncated file.
// Failures throw std::runtime_error (std::invalid_argument for an unusable file name).
class File {
public:
    static bool Exists(const std::string& path); // a regular file
    static std::vector<std::uint8_t> ReadAllBytes(const std::string& path);
    static std::string ReadAllText(const std::string& path);
    static void WriteAllBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
    static void WriteAllText(const std::string& path, const std::string& text);
    // Deletes the file; a missing file is not an error.
    static void Delete(const std::string& path);
    // Writes on a worker thread; the task completes (or faults with the error) on the main thread.
    static Task<> WriteAllBytesAsync(std::string path, std::vector<std::uint8_t> bytes);
    // Reads on the same worker thread (so it sees every write queued before it); the task
    // completes with the bytes (or faults with the error) on the main thread.
    static Task<std::vector<std::uint8_t>> ReadAllBytesAsync(std::string path);
};

class Directory {
public:
    static bool Exists(const std::string& path);
    // Creates the folder and any missing parents; an existing folder is fine.
    static void CreateDirectory(const std::string& path);
};

class Path {
public:
    // The folder part of a path ("" when there is none).
    static std::string GetDirectoryName(const std::string& path);
    static std::string GetFileName(const std::string& path);
    static std::string Combine(const std::string& a, const std::string& b);
};

} // namespace engine
