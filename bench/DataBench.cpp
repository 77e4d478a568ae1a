/*
 * Measures how long the design tables take to build and how long the save takes to go to and from
 * its binary form. The four save benchmarks use the same record from LargeSave, so their times can
 * be compared: write and read include the file, encode and decode stay in memory. Test data is
 * prepared before each timing loop, and the two file benchmarks delete their folder afterwards.
 */
#include "data/save/DatFileTools.h"
#include "data/tables/TableTool.h"
#include "engine/core/File.h"
#include "engine/resources/Resources.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// Parsing the packaged design tables and building the reader with its links.
void BM_TableDataLoad(benchmark::State& state) {
    // The text is read once, outside the loop, so the time and the byte rate leave out the disk.
    const std::string text = engine::File::ReadAllText(engine::Resources::contentRoot() + "/GameData/Table/tableData.json");
    for (auto _ : state) game::TableTool::BuildFromText(text);
    // The total is iterations times text size, from which the library reports bytes per second.
    // Both factors are widened to the signed 64-bit type the call takes.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
    game::TableTool::ResetForTests();
}
BENCHMARK(BM_TableDataLoad)->Unit(benchmark::kMillisecond);

// A long-played save: 500 songs, 30 bikes, 100 level awards.
game::SaveDataV10 LargeSave() {
    game::SaveDataV10 s;
    s.Coin = 123456;
    s.DriveMotoId = 7;
    s.Exp = 98765;
    s.LastLoginDayStamp = 1717948800;
    for (int i = 0; i < 500; ++i) {
        game::MusicData m;
        // Starting at 100000 gives each id the same length, 11 characters, from song-100000 to
        // song-100499.
        m.MusicId = "song-" + std::to_string(100000 + i);
        m.IsUnlock = i % 3 == 0;
        m.Score = i * 37;
        m.IsLike = i % 7 == 0;
        // The ratio runs from 0.00 to 0.99 and starts again every 100 songs.
        m.TpRatio = static_cast<float>(i % 100) / 100.0f;
        m.FinishTime = i % 11;
        // The map key equals the record's own id, which is the case where Object2Bytes stores one
        // shared string for both.
        s.MusicData.Set(m.MusicId, m);
    }
    for (int32_t id = 1; id <= 30; ++id) s.MotoData.Set(id, game::MotoData{id, id % 2 == 0});
    // Awards 1 to 39 are received, 40 to 100 are not.
    for (int32_t id = 1; id <= 100; ++id) s.AwardData.Set(id, game::LvAwardData{id, id < 40});
    return s;
}

// The process id in the folder name keeps simultaneous runs apart. Callers remove the file's
// parent folder when done, so the save must stay in a folder of its own.
std::string BenchSavePath() {
    auto dir = std::filesystem::temp_directory_path() / ("rr-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return (dir / "SAVE_DATA.DAT").string();
}

// Writing the save as the game does: encode, then the atomic file write.
void BM_SaveWrite(benchmark::State& state) {
    const game::SaveDataV10 save = LargeSave();
    const std::string path = BenchSavePath();
    for (auto _ : state) game::DatFileTools::SaveToDat(path, game::DatFileTools::Object2Bytes(save));
    std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}
BENCHMARK(BM_SaveWrite)->Unit(benchmark::kMicrosecond);

// Reading it back: the whole file, the object graph, the record.
void BM_SaveRead(benchmark::State& state) {
    const std::string path = BenchSavePath();
    // The file has to exist before the loop, as ReadFormDat throws on a missing path.
    game::DatFileTools::SaveToDat(path, game::DatFileTools::Object2Bytes(LargeSave()));
    for (auto _ : state) {
        auto record = game::DatFileTools::ToSaveDataV10(
            game::DatFileTools::Bytes2Object(game::DatFileTools::ReadFormDat(path)));
        // Using a field of the result keeps the compiler from treating the decoded record as
        // unused.
        benchmark::DoNotOptimize(record.Coin);
    }
    std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}
BENCHMARK(BM_SaveRead)->Unit(benchmark::kMicrosecond);

// The same two without the file: the binary format alone.
void BM_SaveEncode(benchmark::State& state) {
    const game::SaveDataV10 save = LargeSave();
    for (auto _ : state) benchmark::DoNotOptimize(game::DatFileTools::Object2Bytes(save));
}
BENCHMARK(BM_SaveEncode)->Unit(benchmark::kMicrosecond);

void BM_SaveDecode(benchmark::State& state) {
    const auto bytes = game::DatFileTools::Object2Bytes(LargeSave());
    for (auto _ : state) {
        auto record = game::DatFileTools::ToSaveDataV10(game::DatFileTools::Bytes2Object(bytes));
        benchmark::DoNotOptimize(record.Coin);
    }
}
BENCHMARK(BM_SaveDecode)->Unit(benchmark::kMicrosecond);

} // namespace
