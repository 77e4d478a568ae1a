#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// Serves the files of one folder over plain HTTP (GET and HEAD), on loopback unless told
// otherwise. Paths are confined to the folder: ".." segments, backslashes, control characters
// and links leading outside are refused with 403; folders and missing files give 404.
// JSON files may name the server's own address with the token {{CONTENT_BASE_URL}}, which is
// replaced by "http://<host>:<port>" as the client addressed it, so a song list can point at
// files of the same server whatever port it got.
class ContentServer {
public:
    static constexpr const char* kBaseUrlToken = "{{CONTENT_BASE_URL}}";

    explicit ContentServer(std::filesystem::path root, std::string host = "127.0.0.1");
    ~ContentServer();
    ContentServer(const ContentServer&) = delete;
    ContentServer& operator=(const ContentServer&) = delete;

    // Binds and starts serving on a background thread. Port 0 picks a free port. Returns the
    // bound port; throws std::runtime_error when the folder is missing or the port cannot be bound.
    int Start(int port = 0);
    void Stop();
    bool running() const;
    int port() const;
    const std::string& host() const;
    // "http://<host>:<port>"
    std::string BaseUrl() const;
    const std::filesystem::path& root() const;

    // The content type served for a file name (by extension).
    static std::string ContentTypeFor(const std::filesystem::path& file);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
