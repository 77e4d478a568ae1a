/*
 * Fetches http and https bodies with libcurl on a network thread, turns them into a result on a
 * decode thread, and hands that result to the request on the main thread. SendWebRequest submits a
 * shared WebTransfer; NetLoop runs it and queues it for DecodeLoop, which classifies it and posts
 * ApplyTransferFromWorker, where the request completes and its callbacks run. The request's own
 * fields have no lock, so its methods belong on the main thread. A request may be aborted or
 * destroyed while its transfer is in flight: the cancelled flag and the weak owner pointer make
 * the workers' late results fall away.
 */
#include "engine/net/WebRequest.h"

#include "engine/core/MainThread.h"

#include <curl/curl.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace engine {

// The worker's view of one transfer. Written only by the network and decode threads until the
// completion is posted; read on the main thread after that.
struct WebTransfer {
    std::string url;
    long timeoutSeconds = 0;
    std::shared_ptr<DownloadHandler> handler;
    // Weak, so a transfer in flight does not keep alive a request its caller has dropped; the
    // posted completion then finds nobody and does nothing.
    std::weak_ptr<WebRequest> owner;
    // Atomic because the main thread sets it while the workers are using the transfer.
    std::atomic<bool> cancelled{false};
    std::vector<std::uint8_t> body;
    // curl reports an oversized body only as a general write error; this flag lets Classify name
    // the real reason.
    bool tooLarge = false;
    CURLcode code = CURLE_OK;
    long status = 0;
    // curl writes here during the transfer, so the WebTransfer must outlive its easy handle.
    char errbuf[CURL_ERROR_SIZE] = {};
    WebRequestResult result = WebRequestResult::InProgress;
    std::string error;

    void Classify();
};

namespace {

// 256 << 20 is 268435456 bytes (256 MiB); a body of exactly that size still passes.
constexpr std::size_t kMaxBody = std::size_t(256) << 20;

// Gives an empty string for a code not listed, and the caller then leaves out the separating space
// too.
std::string StatusText(long code) {
    switch (code) {
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    default: return "";
    }
}

// Called by curl on the network thread from inside curl_multi_perform. Returning a count other
// than the bytes offered makes curl end the transfer with an error, which is how cancelling and
// the size limit take effect in mid-body.
size_t WriteBody(char* ptr, size_t size, size_t nmemb, void* user) {
    auto* t = static_cast<WebTransfer*>(user);
    const size_t n = size * nmemb;
    if (t->cancelled.load()) return 0;
    if (t->body.size() + n > kMaxBody) {
        t->tooLarge = true;
        return 0;
    }
    t->body.insert(t->body.end(), reinterpret_cast<std::uint8_t*>(ptr), reinterpret_cast<std::uint8_t*>(ptr) + n);
    return n;
}

// The network thread (curl multi) and the decode thread. Created on first use; joined at exit.
class HttpWorker {
public:
    static HttpWorker& Instance() {
        static HttpWorker worker;
        return worker;
    }

    // curl_multi_wakeup may be called from another thread and is remembered: if the network thread
    // is not polling yet, its next poll returns at once, so a submission is not left waiting.
    void Submit(std::shared_ptr<WebTransfer> t) {
        {
            std::lock_guard lock(mutex_);
            pending_.push_back(std::move(t));
        }
        curl_multi_wakeup(multi_);
    }

    // Makes NetLoop look at the cancelled flags now rather than when its poll times out.
    void Wake() { curl_multi_wakeup(multi_); }

private:
    HttpWorker() {
        // The main-thread queue must outlive this worker, which posts into it until joined.
        MainThread::Pending();
        // Global set-up and the multi handle must be ready before the threads start, as NetLoop
        // uses the handle straight away.
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi_ = curl_multi_init();
        net_ = std::thread([this] { NetLoop(); });
        decode_ = std::thread([this] { DecodeLoop(); });
    }

    // stop_ is set under the mutex so the decode thread cannot miss it between testing its
    // condition and going to sleep. Both threads are joined before the multi handle is freed,
    // because NetLoop still removes its easy handles on the way out. Transfers queued at that
    // point are dropped without completing their requests.
    ~HttpWorker() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        curl_multi_wakeup(multi_);
        decodeCv_.notify_all();
        net_.join();
        decode_.join();
        curl_multi_cleanup(multi_);
    }

