// Compatibility with the real format: the BinaryFormatter of Mono reads what our writer writes,
// writes what our reader reads, and writes the same bytes for the same graph.
#include "tests/engine/serialization/SaveSample.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

using namespace engine::nrbf;
using rrtest::SampleSave;

// A status of -1 is also what remains when the pipe could not be opened. Otherwise it is the raw
// value from pclose, not a plain exit code, so compare it with 0 only.
struct RunResult {
    int status = -1;
    std::string out;
};

RunResult RunCommand(const std::string& command) {
    RunResult r;
    // The redirection comes last, so error text lands in the same output. For HasTool it follows
    // ">/dev/null", which silences both streams.
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) r.out.append(buf.data(), n);
    // The loop above has drained the pipe by now; closing earlier could cut off a command that is
    // still printing.
    r.status = pclose(pipe);
    return r;
}

bool HasTool(const char* name) {
    // "command -v" is a shell builtin; it works here because popen hands the string to a shell.
    return RunCommand(std::string("command -v ") + name + " >/dev/null").status == 0;
}

std::vector<uint8_t> ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    // A file that cannot be opened gives an empty vector, not an error.
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteFile(const std::filesystem::path& p, const std::vector<uint8_t>& bytes) {
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // a peer process is started on it.
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                             static_cast<std::streamsize>(bytes.size()));
}

// The peer's print-out of a save.
std::string Print(const SampleSave& s) {
    std::ostringstream o;
    o << "Coin=" << s.coin << "\nDriveMotoId=" << s.driveMotoId << "\nExp=" << s.exp
      << "\nLastLoginDayStamp=" << s.lastLogin << "\n";
    // The ratio is printed as the integer with the same bits, so two float formatters cannot
    // disagree: 1.0f becomes 1065353216. Booleans come out as 0 or 1.
    for (const auto& m : s.music)
        o << "Music " << m.id << " " << m.id << " " << m.unlock << " " << m.score << " " << m.like << " "
          << std::bit_cast<int32_t>(m.ratio) << " " << m.finish << "\n";
    for (const auto& [id, u] : s.moto) o << "Moto " << id << " " << id << " " << u << "\n";
    for (const auto& [id, r] : s.award) o << "Award " << id << " " << id << " " << r << "\n";
    return o.str();
}

// Reads a save graph back by member names, as the game does.
SampleSave Decode(const Graph& g) {
    SampleSave s;
    // A std::get with the wrong type throws, so a member stored as another integer width fails the
    // test instead of being converted.
    const ClassObject& root = *std::get<ClassObject*>(g.root);
    EXPECT_EQ(root.typeName, "SaveDataV10");
    EXPECT_EQ(root.libraryName, rrtest::kSaveLibrary);
    s.coin = std::get<int32_t>(root.Get("Coin"));
    s.driveMotoId = std::get<int32_t>(root.Get("DriveMotoId"));
    s.exp = std::get<int32_t>(root.Get("Exp"));
    s.lastLogin = std::get<int64_t>(root.Get("LastLoginDayStamp"));
    for (const auto& [k, v] : DictionaryEntries(*std::get<ClassObject*>(root.Get("MusicData")))) {
        const ClassObject& m = *std::get<ClassObject*>(v);
        EXPECT_EQ(*StringOf(k), *StringOf(m.Get("MusicId")));
        s.music.push_back({*StringOf(m.Get("MusicId")), std::get<bool>(m.Get("IsUnlock")),
                           std::get<int32_t>(m.Get("Score")), std::get<bool>(m.Get("IsLike")),
                           std::get<float>(m.Get("TpRatio")), std::get<int32_t>(m.Get("FinishTime"))});
    }
    // Here the map key alone supplies the id; only the music entries compare the key with the id
    // inside the value.
    for (const auto& [k, v] : DictionaryEntries(*std::get<ClassObject*>(root.Get("MotoData"))))
        s.moto.push_back({std::get<int32_t>(k), std::get<bool>(std::get<ClassObject*>(v)->Get("IsUnlock"))});
    for (const auto& [k, v] : DictionaryEntries(*std::get<ClassObject*>(root.Get("AwardData"))))
        s.award.push_back({std::get<int32_t>(k), std::get<bool>(std::get<ClassObject*>(v)->Get("IsReceive"))});
    return s;
}

