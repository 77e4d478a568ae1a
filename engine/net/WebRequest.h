#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/assets/Asset.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Outcome of a request, with the values the game's code stores as plain numbers.
enum class WebRequestResult : int {
    InProgress = 0,
    Success = 1,
    ConnectionError = 2,       // no answer: refused, DNS, time-out, dropped or truncated transfer, bad scheme
    ProtocolError = 3,         // the server answered with an error status (4xx or 5xx)
    DataProcessingError = 4,   // the body arrived but the download handler could not use it
};

// Receives the body of a request. The body is filled and processed off the main thread; the
// accessors answer only once the request has completed (before that they give empty results),
// and throw std::logic_error once the handler has been disposed.
class DownloadHandler {
public:
    virtual ~DownloadHandler() = default;
    bool isDone() const { return done_.load(); }
    const std::vector<std::uint8_t>& data() const;
    std::string text() const;
    // Why processing failed (empty when it did not).
    std::string error() const;
    void Dispose() { disposed_ = true; }
    bool disposed() const { return disposed_; }

protected:
    // Runs on a worker thread with the complete body of a successful answer. Returns false
    // (with error set) when the body cannot be used.
    virtual bool Process(const std::vector<std::uint8_t>& body, std::string& error);
    void CheckUsable() const;

private:
    friend class WebRequest;
    friend struct WebTransfer;
    std::vector<std::uint8_t> data_;
    std::string error_;
    std::atomic<bool> done_{false};
    bool disposed_ = false;
};

// Keeps the body in memory as bytes and text.
class DownloadHandlerBuffer final : public DownloadHandler {};

// Decodes the body into a texture (PNG, JPEG, ...); a body that does not decode is a
// data-processing error.
class DownloadHandlerTexture final : public DownloadHandler {
public:
    explicit DownloadHandlerTexture(bool readable = true) : readable_(readable) {}
    std::shared_ptr<Texture2D> texture() const;

protected:
    bool Process(const std::vector<std::uint8_t>& body, std::string& error) override;

private:
    bool readable_;
    std::shared_ptr<Texture2D> texture_;
};

// Decodes the body into an audio clip (WAV, OGG, FLAC, MP3; the type is a hint only).
class DownloadHandlerAudioClip final : public DownloadHandler {
public:
    DownloadHandlerAudioClip(std::string url, AudioType type) : url_(std::move(url)), type_(type) {}
    // Kept for the callers' sake: clips are always decoded whole.
    bool streamAudio = false;
    std::shared_ptr<AudioClip> audioClip() const;

protected:
    bool Process(const std::vector<std::uint8_t>& body, std::string& error) override;

private:
    std::string url_;
    AudioType type_;
    std::shared_ptr<AudioClip> clip_;
};

struct WebTransfer;

// One HTTP GET. The transfer runs on the engine's network thread; completion is applied on the
// main thread (through MainThread) and then the completion callbacks run there. Only http and
// https addresses are fetched; any other fails at once with a connection error.
class WebRequest : public std::enable_shared_from_this<WebRequest> {
public:
    // Throws std::invalid_argument for an empty URL.
    static std::shared_ptr<WebRequest> Get(const std::string& url);
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    const std::string& url() const { return url_; }
    // Seconds for the whole transfer; 0 means none.
    int timeout = 0;
    // Replaces the default buffer handler. Throws std::logic_error once sent.
    void SetDownloadHandler(std::shared_ptr<DownloadHandler> handler);
    const std::shared_ptr<DownloadHandler>& downloadHandler() const { return handler_; }

    // Starts the transfer. Throws std::logic_error when sent twice or after Dispose.
    void SendWebRequest();
    bool isDone() const { return done_; }
    WebRequestResult result() const { return result_; }
    long responseCode() const { return responseCode_; }
    const std::string& error() const { return error_; }

    // Runs `callback` on the main thread once the request is done (at the next drain when it is
    // already done). Callbacks never run after Dispose.
    void OnCompleted(std::function<void()> callback);

    // Ends a transfer in flight: the request completes at once as a connection error.
    void Abort();
    // Aborts, drops pending callbacks and disposes of the download handler.
    void Dispose();
    bool disposed() const { return disposed_; }

private:
    explicit WebRequest(std::string url);
    void Complete(WebRequestResult result, long code, std::string error, bool postCallbacks = true);
public:
    // Engine use: applies a finished transfer on the main thread.
    void ApplyTransferFromWorker(WebTransfer& t);

private:
    void RunCallbacks();

    std::string url_;
    std::shared_ptr<DownloadHandler> handler_;
    std::shared_ptr<WebTransfer> transfer_;
    std::vector<std::function<void()>> callbacks_;
    WebRequestResult result_ = WebRequestResult::InProgress;
    long responseCode_ = 0;
    std::string error_;
    bool sent_ = false;
    bool done_ = false;
    bool disposed_ = false;
};

// Whether the address uses the http or https scheme (case-insensitive).
bool IsHttpUrl(const std::string& url);

} // namespace engine
