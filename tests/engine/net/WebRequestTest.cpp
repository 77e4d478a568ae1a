/*
 * Runs WebRequest against a local HTTP server and checks how each request ends: result code,
 * response status, error text and what the download handler holds. The fixture registers the
 * routes in SetUp; the tests create requests with Get, attach handlers and callbacks before or
 * after sending, and then call Finish to wait for completion on the main thread. Several tests
 * send all their requests before waiting for the first, so the transfers overlap. Handlers have to
 * be set before the send, while a callback added after completion still runs, at the next
 * MainThread::Drain.
 */
#include "engine/net/WebRequest.h"
#include "tests/engine/audio/AudioFixtures.h"
#include "tests/engine/net/HttpTestServer.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

using namespace engine;
using rrtest::Finish;

namespace {

// The rows have different colours so that a decoder that flips the picture is noticed. Rows
// between the first and last come out black, and with h == 1 the single row is both red and blue.
std::string MakePng(int w, int h) {
    std::vector<unsigned char> px(static_cast<std::size_t>(w * h * 4));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Pixels are stored row by row, four bytes each: in a 3 wide picture, pixel (2, 1)
            // starts at byte (1 * 3 + 2) * 4 = 20.
            auto* p = &px[static_cast<std::size_t>((y * w + x) * 4)];
            p[0] = static_cast<unsigned char>(y == 0 ? 255 : 0);  // top row red
            p[1] = 0;
            p[2] = static_cast<unsigned char>(y == h - 1 ? 255 : 0);  // bottom row blue
            p[3] = 255;
        }
    std::string out;
    // stb takes a plain C function pointer, so the lambda cannot capture and the output string
    // travels through ctx. Appending keeps the result right however many pieces the encoder
    // delivers. The last argument, w * 4, is the length of a row in bytes without padding.
    stbi_write_png_to_func([](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size); },
                           &out, w, h, 4, px.data(), w * 4);
    return out;
}

// The audio routes capture this and read wav and ogg when a request arrives, so both strings must
// be filled before a test sends anything.
struct WebRequestFixture : ::testing::Test {
    rrtest::TempDir dir;
    rrtest::HttpTestServer http;
    std::string wav;
    std::string ogg;

    void SetUp() override {
        // A quarter of a second in both files, but one channel here and two in the next, so the
        // channel count tells the decoded clips apart.
        auto w = rrtest::EncodeSine(dir.path(), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 1, 0.25, 440);
        auto o = rrtest::EncodeSine(dir.path(), SF_FORMAT_OGG | SF_FORMAT_VORBIS, 22050, 2, 0.25, 440);
        wav.assign(w.begin(), w.end());
        ogg.assign(o.begin(), o.end());
        auto& s = http.server();
        s.Get("/text", [](const httplib::Request&, httplib::Response& res) { res.set_content("héllo", "text/plain"); });
        // The explicit length of 4 is needed because the data starts with a zero byte; built from
        // a plain C string, the body would be empty.
        s.Get("/bytes", [](const httplib::Request&, httplib::Response& res) { res.set_content(std::string("\0\1\2\xff", 4), "application/octet-stream"); });
        s.Get("/cover.png", [](const httplib::Request&, httplib::Response& res) { res.set_content(MakePng(3, 2), "image/png"); });
        s.Get("/song.wav", [this](const httplib::Request&, httplib::Response& res) { res.set_content(wav, "audio/wav"); });
        s.Get("/song.ogg", [this](const httplib::Request&, httplib::Response& res) { res.set_content(ogg, "audio/ogg"); });
        s.Get("/error", [](const httplib::Request&, httplib::Response& res) { res.status = 500; res.set_content("boom", "text/plain"); });
        s.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/text"); });
        s.Get("/to-file", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/hostname"); });
        // The offset counts the bytes already written. Each call waits 40 ms and sends one byte,
        // so the sixth call sees offset 5 and ends the body: "xxxxx" after about 200 ms.
        s.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
                if (offset >= 5) { sink.done(); return true; }
                std::this_thread::sleep_for(std::chrono::milliseconds(40));
                sink.write("x", 1);
                return true;
            });
        });
        s.Get("/truncated", [](const httplib::Request&, httplib::Response& res) {
            // The header announces 1000 bytes but only 100 are sent, so the client has already
            // received status 200 when the transfer breaks.
            res.set_content_provider(1000, "application/octet-stream", [](size_t offset, size_t, httplib::DataSink& sink) {
                if (offset > 0) return false;  // drop the connection after the first part
                std::string part(100, 'a');
                sink.write(part.data(), part.size());
                return true;
            });
        });
        // Keeps the answer back, which gives the timeout and abort tests a request that is still
        // in flight.
        s.Get("/hold", [this](const httplib::Request&, httplib::Response& res) { http.Hold(res); });
    }
};

} // namespace