// The record of generic lists, maps and other primitives the peer writes with "extras".
std::vector<uint8_t> WriteExtras() {
    // The result is compared with the peer's file byte for byte, so the order of the Add calls and
    // each declared type are part of the expectation.
    Graph g;
    const std::string lib = rrtest::kSaveLibrary;
    const TypeRef moto{"MotoData", lib};
    ClassObject& a = g.NewClass("MotoData", lib);
    a.Add("MotoId", int32_t{1}).Add("IsUnlock", true);
    ClassObject& b = g.NewClass("MotoData", lib);
    b.Add("MotoId", int32_t{2}).Add("IsUnlock", false);
    ClassObject& e = g.NewClass("Extras", lib);
    std::vector<Value> ints;
    // Gives 7, 14, 21, 28, 35. Five items also leave spare room in the list, whose capacity grows
    // 4, 8, 16.
    for (int32_t i = 1; i <= 5; ++i) ints.emplace_back(i * 7);
    e.Add("Ints", &MakeList(g, TypeRef::Of(PrimitiveType::Int32), ints));
    e.Add("Motos", &MakeList(g, moto, {&a, &b}));
    // In .NET, lists created without a capacity share one static empty array per element type; it
    // takes two empty lists for that sharing to show in the bytes.
    e.Add("Empty1", &MakeList(g, TypeRef::String(), {}));
    e.Add("Empty2", &MakeList(g, TypeRef::String(), {}));
    e.Add("Bytes", &MakeDictionary(g, TypeRef::Of(PrimitiveType::Byte), TypeRef::Of(PrimitiveType::Int32),
                                   {{uint8_t{7}, int32_t{-1}}}));
    e.Add("EmptyMap", &MakeDictionary(g, TypeRef::Of(PrimitiveType::Int32), moto, {}));
    e.Add("Money", Decimal{"1234.5600"});
    e.Add("When", DateTime::From(621355968000000000LL + 1718008200LL * 10000000LL, 1));
    // Ticks are 100 ns long, so 90 minutes are 90 * 60 * 10000000 = 54000000000 ticks.
    e.Add("Span", TimeSpan{90LL * 60 * 10000000});
    e.Add("Letter", Char{U'\u00e9'});
    // The member is declared as Object, so the stream has to carry the integer's own type next to
    // the value.
    e.Add("Boxed", int32_t{42}, TypeSpec::Object());
    e.Add("Nothing", Null{}, TypeSpec::String());
    e.Add("Doubles", &g.NewArray(TypeSpec::Primitive(PrimitiveType::Double), {1.5, -2.25}));
    // Two adjacent nulls test run compression, and a, already in Motos, must appear as the same
    // object again.
    e.Add("Mixed", &g.NewArray(TypeSpec::Object(), {int64_t{5}, std::string("x"), Null{}, Null{}, &a}));
    g.root = &e;
    return Write(g);
}

