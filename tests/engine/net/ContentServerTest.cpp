/*
 * Runs a real ContentServer on a loopback port and queries it with an HTTP client. The fixture
 * builds a small content folder in a temporary directory, with a file beside it that must not be
 * reachable, then starts the server and connects the client. The tests cover served files, the
 * rewritten song list, refused paths, and starting and stopping.
 */
#include "engine/net/ContentServer.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>

using namespace engine;

namespace {

// Parent folders are created first, since ofstream does not make them. The temporary stream is
// closed at the end of the statement, so the file is complete on return.
void Write(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// Members are destroyed in reverse order: the client goes first, then the server, and the folder
// it serves last.
struct ContentServerFixture : ::testing::Test {
    rrtest::TempDir dir;
    std::filesystem::path root = dir.path() / "content";
    std::unique_ptr<ContentServer> server;
    std::unique_ptr<httplib::Client> client;

    void SetUp() override {
        Write(root / "songs.json", R"([{"musicFile":"{{CONTENT_BASE_URL}}/audio/a.ogg"}])");
        Write(root / "audio" / "a.ogg", "OggS");
        Write(root / "covers" / "a.png", "png");
        Write(root / "levels" / "a.json", "{}");
        // Lies next to root, not in it. Its content is the word the refusal test searches for in
        // each answer.
        Write(dir.path() / "secret.txt", "secret");
        std::filesystem::create_symlink(dir.path() / "secret.txt", root / "link.txt");
        server = std::make_unique<ContentServer>(root);
        // Port 0 asks for any free port, so parallel runs do not collide. The chosen one is
        // returned.
        const int port = server->Start(0);
        ASSERT_GT(port, 0);
        client = std::make_unique<httplib::Client>("127.0.0.1", port);
    }
};

} // namespace

TEST_F(ContentServerFixture, ServesFilesWithTheirContentTypes) {
    struct Case { const char* path; const char* type; const char* body; };
    // The last two paths check normalization: "." and doubled slashes are dropped, and %61 is
    // decoded to "a".
    const Case cases[] = {
        {"/audio/a.ogg", "audio/ogg", "OggS"},
        {"/covers/a.png", "image/png", "png"},
        {"/levels/a.json", "application/json", "{}"},
        {"/./audio//a.ogg", "audio/ogg", "OggS"},
        {"/audio/%61.ogg", "audio/ogg", "OggS"},
    };
    for (const auto& c : cases) {
        auto res = client->Get(c.path);
        ASSERT_TRUE(res) << c.path;
        EXPECT_EQ(res->status, 200) << c.path;
        EXPECT_EQ(res->get_header_value("Content-Type"), c.type) << c.path;
        EXPECT_EQ(res->body, c.body) << c.path;
    }
    EXPECT_EQ(server->BaseUrl(), "http://127.0.0.1:" + std::to_string(server->port()));
    EXPECT_EQ(ContentServer::ContentTypeFor("x.MP3"), "audio/mpeg");
}

TEST_F(ContentServerFixture, TheSongListNamesTheServerItCameFrom) {
    auto res = client->Get("/songs.json");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->body, R"([{"musicFile":")" + server->BaseUrl() + R"(/audio/a.ogg"}])");
}

TEST_F(ContentServerFixture, RefusesPathsLeavingTheFolderAndAnswers404ForTheRest) {
    struct Case { const char* path; int status; };
    // %2e is a dot and %2f a slash, so the check for leaving the folder has to work on the decoded
    // path. Leaving it gives 403, and a path inside that names no file gives 404.
    const Case cases[] = {
        {"/../secret.txt", 403},
        {"/audio/../../secret.txt", 403},
        {"/%2e%2e/secret.txt", 403},
        {"/audio/..%2f..%2fsecret.txt", 403},
        {"/audio\\..\\..\\secret.txt", 403},
        {"/link.txt", 403},           // a link pointing outside
        {"/missing.json", 404},
        {"/audio", 404},              // folders are not listed
        {"/", 404},
    };
    for (const auto& c : cases) {
        auto res = client->Get(c.path);
        ASSERT_TRUE(res) << c.path;
        EXPECT_EQ(res->status, c.status) << c.path;
        EXPECT_EQ(res->body.find("secret"), std::string::npos) << c.path;
    }
}

TEST(ContentServer, StartFailsCleanlyForAMissingFolderAndStopIsRepeatable) {
    ContentServer missing("/no/such/folder");
    // Constructing with a missing folder is allowed, and the error comes from Start.
    EXPECT_THROW(missing.Start(0), std::runtime_error);
    rrtest::TempDir dir;
    ContentServer s(dir.path());
    s.Start(0);
    EXPECT_TRUE(s.running());
    s.Stop();
    s.Stop();
    EXPECT_FALSE(s.running());
}