TEST_F(WebRequestFixture, SuccessfulAnswersReachEveryKindOfHandler) {
    auto text = WebRequest::Get(http.Url("/text"));
    auto bytes = WebRequest::Get(http.Url("/bytes"));
    auto moved = WebRequest::Get(http.Url("/moved"));
    auto tex = WebRequest::Get(http.Url("/cover.png"));
    auto texHandler = std::make_shared<DownloadHandlerTexture>(true);
    tex->SetDownloadHandler(texHandler);
    auto wavReq = WebRequest::Get(http.Url("/song.wav"));
    // The declared type is MPEG although the data is WAV here and Ogg below, so a successful
    // decode shows that the content decides and not the declared type. The address passed in also
    // supplies the clip name: "/song.wav" becomes "song".
    auto wavHandler = std::make_shared<DownloadHandlerAudioClip>(wavReq->url(), AudioType::MPEG);
    wavReq->SetDownloadHandler(wavHandler);
    auto oggReq = WebRequest::Get(http.Url("/song.ogg"));
    auto oggHandler = std::make_shared<DownloadHandlerAudioClip>(oggReq->url(), AudioType::MPEG);
    oggReq->SetDownloadHandler(oggHandler);
    int completions = 0;
    for (auto& r : {text, bytes, moved, tex, wavReq, oggReq}) {
        EXPECT_EQ(r->result(), WebRequestResult::InProgress);
        // The callback runs later, from Finish, when the loop variable is gone, so r is captured
        // by value. The counter can be captured by reference because the test waits for all six
        // requests before it returns.
        r->OnCompleted([&completions, r] {
            EXPECT_TRUE(MainThread::IsMainThread());
            EXPECT_TRUE(r->isDone());
            ++completions;
        });
        r->SendWebRequest();
    }
    for (auto& r : {text, bytes, moved, tex, wavReq, oggReq}) {
        ASSERT_TRUE(Finish(r)) << r->url();
        EXPECT_EQ(r->result(), WebRequestResult::Success) << r->url() << " " << r->error();
        // For /moved this is the status of the page the redirect leads to, not the redirect's own
        // 302.
        EXPECT_EQ(r->responseCode(), 200);
    }
    EXPECT_EQ(completions, 6);
    EXPECT_EQ(text->downloadHandler()->text(), "héllo");
    EXPECT_EQ(moved->downloadHandler()->text(), "héllo");
    EXPECT_EQ(bytes->downloadHandler()->data(), (std::vector<std::uint8_t>{0, 1, 2, 255}));
    auto t = texHandler->texture();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width(), 3);
    EXPECT_EQ(t->height(), 2);
    EXPECT_TRUE(t->isReadable);
    // GetPixel counts y upwards from the bottom, so in this picture of height 2 the top row is y =
    // 1.
    EXPECT_EQ(t->GetPixel(0, 1), Color(1, 0, 0, 1));  // the top row of the file is the top row
    EXPECT_EQ(t->GetPixel(0, 0), Color(0, 0, 1, 1));
    ASSERT_TRUE(wavHandler->audioClip());
    EXPECT_EQ(wavHandler->audioClip()->name(), "song");
    EXPECT_EQ(wavHandler->audioClip()->channels(), 1);
    // 0.25 s at 22050 Hz is 5512.5, of which 5512 whole samples remain.
    EXPECT_EQ(wavHandler->audioClip()->samples(), 5512);
    ASSERT_TRUE(oggHandler->audioClip());
    EXPECT_EQ(oggHandler->audioClip()->channels(), 2);
    EXPECT_EQ(oggHandler->audioClip()->frequency(), 22050);
}