    // Only this thread drives the multi handle; others may do no more than wake it. Each round
    // takes in new transfers, drops cancelled ones, lets curl work, passes on the finished ones
    // and then sleeps.
    void NetLoop() {
        // The shared pointers keep each body and error buffer alive while curl holds raw pointers
        // to them.
        std::vector<std::pair<CURL*, std::shared_ptr<WebTransfer>>> active;
        for (;;) {
            std::deque<std::shared_ptr<WebTransfer>> incoming;
            {
                std::lock_guard lock(mutex_);
                if (stop_) break;
                // Swapping keeps the lock short, so Submit does not wait while handles are being
                // set up.
                incoming.swap(pending_);
            }
            for (auto& t : incoming) {
                CURL* e = curl_easy_init();
                curl_easy_setopt(e, CURLOPT_URL, t->url.c_str());
                curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &WriteBody);
                curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
                curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errbuf);
                // Keeps curl from using signals for time-outs, which does not work well in a
                // program with several threads.
                curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
                curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
                curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
                // IsHttpUrl has checked the first address only; the redirect setting holds later
                // hops to the same two schemes.
                curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
                curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
                curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
                curl_easy_setopt(e, CURLOPT_USERAGENT, "rhythm-rider/1.0");
                if (t->timeoutSeconds > 0) curl_easy_setopt(e, CURLOPT_TIMEOUT, t->timeoutSeconds);
                curl_multi_add_handle(multi_, e);
                active.emplace_back(e, t);
            }
            // Cancelled transfers leave at once.
            for (auto it = active.begin(); it != active.end();) {
                if (it->second->cancelled.load()) {
                    curl_multi_remove_handle(multi_, it->first);
                    curl_easy_cleanup(it->first);
                    it = active.erase(it);
                } else {
                    ++it;
                }
            }
            int running = 0;
            curl_multi_perform(multi_, &running);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                auto it = std::find_if(active.begin(), active.end(), [&](auto& p) { return p.first == msg->easy_handle; });
                if (it == active.end()) continue;
                auto t = it->second;
                // The message is no longer valid once the handle is removed, so the result is read
                // first, and the status before the handle is freed. The status stays 0 if no
                // response arrived.
                t->code = msg->data.result;
                curl_easy_getinfo(it->first, CURLINFO_RESPONSE_CODE, &t->status);
                curl_multi_remove_handle(multi_, it->first);
                curl_easy_cleanup(it->first);
                active.erase(it);
                {
                    std::lock_guard lock(mutex_);
                    decodeQueue_.push_back(std::move(t));
                }
                decodeCv_.notify_one();
            }
            // Sleeps up to 200 ms, but returns early on socket activity, a curl timer or a
            // wake-up.
            curl_multi_poll(multi_, nullptr, 0, 200, nullptr);
        }
        for (auto& [e, t] : active) {
            curl_multi_remove_handle(multi_, e);
            curl_easy_cleanup(e);
        }
    }

    // Decoding has its own thread so that a large image or clip does not hold up other transfers.
    // Transfers are handled one at a time, in the order they finished.
    void DecodeLoop() {
        for (;;) {
            std::shared_ptr<WebTransfer> t;
            {
                std::unique_lock lock(mutex_);
                decodeCv_.wait(lock, [&] { return stop_ || !decodeQueue_.empty(); });
                if (stop_) return;
                t = std::move(decodeQueue_.front());
                decodeQueue_.pop_front();
            }
            // Saves decoding a body nobody wants. A transfer cancelled after this test is still
            // posted, and ApplyTransferFromWorker then rejects it.
            if (t->cancelled.load()) continue;
            t->Classify();
            // The lambda keeps the transfer alive until it runs. The owner is locked only there,
            // so a worker never holds a strong reference to the request.
            MainThread::Post([t] {
                if (auto req = t->owner.lock()) req->ApplyTransferFromWorker(*t);
            });
        }
    }

    CURLM* multi_ = nullptr;
    // Guards pending_, decodeQueue_ and stop_.
    std::mutex mutex_;
    std::condition_variable decodeCv_;
    std::deque<std::shared_ptr<WebTransfer>> pending_;
    std::deque<std::shared_ptr<WebTransfer>> decodeQueue_;
    bool stop_ = false;
    std::thread net_;
    std::thread decode_;
};

} // namespace

