/*
 * Drives WebLoader against a local HTTP server and checks which callback, result code and task
 * state each kind of answer produces. The fixture registers its routes in SetUp; a test then
 * starts loads, pumps frames until the tasks or handles are done, and reads what the callbacks
 * stored in its local variables. Those variables mean nothing until the pumping has succeeded, so
 * each wait is an ASSERT that ends the test on failure. The later tests look at the handler's
 * lifetime, exceptions thrown by callbacks, and a raw request awaited after it has finished.
 */
#include "songs/WebLoader.h"
#include "tests/songs/SongsFixture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace game;

namespace {

class WebLoaderTest : public songtest::SongsTest {
protected:
    void SetUp() override {
        SongsTest::SetUp();
        auto& s = server.server();
        s.Get("/text", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
        s.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        s.Get("/broken", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
        // The response is held until a test calls server.Release(), so the test decides when the
        // answer arrives instead of relying on a delay.
        s.Get("/slow", [this](const httplib::Request&, httplib::Response& res) { server.Hold(res); });
        // The response promises 1000 bytes, but the provider writes 100 at offset 0 and returns
        // false when called again at offset 100. The client therefore sees a good status followed
        // by a body cut short.
        s.Get("/truncated", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(1000, "application/octet-stream", [](size_t offset, size_t, httplib::DataSink& sink) {
                if (offset > 0) return false;
                std::string part(100, 'a');
                sink.write(part.data(), part.size());
                return true;
            });
        });
        s.Get("/cover.bmp", [](const httplib::Request&, httplib::Response& res) {
            auto b = songtest::Bmp(200);
            // The iterator-range constructor keeps zero bytes, which a C-string conversion would
            // cut the image at.
            res.set_content(std::string(b.begin(), b.end()), "image/bmp");
        });
        s.Get("/clip.wav", [](const httplib::Request&, httplib::Response& res) {
            auto b = songtest::Wav(800);
            res.set_content(std::string(b.begin(), b.end()), "audio/wav");
        });
    }
    static std::string RefusedUrl() {
        // A port bound without listening refuses connections.
        static int sock = [] {
            // The initialiser runs once per process and the socket stays open, so the port remains
            // taken and no other program can start listening on it during the tests.
            int fd = socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in addr{};
            addr.sin_family = AF_INET;
            // sin_port stays zero from the value initialisation, which lets the system pick a free
            // port; getsockname below reads back which one it chose.
            addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
            return fd;
        }();
        sockaddr_in addr{};
        socklen_t len = sizeof addr;
        getsockname(sock, reinterpret_cast<sockaddr*>(&addr), &len);
        return "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/x";
    }
    rrtest::HttpTestServer server;
};

// What one case's callbacks recorded: the calls in order, and the body text when the load
// succeeded.
struct Outcome {
    std::vector<std::string> calls;
    std::string text;
};

TEST_F(WebLoaderTest, ResultCodesReachExactlyOneCallback) {
    // HTTP error statuses (404 and 500) give code 3. A refused connection, a body cut short and
    // the file and ftp addresses give code 2.
    struct Case { std::string url; std::string call; } cases[] = {
        {server.Url("/text"), "success"},      {server.Url("/missing"), "fail:3"},
        {server.Url("/broken"), "fail:3"},     {RefusedUrl(), "fail:2"},
        {server.Url("/truncated"), "fail:2"},  {"file:///etc/hostname", "fail:2"},
        {"ftp://127.0.0.1/x", "fail:2"},
    };
    std::vector<engine::Task<>> tasks;
    // Sized in full before any load starts, because the callbacks keep pointers to its elements
    // and growing the vector would leave those pointers dangling.
    std::vector<Outcome> outcomes(std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        Outcome* o = &outcomes[i];
        tasks.push_back(WebLoader::LoadAsync(
            cases[i].url,
            [o](engine::DownloadHandler& h) {
                o->calls.push_back("success");
                o->text = h.text();
            },
            [o](int code) { o->calls.push_back("fail:" + std::to_string(code)); }));
    }
    ASSERT_TRUE(songtest::PumpUntil([&] {
        return std::all_of(tasks.begin(), tasks.end(), [](auto& t) { return t.IsCompleted(); });
    }));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].url);
        // A failed download still completes its task successfully: the failure goes to the
        // callback as a code and not to the task as an exception.
        EXPECT_TRUE(tasks[i].IsCompletedSuccessfully());
        // Comparing the whole list checks the count as well as the kind. For "/missing" it must be
        // exactly {"fail:3"}, so a repeated call or an extra "success" breaks equality.
        EXPECT_EQ(outcomes[i].calls, std::vector<std::string>{cases[i].call});
    }
    EXPECT_EQ(outcomes[0].text, "hello");
}

