/*
 * Checks that WriteFileAtomically either replaces a file completely or leaves the old one
 * untouched. Each case works in its own temporary folder and counts the entries afterwards, which
 * reveals leftover temporary files.
 */
#include "framework/core/AtomicFile.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <sys/resource.h>

using namespace game;
namespace fs = std::filesystem;

namespace {
// Binary mode keeps the bytes exact. A file that cannot be opened reads as empty, so compare
// against non-empty content.
std::vector<std::uint8_t> ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
std::size_t EntriesIn(const fs::path& folder) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}
} // namespace

TEST(WriteFileAtomically, CreatesTheFolderAndReplacesALongerFileExactly) {
    rrtest::TempDir dir;
    fs::path target = dir.path() / "_music" / "song.mp3";
    WriteFileAtomically(target.string(), std::vector<std::uint8_t>(100, 7));
    // 3 bytes over 100 must leave no tail of the old 97.
    WriteFileAtomically(target.string(), {1, 2, 3});
    EXPECT_EQ(ReadAll(target), (std::vector<std::uint8_t>{1, 2, 3}));
    WriteFileAtomically(target.string(), {});
    EXPECT_EQ(fs::file_size(target), 0u);
    EXPECT_EQ(EntriesIn(target.parent_path()), 1u); // no temporary file left behind
}

TEST(WriteFileAtomically, RefusesNamesThatAreNotFiles) {
    rrtest::TempDir dir;
    // Covers an empty name, a trailing slash and the dot names; each must be refused before
    // anything is created in the folder.
    for (std::string bad : {std::string(), dir.str() + "/", dir.str() + "/.", dir.str() + "/..", std::string("..")}) {
        try {
            WriteFileAtomically(bad, {1});
            ADD_FAILURE() << "accepted " << bad;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("Invalid file name"), std::string::npos);
        }
    }
    EXPECT_EQ(EntriesIn(dir.path()), 0u);
}

TEST(WriteFileAtomically, AnInterruptedWriteKeepsTheOldContentAndReportsTheFailure) {
    rrtest::TempDir dir;
    fs::path target = dir.path() / "cover.png";
    WriteFileAtomically(target.string(), {9, 9, 9});

    // The file-size limit cuts the write short part-way, as a full disk would.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    // Lowering just the soft limit lets the process raise it again later. The 4096 byte write is
    // cut off after 16.
    small.rlim_cur = 16;
    // SIGXFSZ has to be ignored by now, as its default action would end the process instead of
    // letting the write fail.
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool threw = false;
    try {
        WriteFileAtomically(target.string(), std::vector<std::uint8_t>(4096, 1));
    } catch (const std::runtime_error& e) {
        threw = std::string(e.what()).find("cover.png") != std::string::npos;
    }
    // The limit applies to the whole process, so it is lifted before the checks, whose own output
    // could go to a file.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_TRUE(threw);
    EXPECT_EQ(ReadAll(target), (std::vector<std::uint8_t>{9, 9, 9}));
    EXPECT_EQ(EntriesIn(dir.path()), 1u);
}