// The transfer error is tested first because a status may have arrived before the connection
// broke: a 200 cut off halfway is a ConnectionError that still reports status 200. The handler's
// Process runs only when the transfer succeeded and the status is below 400.
void WebTransfer::Classify() {
    if (code != CURLE_OK) {
        result = WebRequestResult::ConnectionError;
        if (tooLarge) error = "Response body too large";
        else if (errbuf[0] != '\0') error = errbuf;
        else error = curl_easy_strerror(code);
        return;
    }
    // The body is kept, so the server's own error text can be read from the handler. Status 404
    // gives "HTTP/1.1 404 Not Found", while an unlisted 418 gives just "HTTP/1.1 418".
    if (status >= 400) {
        result = WebRequestResult::ProtocolError;
        std::string reason = StatusText(status);
        error = "HTTP/1.1 " + std::to_string(status) + (reason.empty() ? "" : " " + reason);
        handler->data_ = std::move(body);
        return;
    }
    std::string why;
    if (!handler->Process(body, why)) {
        result = WebRequestResult::DataProcessingError;
        error = why.empty() ? "Download handler failed to process the data" : why;
        handler->error_ = error;
    } else {
        result = WebRequestResult::Success;
    }
    // Moved only after Process has read it; the raw bytes are kept even when processing failed.
    handler->data_ = std::move(body);
}

// --- DownloadHandler ---

void DownloadHandler::CheckUsable() const {
    if (disposed_) throw std::logic_error("The download handler has been disposed");
}

// Until done_ is set a worker may still be filling data_, so callers get an empty vector instead.
// It is static because the method returns a reference.
const std::vector<std::uint8_t>& DownloadHandler::data() const {
    CheckUsable();
    static const std::vector<std::uint8_t> empty;
    return done_.load() ? data_ : empty;
}

// Copies the bytes as they are, with no character set conversion.
std::string DownloadHandler::text() const {
    const auto& d = data();
    return std::string(d.begin(), d.end());
}

std::string DownloadHandler::error() const {
    CheckUsable();
    return done_.load() ? error_ : std::string();
}

// Accepts any body; DownloadHandlerBuffer relies on this default.
bool DownloadHandler::Process(const std::vector<std::uint8_t>&, std::string&) { return true; }

std::shared_ptr<Texture2D> DownloadHandlerTexture::texture() const {
    CheckUsable();
    return isDone() ? texture_ : nullptr;
}

// The readable flag is set here, on the decode thread, before the texture can be reached through
// texture().
bool DownloadHandlerTexture::Process(const std::vector<std::uint8_t>& body, std::string& error) {
    texture_ = Texture2D::Decode(body, &error);
    if (texture_) texture_->isReadable = readable_;
    return texture_ != nullptr;
}

std::shared_ptr<AudioClip> DownloadHandlerAudioClip::audioClip() const {
    CheckUsable();
    return isDone() ? clip_ : nullptr;
}

bool DownloadHandlerAudioClip::Process(const std::vector<std::uint8_t>& body, std::string& error) {
    std::string name = url_;
    if (auto q = name.find_first_of("?#"); q != std::string::npos) name.resize(q);
    if (auto s = name.find_last_of('/'); s != std::string::npos) name = name.substr(s + 1);
    if (auto d = name.find_last_of('.'); d != std::string::npos && d > 0) name.resize(d);
    clip_ = AudioClip::Decode(body, name, &error, type_);
    return clip_ != nullptr;
}

// --- WebRequest ---