TEST_F(WebLoaderTest, TexturesAndClipsDecodeOrFailWithDataProcessing) {
    std::shared_ptr<engine::Texture2D> texture;
    std::shared_ptr<engine::AudioClip> clip;
    std::vector<int> fails;
    auto t1 = WebLoader::LoadAsyncTexture(server.Url("/cover.bmp"), [&](engine::DownloadHandlerTexture& h) { texture = h.texture(); },
                                          [&](int c) { fails.push_back(c); });
    auto t2 = WebLoader::LoadAsyncAudioClip(server.Url("/clip.wav"), engine::AudioType::MPEG,
                                            [&](engine::DownloadHandlerAudioClip& h) { clip = h.audioClip(); },
                                            [&](int c) { fails.push_back(c); });
    // "/text" downloads without error but "hello" is neither an image nor a sound, so this load
    // and the next fail at decoding. Their success callbacks are null, as only the code matters.
    auto t3 = WebLoader::LoadAsyncTexture(server.Url("/text"), nullptr, [&](int c) { fails.push_back(c); });
    auto t4 = WebLoader::LoadAsyncAudioClip(server.Url("/text"), engine::AudioType::MPEG, nullptr,
                                            [&](int c) { fails.push_back(c); });
    ASSERT_TRUE(songtest::PumpUntil([&] { return t1.IsCompleted() && t2.IsCompleted() && t3.IsCompleted() && t4.IsCompleted(); }));
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 2);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples(), 800);
    // One 4 comes from each undecodable load; the two good loads must add nothing. As both values
    // are equal, the order in which the loads finish doesn't matter.
    EXPECT_EQ(fails, (std::vector<int>{4, 4}));
}

TEST_F(WebLoaderTest, TheHandlerIsDisposedAfterTheCallbackAndACallbackErrorEndsTheTask) {
    auto keep = WebLoader::LoadAsync(server.Url("/text"), [&](engine::DownloadHandler& h) { EXPECT_EQ(h.text(), "hello"); },
                                     nullptr);
    bool failCalled = false;
    // An exception from the success callback is stored in the task and isn't turned into a call of
    // the fail callback.
    auto throwing = WebLoader::LoadAsync(server.Url("/text"), [](engine::DownloadHandler&) { throw std::runtime_error("bad list"); },
                                         [&](int) { failCalled = true; });
    ASSERT_TRUE(songtest::PumpUntil([&] { return keep.IsCompleted() && throwing.IsCompleted(); }));
    EXPECT_TRUE(keep.IsCompletedSuccessfully());
    ASSERT_TRUE(throwing.IsFaulted());
    EXPECT_FALSE(failCalled);
    try {
        // Result() rethrows the stored exception, so the next line is reached only if the error
        // was lost.
        throwing.Result();
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "bad list");
    }
    // An empty address fails while the request is made, before any callback.
    bool called = false;
    auto empty = WebLoader::LoadAsync("", [&](engine::DownloadHandler&) { called = true; }, [&](int) { called = true; });
    // Checked without pumping a frame: the task must already be faulted when LoadAsync returns.
    EXPECT_TRUE(empty.IsFaulted());
    EXPECT_FALSE(called);
}

TEST_F(WebLoaderTest, DisposedHandlerRefusesUse) {
    // Kept only to compare addresses, which shows that the callback received the same handler the
    // handle later returns.
    engine::DownloadHandler* seen = nullptr;
    auto handle = WebLoader::CreateAsyncLoader(server.Url("/text"), [&](engine::DownloadHandler& h) { seen = &h; }, nullptr);
    EXPECT_TRUE(handle.IsValid());
    // No frame has run since the request was created, so the result is still undecided.
    EXPECT_EQ(handle.ResultState(), ResultState::None);
    ASSERT_TRUE(songtest::PumpUntil([&] { return handle.IsDone(); }));
    EXPECT_EQ(handle.ResultState(), ResultState::Success);
    EXPECT_EQ(handle.RequestResultState(), WebResultCode::Success);
    ASSERT_TRUE(handle.Result());
    EXPECT_EQ(seen, handle.Result().get());
    EXPECT_THROW((void)handle.Result()->text(), std::logic_error);  // disposed once the callback returned
    handle.Release();
    EXPECT_FALSE(handle.IsValid());
    EXPECT_FALSE(handle.Result());

    auto failing = WebLoader::CreateAsyncLoader(server.Url("/missing"), nullptr, nullptr);
    int failCode = 0;
    // The listener is added after creation but before the first pumped frame, so it is in place
    // when the failure is reported.
    failing.AddFailListener([&](int c) { failCode = c; });
    ASSERT_TRUE(songtest::PumpUntil([&] { return failing.IsDone(); }));
    EXPECT_EQ(failing.ResultState(), ResultState::Fail);
    EXPECT_EQ(failCode, 3);
}

TEST_F(WebLoaderTest, ASlowAnswerArrivesAndAnAwaiterOfADoneRequestResumesAtOnce) {
    bool done = false;
    auto slow = WebLoader::LoadAsync(server.Url("/slow"), [&](engine::DownloadHandler& h) { done = h.text() == "late"; }, nullptr);
    // Frames alone must not finish the load while the server holds the answer. Release() has to
    // come before the next wait, or that wait couldn't succeed.
    songtest::Frames(20);
    EXPECT_FALSE(slow.IsCompleted());
    server.Release();
    ASSERT_TRUE(songtest::PumpUntil([&] { return slow.IsCompleted(); }));
    EXPECT_TRUE(done);

    auto request = engine::WebRequest::Get(server.Url("/text"));
    request->SendWebRequest();
    ASSERT_TRUE(songtest::PumpUntil([&] { return request->isDone(); }));
    // The request has already finished here, so the awaiter must be complete at once, with no
    // further frame, and must yield the same request object.
    auto awaiter = WebRequestExtension::GetAwaiter(request);
    EXPECT_TRUE(awaiter.IsCompletedSuccessfully());
    EXPECT_EQ(awaiter.Result(), request);
}

} // namespace
