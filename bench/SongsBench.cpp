// The song catalogue's parse and index of a large list, and fetching and caching covers from a
// loopback server.
#include "data/tables/TableTool.h"
#include "engine/core/Application.h"
#include "engine/core/MainThread.h"
#include "engine/core/Player.h"
#include "songs/MusicCenter.h"
#include "songs/SongCaches.h"
#include "tests/data/tables/TableFixture.h"

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <filesystem>
#include <thread>

namespace {

// Loads the small test tables with two of them replaced. The addresses use the loopback host, so
// these rows point to nothing outside the machine. Both benchmarks call this first.
void Tables() {
    auto root = tabletest::SmallTables();
    tabletest::SetRows(root, "netUrls",
                       engine::json::OrderedJson::parse(R"([{"id":1,"name":"d","libUrl":"http://127.0.0.1:1/l",
                           "musicJsonFolderUrl":"http://127.0.0.1:1/levels","buildInRecommendUrl":""}])"));
    tabletest::SetRows(root, "localClip",
                       engine::json::OrderedJson::parse(R"([{"id":1,"name":"packaged.mp3","loadPath":"Assets/Music/p.mp3"}])"));
    game::TableTool::BuildFromText(tabletest::Dump(root));
}

std::string SongList(int count) {
    engine::json::OrderedJson list = engine::json::OrderedJson::array();
    for (int i = 0; i < count; ++i) {
        std::string id = "song_" + std::to_string(i);
        // Numbers are passed as text, as in orderNumber and unlockCost. With 2,000 songs, 667 are
        // of the coin type (every third, from 0) and 200 have ex_show set (indexes ending in 9).
        list.push_back({{"musicId", id}, {"orderNumber", std::to_string(i)}, {"musicName", "Song " + id},
                        {"singerName", "Band"}, {"coverFile", "https://cdn.test/covers/" + id + ".png"},
                        {"style", "pop"}, {"musicFile", "https://cdn.test/audio/" + id + ".mp3"},
                        {"unlockType", i % 3 == 0 ? "coin" : "free"}, {"unlockCost", "200"},
                        {"ex_show", i % 10 == 9 ? "1" : ""}, {"ex_listen", "15000"}, {"ex_tag1_genre", "g"},
                        {"ex_tag2_speed", "s"}, {"ex_tag3_scene", "c"}, {"ex_tag4_mood", "m"},
                        {"ex_tag5_language", "l"}, {"ex_ItemId", ""}, {"ex_copyright", ""},
                        {"json_jzcc", "levels/" + id + ".bytes.txt"}});
    }
    return list.dump();
}

void BM_CatalogueParseAndIndex2000(benchmark::State& state) {
    Tables();
    const std::string text = SongList(2000);
    // The catalogue is built and destroyed inside the loop, so the time includes freeing it.
    for (auto _ : state) {
        auto catalogue = game::SongCatalogue::Parse(text);
        benchmark::DoNotOptimize(catalogue.Index.size());
    }
}
BENCHMARK(BM_CatalogueParseAndIndex2000)->Unit(benchmark::kMillisecond);

// The buffer is 54 header bytes plus 16 x 16 x 3 = 768 pixel bytes, 822 in all. A row takes 48
// bytes, already a multiple of four, so the format needs no row padding. The 0x40 fill makes every
// pixel the same dark grey.
std::vector<std::uint8_t> Bmp() {
    // 16 x 16, 24-bit.
    std::vector<std::uint8_t> b(54 + 16 * 16 * 3, 0x40);
    // Writes the lowest byte first, as the format requires: the size 822 (0x336) becomes 36 03 00
    // 00.
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, static_cast<std::uint32_t>(b.size()));
    put32(6, 0);
    // Pixels start at byte 54, right after the 14-byte file header and the 40-byte information
    // header.
    put32(10, 54);
    put32(14, 40);
    put32(18, 16);
    put32(22, 16);
    b[26] = 1; b[27] = 0; b[28] = 24; b[29] = 0;
    // Clears the fill from the remaining header fields; left at 0x40, the compression field would
    // hold a meaningless value.
    for (std::size_t i = 30; i < 54; ++i) b[i] = 0;
    return b;
}

void BM_FetchAndCache50Covers(benchmark::State& state) {
    Tables();
    httplib::Server server;
    server.set_keep_alive_max_count(1);  // one request per connection: no thread waits on an idle one
    const auto bmp = Bmp();
    server.Get(R"(/covers/(.+))", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(bmp.begin(), bmp.end()), "image/bmp");
    });
    // Binding comes before the thread starts, so the port number is known here for the cover
    // addresses. Listening blocks, which is why it gets its own thread.
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    const auto folder = std::filesystem::temp_directory_path() / ("rr-bench-covers-" + std::to_string(::getpid()));
    engine::Application::SetPersistentDataPath(folder.string());

    std::vector<game::CoverInfo> covers;
    for (int i = 0; i < 50; ++i) {
        game::MusicInfo m;
        m.musicId = "c" + std::to_string(i);
        m.coverFile = "https://cdn.test/covers/" + m.musicId + ".bmp";
        game::CoverInfo c(m);
        // Replaces the address with the local server's, so the fetch goes there and not to the
        // host in coverFile.
        c.HttpPath = "http://127.0.0.1:" + std::to_string(port) + "/covers/" + m.musicId + ".bmp";
        covers.push_back(c);
    }
    for (auto _ : state) {
        state.PauseTiming();
        // Between rounds, with the clock stopped, the cover folder is deleted and the icons are
        // released, so a round does not start with the files of the last one.
        std::filesystem::remove_all(folder / game::CoverInfo::FOLDER_CACHE_COVER);
        game::CoverIcons::Instance()->Release();
        state.ResumeTiming();
        int arrived = 0;
        auto ok = std::make_shared<game::TextureHandler>([&](std::shared_ptr<engine::Texture2D>) { ++arrived; });
        for (const auto& c : covers) game::CoverIcons::Instance()->LoadTextureAsync(c, ok);
        // The round ends when the handler has run 50 times, once per cover built above; change the
        // two numbers together. Each turn steps the player and then yields, giving other threads a
        // chance to run.
        while (arrived < 50) {
            engine::Player::Step(0.016f);
            std::this_thread::yield();
        }
    }
    engine::Player::Reset();
    // Stopping makes the listening call return, and only then can the join finish. The join must
    // come before the function ends, since the server thread uses local variables by reference.
    server.stop();
    thread.join();
    std::filesystem::remove_all(folder);
}
// Much of the work is done off this thread, so wall-clock time is the useful measure.
BENCHMARK(BM_FetchAndCache50Covers)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
