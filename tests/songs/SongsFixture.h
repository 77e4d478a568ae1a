/*
 * Gives the song tests surroundings in which the test decides every load and answer. SongsTest
 * installs a FakePackaged as the current loader before each test and removes it afterwards.
 * ContentServer answers HTTP requests on another thread, and BuildTables directs the game to it
 * through the table addresses. Stepping the player loop with PumpUntil or Frames moves the game
 * on; use PumpUntil where a network answer is awaited. The list, its status and the counts are
 * shared between threads under the server's mutex.
 */
#pragma once
// Shared set-up of the song tests: a fresh data folder, design tables whose content addresses
// point at a loopback server started by the test, a packaged-asset loader the test controls, and
// a bounded pump of the player loop.
#include "data/tables/TableTool.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Player.h"
#include "engine/assets/Asset.h"
#include "songs/NextSongSelector.h"
#include "songs/PackagedAssets.h"
#include "tests/data/tables/TableFixture.h"
#include "tests/engine/net/HttpTestServer.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace songtest {

// Writes the low byte first, as WAV and BMP require, whatever the byte order of the machine.
inline void Put16(std::vector<std::uint8_t>& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
// Low half first: 8000 (0x1F40) becomes 40 1F 00 00.
inline void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    Put16(b, v & 0xffff);
    Put16(b, v >> 16);
}

// A mono 16-bit WAV of `frames` frames at 8000 Hz whose samples all equal `level`.
inline std::vector<std::uint8_t> Wav(int frames = 800, std::int16_t level = 1000) {
    std::vector<std::uint8_t> b{'R', 'I', 'F', 'F'};
    // The size field leaves out the first 8 bytes of the file: 36 header bytes plus 2 per frame,
    // 1636 for 800 frames.
    Put32(b, 36 + frames * 2);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(b, 16);
    Put16(b, 1);
    Put16(b, 1);
    Put32(b, 8000);
    // Bytes per second: 8000 frames of one 2-byte sample. It has to agree with the rate above and
    // the frame size below.
    Put32(b, 16000);
    Put16(b, 2);
    Put16(b, 16);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    Put32(b, frames * 2);
    // The cast keeps the bit pattern of a negative level.
    for (int i = 0; i < frames; ++i) Put16(b, static_cast<std::uint16_t>(level));
    return b;
}

// A 2 x 1 24-bit BMP whose first pixel has the given red value.
inline std::vector<std::uint8_t> Bmp(std::uint8_t red) {
    std::vector<std::uint8_t> b{'B', 'M'};
    // 54 header bytes plus 8 pixel bytes. The row holds 2 * 3 = 6 bytes and is padded to a
    // multiple of 4, hence 8.
    Put32(b, 62);
    Put32(b, 0);
    Put32(b, 54);
    Put32(b, 40);
    Put32(b, 2);
    Put32(b, 1);
    Put16(b, 1);
    Put16(b, 24);
    Put32(b, 0);
    Put32(b, 8);
    Put32(b, 2835);
    Put32(b, 2835);
    Put32(b, 0);
    Put32(b, 0);
    b.insert(b.end(), {0, 0, red, 0, 0, 0, 0, 0});  // BGR BGR + padding
    return b;
}

// A packaged-asset loader whose loads finish at once or when the test says so.
class FakePackaged : public game::PackagedAssets {
public:
    std::map<std::string, std::shared_ptr<engine::AudioClip>> clips;
    std::map<std::string, std::shared_ptr<engine::Texture2D>> textures;
    std::vector<std::shared_ptr<engine::AudioClip>> soundClips;
    bool labelFails = false;
    // Read when a load starts, so changing it does not affect loads already waiting.
    bool deferred = false;
    // Counts each load that is started, including those that fail.
    int loads = 0;
    int releases = 0;