// Sends one request per way of failing and compares it with a table of expected outcomes. Failures
// fall into three groups: an error status from the server, a transfer that could not be made or
// completed, and a complete answer that the handler cannot decode.
TEST_F(WebRequestFixture, FailuresGiveTheirResultCodes) {
    // A port bound without listening: connections to it are refused.
    const int sock = socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, so bind chooses a free one; getsockname then writes the chosen port
    // back into addr.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    socklen_t len = sizeof addr;
    getsockname(sock, reinterpret_cast<sockaddr*>(&addr), &len);
    const int closedPort = ntohs(addr.sin_port);
    // Holds the socket open until the test returns, also through a failed ASSERT below. While it
    // is bound, no other program can start listening on the port and turn the refused connection
    // into an accepted one.
    struct Closer { int fd; ~Closer() { close(fd); } } closer{sock};
    struct Case {
        std::string url;
        std::shared_ptr<DownloadHandler> handler;
        WebRequestResult result;
        // The last status received: 0 when the connection was refused, 200 for the truncated body
        // because its headers had arrived, and 302 for the redirect to a file address, which is
        // not followed.
        long code;
        std::string error;
    };
    std::vector<Case> cases = {
        {http.Url("/missing"), nullptr, WebRequestResult::ProtocolError, 404, "HTTP/1.1 404 Not Found"},
        {http.Url("/error"), nullptr, WebRequestResult::ProtocolError, 500, "HTTP/1.1 500 Internal Server Error"},
        {"http://127.0.0.1:" + std::to_string(closedPort) + "/x", nullptr, WebRequestResult::ConnectionError, 0, ""},
        {http.Url("/truncated"), nullptr, WebRequestResult::ConnectionError, 200, ""},
        {http.Url("/to-file"), nullptr, WebRequestResult::ConnectionError, 302, ""},
        {http.Url("/text"), std::make_shared<DownloadHandlerTexture>(), WebRequestResult::DataProcessingError, 200, "Failed to decode texture"},
        {http.Url("/text"), std::make_shared<DownloadHandlerAudioClip>("x", AudioType::MPEG), WebRequestResult::DataProcessingError, 200, "Failed to decode audio"},
    };
    std::vector<std::shared_ptr<WebRequest>> reqs;
    for (auto& c : cases) {
        auto r = WebRequest::Get(c.url);
        // Without a handler of its own a request still has one to read from, as the "boom" check
        // at the end shows.
        if (c.handler) r->SetDownloadHandler(c.handler);
        r->SendWebRequest();
        reqs.push_back(r);
    }
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].url);
        ASSERT_TRUE(Finish(reqs[i]));
        EXPECT_EQ(reqs[i]->result(), cases[i].result) << reqs[i]->error();
        EXPECT_EQ(reqs[i]->responseCode(), cases[i].code);
        EXPECT_FALSE(reqs[i]->error().empty());
        // The text is compared only for cases that name one; the others just need some error
        // message, since the wording for a broken connection is left open.
        if (!cases[i].error.empty()) {
            EXPECT_NE(reqs[i]->error().find(cases[i].error), std::string::npos) << reqs[i]->error();
        }
    }
    // The body of an error answer stays readable.
    EXPECT_EQ(reqs[1]->downloadHandler()->text(), "boom");
}