// Compiles the peer once for the whole suite and shares the result through static members. A null
// dir_ means the tools were not found; a false compiled_ with a directory present means the
// compiler ran and failed.
class MonoInterop : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!HasTool("mcs") || !HasTool("mono")) return;
        dir_ = new rrtest::TempDir();
        // The executable's name is the library name the game's classes live in.
        std::string source = std::string(RR_SOURCE_DIR) + "/tests/engine/serialization/fixtures/SavePeer.cs";
        auto r = RunCommand("mcs -nologo -out:" + (dir_->path() / "RhythmRider.exe").string() + " " + source);
        compiled_ = r.status == 0;
        compileOutput_ = r.out;
    }
    static void TearDownTestSuite() {
        delete dir_;
        dir_ = nullptr;
    }

    // A fatal failure or skip here keeps the test body from running, so the bodies and Peer and
    // File can use dir_ without a null check.
    void SetUp() override {
        if (!dir_) {
            // The null test must come first, because a std::string cannot be built from a null
            // pointer.
            if (std::getenv("CI") && std::string(std::getenv("CI")) == "true")
                FAIL() << "mcs and mono are needed for the format compatibility test (scripts/install-deps.sh)";
            GTEST_SKIP() << "mcs or mono missing";
        }
        ASSERT_TRUE(compiled_) << compileOutput_;
    }

    static RunResult Peer(const std::string& args) {
        return RunCommand("mono " + (dir_->path() / "RhythmRider.exe").string() + " " + args);
    }
    static std::filesystem::path File(const char* name) { return dir_->path() / name; }

    static rrtest::TempDir* dir_;
    static bool compiled_;
    static std::string compileOutput_;
};

rrtest::TempDir* MonoInterop::dir_ = nullptr;
bool MonoInterop::compiled_ = false;
std::string MonoInterop::compileOutput_;

TEST_F(MonoInterop, BinaryFormatterReadsOurSave) {
    SampleSave s = rrtest::PeerSample();
    // The changes below push fields to their limits: the largest int32, zero and negative numbers.
    s.coin = 2147483647;
    s.exp = 0;
    s.lastLogin = -86400;
    s.music.push_back({"", false, -5, true, 1.0f, 2147483647});
    s.music.push_back({"last \"one\"", true, 0, false, 0.0f, 0});
    s.award.clear(); // an empty map has no KeyValuePairs member
    // Adds 35 entries, so the map's table has to grow several times; every third id is unlocked.
    for (int id = 6; id <= 40; ++id) s.moto.push_back({id, id % 3 == 0});
    auto bytes = Write(rrtest::BuildSaveGraph(s));
    // The stream must be shorter than 8192 bytes, as resize would cut off a longer one.
    bytes.resize(8192, 0); // the game writes its whole memory buffer, zero tail included
    WriteFile(File("ours.dat"), bytes);
    auto r = Peer("read " + File("ours.dat").string());
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, Print(s));
}

TEST_F(MonoInterop, OurReaderLoadsBinaryFormatterSave) {
    auto r = Peer("write " + File("theirs.dat").string());
    ASSERT_EQ(r.status, 0) << r.out;
    // Ties the peer's own sample to PeerSample first, so a later mismatch points at the reader.
    EXPECT_EQ(r.out, Print(rrtest::PeerSample()));
    auto bytes = ReadFile(File("theirs.dat"));
    // The temporary graph lives until this statement ends, long enough for Decode to follow its
    // object pointers.
    SampleSave read = Decode(Read(bytes));
    EXPECT_EQ(Print(read), Print(rrtest::PeerSample()));
}

TEST_F(MonoInterop, WriterMatchesBinaryFormatterByteForByte) {
    ASSERT_EQ(Peer("write " + File("save.dat").string()).status, 0);
    auto theirs = ReadFile(File("save.dat"));
    auto ours = Write(rrtest::BuildSaveGraph(rrtest::PeerSample()));
    // Guards the iterator arithmetic below, which would run past the end if our stream were the
    // longer one.
    ASSERT_LE(ours.size(), theirs.size());
    EXPECT_EQ(ours, std::vector<uint8_t>(theirs.begin(), theirs.begin() + static_cast<long>(ours.size())));
    for (size_t i = ours.size(); i < theirs.size(); ++i) ASSERT_EQ(theirs[i], 0) << "at " << i;
    EXPECT_EQ(Write(Read(theirs)), ours); // what was read is written back unchanged

    ASSERT_EQ(Peer("extras " + File("extras.dat").string()).status, 0);
    auto extras = ReadFile(File("extras.dat"));
    // Unlike the save, this file is compared whole, so it may have no zero tail.
    EXPECT_EQ(WriteExtras(), extras);
    EXPECT_EQ(Write(Read(extras)), extras);
}

} // namespace