    std::shared_ptr<game::AssetHandle<engine::AudioClip>> LoadAudioClip(const std::string& address) override {
        // The count check keeps operator[] from adding an empty entry for an unknown address; such
        // a load completes as failed.
        return Make<engine::AudioClip>(clips.count(address) ? clips[address] : nullptr);
    }
    std::shared_ptr<game::AssetHandle<engine::Texture2D>> LoadTexture(const std::string& address) override {
        return Make<engine::Texture2D>(textures.count(address) ? textures[address] : nullptr);
    }
    std::shared_ptr<game::AssetHandle<game::AudioClipList>> LoadAudioClipsByLabel(const std::string& label) override {
        if (label != "Sound" || labelFails) return Make<game::AudioClipList>(nullptr);
        // The result is a copy of the list, so clips added later do not appear in it.
        return Make<game::AudioClipList>(std::make_shared<game::AudioClipList>(soundClips));
    }
    void FinishAll() {
        // The waiting loads are moved out before they run. A callback that starts another deferred
        // load then adds to the emptied list instead of the one being walked, and that load waits
        // for the next FinishAll.
        auto p = std::move(pending_);
        pending_.clear();
        for (auto& f : p) f();
    }

private:
    template <typename T>
    std::shared_ptr<game::AssetHandle<T>> Make(std::shared_ptr<T> result) {
        ++loads;
        auto h = std::make_shared<game::AssetHandle<T>>();
        // Captures this, so the fake has to outlive the handles that may still be released.
        h->onRelease = [this] { ++releases; };
        // Holds the handle by value, so a waiting load stays alive even if its requester has
        // dropped it. A null result marks the load as failed.
        auto finish = [h, result] { h->Complete(result, result != nullptr); };
        if (deferred) pending_.push_back(finish);
        else finish();
        return h;
    }
    std::vector<std::function<void()>> pending_;
};

// The default of 8000 frames at 8000 Hz is one second.
inline std::shared_ptr<engine::AudioClip> Clip(const std::string& name, int frames = 8000) {
    auto c = engine::AudioClip::Create(name, frames, 1, 8000);
    return c;
}

// One song record as the server sends it; members left empty are omitted.
struct SongSpec {
    SongSpec(std::string id_, std::string file) : id(std::move(id_)), musicFile(std::move(file)) {}
    // The setters return the record itself, so a test can chain them inside a list.
    SongSpec& Show(std::string v) { ex_show = std::move(v); return *this; }
    SongSpec& Listen(std::string v) { ex_listen = std::move(v); return *this; }
    SongSpec& Unlock(std::string type, std::string cost) { unlockType = std::move(type); unlockCost = std::move(cost); return *this; }
    SongSpec& Cover(std::string v) { coverFile = std::move(v); return *this; }
    std::string id;
    std::string musicFile;
    std::string ex_show;
    // The defaults form a usable song (1500 ms offset, free, cost 0), so a test only spells out
    // the field it is about.
    std::string ex_listen = "1500";
    std::string unlockType = "free";
    std::string unlockCost = "0";
    std::string coverFile;
};
inline std::string SongList(const std::vector<SongSpec>& songs) {
    engine::json::OrderedJson list = engine::json::OrderedJson::array();
    for (const auto& s : songs) {
        engine::json::OrderedJson r;
        r["musicId"] = s.id;
        r["musicName"] = "Song " + s.id;
        r["musicFile"] = s.musicFile;
        r["coverFile"] = s.coverFile;
        // Only ex_show is left out when empty; an empty id, file or cover is sent as an empty
        // string.
        if (!s.ex_show.empty()) r["ex_show"] = s.ex_show;
        r["ex_listen"] = s.ex_listen;
        r["unlockType"] = s.unlockType;
        r["unlockCost"] = s.unlockCost;
        // Two extensions, so that the cut to the base name is exercised as well.
        r["json_jzcc"] = "levels/" + s.id + ".bytes.txt";
        list.push_back(r);
    }
    return list.dump();
}

// Design tables with the content addresses under `base` and one packaged song, "packaged.mp3".
inline void BuildTables(const std::string& base) {
    auto root = tabletest::SmallTables();
    // The list address must match the path that ContentServer serves, or the download ends in an
    // error status.
    tabletest::SetRows(root, "netUrls",
                       engine::json::OrderedJson::array({{{"id", 1},
                                                          {"name", "default"},
                                                          {"libUrl", base + "/songs/songlist.json"},
                                                          {"musicJsonFolderUrl", base + "/levels"},
                                                          {"buildInRecommendUrl", base + "/recommend/games.json"}}}));
    // A song whose file name is "packaged.mp3" resolves to this address instead of being
    // downloaded, whatever its host.
    tabletest::SetRows(root, "localClip",
                       engine::json::OrderedJson::array(
                           {{{"id", 1}, {"name", "packaged.mp3"}, {"loadPath", "Assets/Music/packaged.mp3"}}}));
    game::TableTool::BuildFromText(tabletest::Dump(root));
}