TEST_F(WebRequestFixture, OnlyHttpAddressesAreFetched) {
    for (const char* url : {"file:///etc/hostname", "/etc/hostname", "ftp://127.0.0.1/x", "httpx://a", "http:/"}) {
        auto r = WebRequest::Get(url);
        r->SendWebRequest();
        EXPECT_TRUE(r->isDone()) << url;  // at once, without a transfer
        EXPECT_EQ(r->result(), WebRequestResult::ConnectionError) << url;
        EXPECT_NE(r->error().find("only http and https"), std::string::npos) << url;
    }
    // The scheme is compared without regard to case.
    EXPECT_TRUE(IsHttpUrl("HTTPS://example.org/a"));
    EXPECT_THROW(WebRequest::Get(""), std::invalid_argument);
    auto r = WebRequest::Get("ftp://x");
    r->SendWebRequest();
    // A request can be sent once, even when the first send failed immediately.
    EXPECT_THROW(r->SendWebRequest(), std::logic_error);
    bool called = false;
    r->OnCompleted([&] { called = true; });  // added after completion: runs at the next drain
    EXPECT_FALSE(called);
    MainThread::Drain();
    EXPECT_TRUE(called);
}

// Both requests run at the same time, so the wait for the held one must not disturb the slow one,
// which keeps receiving data for about 200 ms.
TEST_F(WebRequestFixture, ASlowAnswerCompletesAndATimeOutIsAConnectionError) {
    auto slow = WebRequest::Get(http.Url("/slow"));
    slow->SendWebRequest();
    auto held = WebRequest::Get(http.Url("/hold"));
    held->timeout = 1;
    held->SendWebRequest();
    ASSERT_TRUE(Finish(slow));
    EXPECT_EQ(slow->result(), WebRequestResult::Success);
    EXPECT_EQ(slow->downloadHandler()->text(), "xxxxx");
    ASSERT_TRUE(Finish(held));
    EXPECT_EQ(held->result(), WebRequestResult::ConnectionError);
    // Leaving out the first letter accepts both "Timed out" and "timed out".
    EXPECT_NE(held->error().find("imed out"), std::string::npos) << held->error();
}

// Ends three held requests in different ways: Abort, Dispose and dropping the last reference. The
// server then answers them late, and the rest of the test checks that these answers change
// nothing.
TEST_F(WebRequestFixture, AbortAndDisposeInFlightAreSafe) {
    auto aborted = WebRequest::Get(http.Url("/hold"));
    int abortedCalls = 0;
    aborted->OnCompleted([&] { ++abortedCalls; });
    aborted->SendWebRequest();
    auto disposed = WebRequest::Get(http.Url("/hold"));
    bool disposedCalled = false;
    disposed->OnCompleted([&] { disposedCalled = true; });
    disposed->SendWebRequest();
    auto dropped = WebRequest::Get(http.Url("/hold"));
    dropped->SendWebRequest();

    aborted->Abort();
    EXPECT_TRUE(aborted->isDone());
    EXPECT_EQ(aborted->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(aborted->error(), "Request aborted");
    // Fetched before Dispose so that the test still owns the handler afterwards and can see that
    // reading from it throws.
    auto handler = disposed->downloadHandler();
    disposed->Dispose();
    EXPECT_THROW(handler->data(), std::logic_error);
    dropped.reset();

    // Lets the held answers go out, now that nobody is waiting for them.
    http.Release();
    auto after = WebRequest::Get(http.Url("/text"));
    after->SendWebRequest();
    ASSERT_TRUE(Finish(after));
    // The condition is never true, so this drains for the full 100 ms and gives a stray late
    // callback time to run before the counts are checked.
    rrtest::DrainUntil([] { return false; }, std::chrono::milliseconds(100));
    // Abort completes the request and runs its callback once; Dispose, checked next, runs none.
    EXPECT_EQ(abortedCalls, 1);
    EXPECT_FALSE(disposedCalled);
    EXPECT_EQ(aborted->result(), WebRequestResult::ConnectionError);
}

TEST_F(WebRequestFixture, TheHandlerAnswersNothingBeforeCompletionAndCannotChangeAfterSending) {
    auto r = WebRequest::Get(http.Url("/text"));
    r->SendWebRequest();
    // Read straight after the send, before Finish: the handler returns empty data here and does
    // not throw.
    EXPECT_TRUE(r->downloadHandler()->data().empty());
    EXPECT_THROW(r->SetDownloadHandler(std::make_shared<DownloadHandlerBuffer>()), std::logic_error);
    ASSERT_TRUE(Finish(r));
    EXPECT_EQ(r->downloadHandler()->text(), "héllo");
}
