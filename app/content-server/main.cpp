// Serves a content folder (song list, covers, audio, level files) over HTTP.
#include "engine/net/ContentServer.h"

#include <csignal>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

#include <unistd.h>

namespace {

// A signal handler may only do a few things, and storing to a volatile sig_atomic_t is one of
// them. The handler therefore just sets this flag, and main does the stopping in normal code.
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

void Usage() {
    std::cout << "Usage: content-server [--root DIR] [--host ADDRESS] [--port N]\n"
                 "  --root DIR      folder to serve (default: the bundled demo content)\n"
                 "  --host ADDRESS  address to listen on (default: 127.0.0.1)\n"
                 "  --port N        port to listen on; 0 picks a free one (default: 8080)\n";
}

} // namespace

int main(int argc, char** argv) {
    std::string root = RR_DEFAULT_CONTENT_DIR;
    std::string host = "127.0.0.1";
    int port = 8080;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Returns the argument after the current option and moves i past it, so the loop does not
        // read the value as an option of its own. With "--root" as the last argument there is
        // nothing to take and the process exits with 2.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "content-server: " << a << " needs a value\n";
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--root") root = value();
        else if (a == "--host") host = value();
        else if (a == "--port") {
            std::string v = value();
            try {
                std::size_t used = 0;
                port = std::stoi(v, &used);
                // stoi stops at the first character it cannot use, so "80x" gives 80 with used 2
                // against a size of 3. The throw sends such text to the same handler as stoi's own
                // exceptions.
                if (used != v.size() || port < 0 || port > 65535) throw std::out_of_range(v);
            } catch (const std::exception&) {
                std::cerr << "content-server: invalid port: " << v << "\n";
                return 2;
            }
        } else if (a == "--help" || a == "-h") {
            Usage();
            return 0;
        } else {
            std::cerr << "content-server: unknown option: " << a << "\n";
            Usage();
            return 2;
        }
    }
    try {
        engine::ContentServer server(root, host);
        server.Start(port);
        // BaseUrl() is read after Start(), since port 0 leaves the choice of port to that call.
        // std::endl flushes, so a reader on a pipe gets the address before the process goes idle.
        std::cout << "Serving " << server.root().string() << " at " << server.BaseUrl() << "/" << std::endl;
        std::signal(SIGINT, OnSignal);
        std::signal(SIGTERM, OnSignal);
        while (!g_stop) pause();
        server.Stop();
    } catch (const std::exception& e) {
        std::cerr << "content-server: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
