#pragma once
#include <filesystem>
#include <string>

namespace rrtest {

// A fresh temporary folder, removed with everything in it when the object dies.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

// A TempDir that is also the engine's persistent data folder while it lives.
class TempDataDir : public TempDir {
public:
    TempDataDir();
    ~TempDataDir();
};

} // namespace rrtest