bool IsHttpUrl(const std::string& url) {
    auto starts = [&](const char* p) {
        std::size_t n = std::char_traits<char>::length(p);
        if (url.size() <= n) return false;
        for (std::size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
        return true;
    };
    return starts("http://") || starts("https://");
}

WebRequest::WebRequest(std::string url) : url_(std::move(url)), handler_(std::make_shared<DownloadHandlerBuffer>()) {}

std::shared_ptr<WebRequest> WebRequest::Get(const std::string& url) {
    if (url.empty()) throw std::invalid_argument("WebRequest: the URL is empty");
    // Uses new because the constructor is private. The object must belong to a shared_ptr, as
    // weak_from_this is used later.
    return std::shared_ptr<WebRequest>(new WebRequest(url));
}

// Only raises the flag; the network thread drops the transfer in a later round.
WebRequest::~WebRequest() {
    if (transfer_) transfer_->cancelled = true;
}

void WebRequest::SetDownloadHandler(std::shared_ptr<DownloadHandler> handler) {
    if (sent_) throw std::logic_error("WebRequest: the download handler cannot change once the request is sent");
    // A null handler brings back the default buffer, so downloadHandler() does not become null
    // this way.
    handler_ = handler ? std::move(handler) : std::make_shared<DownloadHandlerBuffer>();
}

void WebRequest::SendWebRequest() {
    if (disposed_) throw std::logic_error("WebRequest: the request has been disposed");
    if (sent_) throw std::logic_error("WebRequest: the request has already been sent");
    // Set before the scheme check, so a request refused for its scheme cannot be sent again
    // either.
    sent_ = true;
    if (!IsHttpUrl(url_)) {
        Complete(WebRequestResult::ConnectionError, 0,
                 "Unsupported URL scheme: only http and https addresses are fetched (" + url_ + ")");
        return;
    }
    auto t = std::make_shared<WebTransfer>();
    t->url = url_;
    t->timeoutSeconds = timeout > 0 ? timeout : 0;
    t->handler = handler_;
    t->owner = weak_from_this();
    // Kept both to cancel the transfer and to recognise its result in ApplyTransferFromWorker.
    transfer_ = t;
    HttpWorker::Instance().Submit(std::move(t));
}

void WebRequest::ApplyTransferFromWorker(WebTransfer& t) {
    // Abort clears transfer_, so a result posted before the abort but run after it no longer
    // matches and is ignored.
    if (done_ || disposed_ || transfer_.get() != &t) return;
    transfer_.reset();
    t.handler->done_ = true;
    Complete(t.result, t.status, t.error, false);
    // Already on the main thread: the callbacks run now.
    RunCallbacks();
}

// The first outcome wins; later calls change nothing. Callbacks are posted rather than run here,
// so a failure inside SendWebRequest does not call back before it returns.
void WebRequest::Complete(WebRequestResult result, long code, std::string error, bool postCallbacks) {
    if (done_) return;
    done_ = true;
    result_ = result;
    responseCode_ = code;
    error_ = std::move(error);
    if (handler_) handler_->done_ = true;
    if (postCallbacks && !callbacks_.empty()) {
        std::weak_ptr<WebRequest> weak = weak_from_this();
        MainThread::Post([weak] {
            if (auto self = weak.lock()) self->RunCallbacks();
        });
    }
}

void WebRequest::RunCallbacks() {
    if (disposed_) return;
    // The list is moved out first, so a callback may call OnCompleted without disturbing this
    // loop, and each one runs once. The disposed_ test is repeated because a callback may dispose
    // of the request.
    auto callbacks = std::move(callbacks_);
    callbacks_.clear();
    for (auto& cb : callbacks) {
        if (disposed_) break;
        if (cb) cb();
    }
}

void WebRequest::OnCompleted(std::function<void()> callback) {
    if (disposed_ || !callback) return;
    callbacks_.push_back(std::move(callback));
    // Only the callback that finds the list empty posts a drain; later ones join it. Three added
    // in a row after completion cause one post that runs all three.
    if (done_ && callbacks_.size() == 1) {
        std::weak_ptr<WebRequest> weak = weak_from_this();
        MainThread::Post([weak] {
            if (auto self = weak.lock()) self->RunCallbacks();
        });
    }
}

// Does nothing before sending or after completion. The request completes here without waiting for
// the network thread.
void WebRequest::Abort() {
    if (done_ || !sent_) return;
    if (transfer_) {
        transfer_->cancelled = true;
        transfer_.reset();
        HttpWorker::Instance().Wake();
    }
    Complete(WebRequestResult::ConnectionError, 0, "Request aborted");
}

void WebRequest::Dispose() {
    if (disposed_) return;
    // Abort may post the callbacks, but setting disposed_ and clearing the list right after it
    // keeps them from running.
    Abort();
    disposed_ = true;
    callbacks_.clear();
    if (handler_) handler_->Dispose();
}

} // namespace engine