// Steps the player loop until `done` holds; bounded by wall time because network answers come
// from another thread. Returns done().
template <class F>
bool PumpUntil(F done, std::chrono::milliseconds bound = std::chrono::seconds(15)) {
    const auto end = std::chrono::steady_clock::now() + bound;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        // Each round advances the game by 16 ms but sleeps only about 1 ms, so game timers may run
        // out well before the same wall time has passed.
        engine::Player::Step(0.016f);
        // Gives the server and download threads time to work between steps.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
// Advances the game by exactly n * dt seconds without sleeping: 99 frames of 0.1 give 9.9 s.
inline void Frames(int n, float dt = 0.016f) {
    for (int i = 0; i < n; ++i) engine::Player::Step(dt);
}

// A loopback content server: the song list, audio, covers and level files, with a count of
// GETs per path.
class ContentServer {
public:
    ContentServer() {
        auto& s = http.server();
        s.Get("/songs/songlist.json", [this](const httplib::Request& req, httplib::Response& res) {
            // Count locks the mutex itself, so it has to run before the lock below; std::mutex is
            // not recursive and locking it twice here would deadlock.
            Count(req.path);
            std::lock_guard lock(mutex);
            res.status = listStatus;
            res.set_content(list, "application/json");
        });
        s.Get(R"(/levels/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
            Count(req.path);
            // Echoes the requested name, so a test can tell which level file arrived.
            res.set_content("{\"level\":\"" + req.matches[1].str() + "\"}", "application/json");
        });
        s.Get(R"(/(a|b)/audio/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
            Count(req.path);
            // Names that begin with "missing" stand for files the server does not have; the
            // request is still counted.
            if (req.matches[2].str().rfind("missing", 0) == 0) {
                res.status = 404;
                return;
            }
            // Folder "a" answers with a quiet clip, "b" with a loud one, so songs can be told apart.
            res.set_content(std::string(reinterpret_cast<const char*>(bodyFor(req.matches[1].str()).data()),
                                        bodyFor(req.matches[1].str()).size()),
                            "audio/wav");
        });
        s.Get(R"(/covers/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
            Count(req.path);
            if (req.matches[1].str().rfind("missing", 0) == 0) {
                // Covers fail with 500 where audio fails with 404, so both kinds of error status
                // can be met.
                res.status = 500;
                return;
            }
            // The red value is the code of the first letter of the file name: "c.png" gives 99. A
            // test can thus tell covers apart by one pixel.
            auto b = Bmp(static_cast<std::uint8_t>(req.matches[1].str()[0]));
            res.set_content(std::string(b.begin(), b.end()), "image/bmp");
        });
    }
    std::string Url(const std::string& path) const { return http.Url(path); }
    std::string Base() const { return http.Url(""); }
    int Gets(const std::string& path) {
        std::lock_guard lock(mutex);
        // A path that was never requested reads as 0.
        return gets[path];
    }
    void SetList(std::string text, int status = 200) {
        // Text and status change under one lock, so a request cannot meet the new text with the
        // old status.
        std::lock_guard lock(mutex);
        list = std::move(text);
        listStatus = status;
    }

    rrtest::HttpTestServer http;
    std::mutex mutex;
    std::map<std::string, int> gets;
    std::string list = "[]";
    int listStatus = 200;

private:
    const std::vector<std::uint8_t>& bodyFor(const std::string& folder) {
        // Built once and kept, so the references stay valid for the two calls that read data and
        // size. The clips differ in length too: 0.1 s against 0.2 s.
        static const auto quiet = Wav(800, 1000);
        static const auto loud = Wav(1600, 20000);
        return folder == "a" ? quiet : loud;
    }
    void Count(const std::string& path) {
        std::lock_guard lock(mutex);
        ++gets[path];
    }
};

// Base of the song tests: each test gets its own fake loader and temporary data folder, and static
// hooks are put back afterwards.
class SongsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears what an earlier test left in the player loop before the new loader goes in.
        engine::Player::Reset();
        packaged = std::make_shared<FakePackaged>();
        game::PackagedAssets::SetCurrent(packaged);
        // Starts without a source of finish times; a test that walks the songs has to set one.
        game::NextSongSelector::FinishTimeOf = nullptr;
    }
    void TearDown() override {
        // Runs while the fake is still the current loader. The fixture also keeps its own pointer
        // to it, so release callbacks that refer to the fake stay valid during the reset.
        engine::Player::Reset();
        game::PackagedAssets::SetCurrent(nullptr);
        // The hook is static, so the save-backed default is restored for tests outside this
        // fixture.
        game::NextSongSelector::FinishTimeOf = game::NextSongSelector::SavedFinishTime;
    }
    rrtest::TempDataDir data;
    std::shared_ptr<FakePackaged> packaged;
};

} // namespace songtest
