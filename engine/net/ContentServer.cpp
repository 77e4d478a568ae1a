/*
 * Serves the files of one folder over HTTP through cpp-httplib. Start() resolves the folder, binds
 * the port and runs the accept loop on a thread of its own. A GET request passes through
 * ResolvePath(), which yields a regular file under the root or a 403 or 404 status; the file is
 * then read whole and sent with a type chosen by extension. In JSON, a token is replaced by the
 * server's base URL on the way out. Stop(), also called by the destructor, ends the loop and joins
 * the thread.
 */
#include "engine/net/ContentServer.h"

#include "engine/core/Log.h"

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
#endif
#include <httplib.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

namespace engine {

namespace fs = std::filesystem;

// State shared between the caller and the request handler, which runs on the server's threads. No
// lock guards it, so root, host and port must stay unchanged while the server runs.
struct ContentServer::Impl {
    fs::path root;
    std::string host;
    int port = 0;
    httplib::Server server;
    std::thread thread;
    bool running = false;
};

namespace {

std::string Lower(std::string s) {
    // The unsigned char parameter matters: tolower is undefined for negative values other than
    // EOF, which plain char can produce for non-ASCII bytes.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Maps a request path (already percent-decoded) to a file inside root. Returns false with a
// status for refused or missing paths.
bool ResolvePath(const fs::path& root, const std::string& path, fs::path& out, int& status) {
    status = 403;
    if (path.empty() || path[0] != '/') return false;
    // Backslash is a separator on Windows, where one segment could otherwise hold several path
    // parts.
    for (unsigned char c : path)
        if (c < 0x20 || c == 0x7f || c == '\\') return false;
    fs::path rel;
    std::size_t start = 1;
    // Rebuilds the path segment by segment: "/a//./b.json" becomes a/b.json, and a ".." is refused
    // even where it would stay inside the root. For "/" the only segment is empty, so rel stays
    // empty and the answer is 404.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string seg = path.substr(start, end - start);
        if (seg == "..") return false;
        if (!seg.empty() && seg != ".") rel /= seg;
        start = end + 1;
    }
    status = 404;
    if (rel.empty()) return false;
    std::error_code ec;
    // Resolves links in the part that exists and tolerates a missing tail, so an absent file is
    // caught by the is_regular_file test below.
    fs::path full = fs::weakly_canonical(root / rel, ec);
    if (ec) return false;
    // Links must not lead outside the folder.
    auto mismatch = std::mismatch(root.begin(), root.end(), full.begin(), full.end());
    // The comparison goes by path component and needs root in canonical form, as Start() leaves
    // it. A sibling folder "data2" does not pass for root "data", as it would with a string prefix
    // test.
    if (mismatch.first != root.end()) { status = 403; return false; }
    if (!fs::is_regular_file(full, ec)) return false;
    out = full;
    return true;
}

void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
    // The search resumes behind the inserted text, so a replacement that contains from is not
    // expanded again. from must not be empty, or the loop would never end.
    for (std::size_t pos = s.find(from); pos != std::string::npos; pos = s.find(from, pos + to.size()))
        s.replace(pos, from.size(), to);
}

} // namespace

// The handler compares the result with "application/json" exactly to decide on token replacement,
// so adding a charset to that type would switch the replacement off.
std::string ContentServer::ContentTypeFor(const fs::path& file) {
    const std::string ext = Lower(file.extension().string());
    if (ext == ".json") return "application/json";
    if (ext == ".png") return "image/png";
    if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
    if (ext == ".gif") return "image/gif";
    if (ext == ".ogg") return "audio/ogg";
    if (ext == ".mp3") return "audio/mpeg";
    if (ext == ".wav") return "audio/wav";
    if (ext == ".flac") return "audio/flac";
    if (ext == ".txt") return "text/plain; charset=utf-8";
    if (ext == ".html" || ext == ".htm") return "text/html; charset=utf-8";
    return "application/octet-stream";
}

// Only stores its arguments; the folder is first checked in Start().
ContentServer::ContentServer(fs::path root, std::string host) : impl_(std::make_unique<Impl>()) {
    impl_->root = std::move(root);
    impl_->host = std::move(host);
}

ContentServer::~ContentServer() { Stop(); }

int ContentServer::Start(int port) {
    // A second call while running ignores its argument and returns the port already in use.
    if (impl_->running) return impl_->port;
    std::error_code ec;
    fs::path root = fs::canonical(impl_->root, ec);
    if (ec || !fs::is_directory(root)) throw std::runtime_error("Content folder not found: " + impl_->root.string());
    impl_->root = root;
    auto& svr = impl_->server;
    auto handler = [this](const httplib::Request& req, httplib::Response& res) {
        fs::path file;
        int status = 404;
        if (!ResolvePath(impl_->root, req.path, file, status)) {
            res.status = status;
            res.set_content(status == 403 ? "Forbidden" : "Not Found", "text/plain");
            return;
        }
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            res.status = 404;
            res.set_content("Not Found", "text/plain");
            return;
        }
        std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string type = ContentTypeFor(file);
        if (type == "application/json" && body.find(kBaseUrlToken) != std::string::npos) {
            // Using the Host header gives clients links with the name and port they reached the
            // server by; the bound host and port serve when the header is absent.
            std::string hostHeader = req.get_header_value("Host");
            std::string base = hostHeader.empty() ? BaseUrl() : "http://" + hostHeader;
            ReplaceAll(body, kBaseUrlToken, base);
        }
        res.status = 200;
        res.set_content(std::move(body), type.c_str());
    };
    // Idle connections give their worker thread back after a second.
    svr.set_keep_alive_timeout(1);
    svr.Get(R"(.*)", handler);
    svr.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        // Fills in the status number only for empty bodies, so the handler's own "Forbidden" and
        // "Not Found" texts survive.
        if (res.body.empty()) res.set_content(std::to_string(res.status), "text/plain");
    });
    // Port 0 lets the system pick a free port; a failed bind ends up as -1 in both branches.
    int bound = port == 0 ? svr.bind_to_any_port(impl_->host.c_str()) : (svr.bind_to_port(impl_->host.c_str(), port) ? port : -1);
    if (bound <= 0) throw std::runtime_error("Could not bind " + impl_->host + ":" + std::to_string(port));
    // Set before the thread starts, because a request may call BaseUrl() at once.
    impl_->port = bound;
    impl_->running = true;
    impl_->thread = std::thread([this] { impl_->server.listen_after_bind(); });
    // stop() only takes effect once the accept loop runs, so wait for it here.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!impl_->server.is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return bound;
}

void ContentServer::Stop() {
    // Makes repeated calls harmless, such as an explicit Stop() followed by the destructor.
    if (!impl_ || !impl_->running) return;
    impl_->server.stop();
    if (impl_->thread.joinable()) impl_->thread.join();
    impl_->running = false;
}

bool ContentServer::running() const { return impl_->running; }
// 0 until Start() has bound a port; the last value remains after Stop().
int ContentServer::port() const { return impl_->port; }
const std::string& ContentServer::host() const { return impl_->host; }
std::string ContentServer::BaseUrl() const { return "http://" + impl_->host + ":" + std::to_string(impl_->port); }
const fs::path& ContentServer::root() const { return impl_->root; }

} // namespace engine
