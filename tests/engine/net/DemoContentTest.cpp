// The bundled demo content, served by the content server and fetched with the web client.
#include "engine/net/ContentServer.h"
#include "engine/net/WebRequest.h"
#include "tests/engine/net/HttpTestServer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace engine;
using Json = nlohmann::ordered_json;

namespace {

// Sends a GET and waits until it is done, draining the main-thread queue meanwhile. Without a
// handler the request keeps the one from Get, whose text the caller reads. Failures are recorded
// with EXPECT, as ASSERT cannot be used in a function returning a value, so the request comes back
// even then.
std::shared_ptr<WebRequest> Fetch(const std::string& url, std::shared_ptr<DownloadHandler> handler = nullptr) {
    auto r = WebRequest::Get(url);
    if (handler) r->SetDownloadHandler(handler);
    r->SendWebRequest();
    EXPECT_TRUE(rrtest::Finish(r)) << url;
    EXPECT_EQ(r->result(), WebRequestResult::Success) << url << " " << r->error();
    return r;
}

} // namespace

TEST(DemoContent, EverySongOfTheListIsServedAndWellFormed) {
    ContentServer server(std::string(RR_SOURCE_DIR) + "/content/demo");
    server.Start(0);
    const std::string base = server.BaseUrl();
    auto list = Json::parse(Fetch(base + "/songs.json")->downloadHandler()->text());
    ASSERT_TRUE(list.is_array());
    ASSERT_GE(list.size(), 4u);
    // The order counts as well as the names: ordered_json keeps the members as they stand in the
    // file, and the vectors are compared element by element.
    const std::vector<std::string> members = {"musicId", "orderNumber", "musicName", "singerName", "coverFile", "style",
                                              "musicFile", "unlockType", "unlockCost", "ex_show", "ex_listen",
                                              "ex_tag1_genre", "ex_tag2_speed", "ex_tag3_scene", "ex_tag4_mood",
                                              "ex_tag5_language", "ex_ItemId", "ex_copyright", "json_jzcc"};
    for (const auto& song : list) {
        const std::string id = song.at("musicId");
        SCOPED_TRACE(id);
        std::vector<std::string> keys;
        for (const auto& [k, v] : song.items()) {
            keys.push_back(k);
            EXPECT_TRUE(v.is_string()) << k;
        }
        EXPECT_EQ(keys, members);
        const std::string musicFile = song["musicFile"];
        // rfind from position 0 is a prefix test. It shows that the list names this server, whose
        // port changes from run to run.
        ASSERT_EQ(musicFile.rfind(base + "/", 0), 0u) << musicFile;
        auto audio = std::make_shared<DownloadHandlerAudioClip>(musicFile, AudioType::MPEG);
        Fetch(musicFile, audio);
        ASSERT_TRUE(audio->audioClip());
        const float length = audio->audioClip()->length();
        EXPECT_GT(length, 20.0f);
        // ex_listen is a string in milliseconds, so it is scaled to seconds. The point must lie
        // before the end of the clip.
        EXPECT_LT(std::stof(song["ex_listen"].get<std::string>()) * 0.001f, length);
        auto cover = std::make_shared<DownloadHandlerTexture>();
        Fetch(base + "/covers/" + id + ".png", cover);
        ASSERT_TRUE(cover->texture());

        // Level file: <folder>/<base name of json_jzcc>.json
        std::string seg = song["json_jzcc"];
        // Keeps what follows the last slash, then cuts at the first dot: "x/y/song.a.b" becomes
        // "song". Without a slash npos + 1 wraps to 0 and the whole string stays.
        seg = seg.substr(seg.find_last_of('/') + 1);
        seg = seg.substr(0, seg.find('.'));
        auto level = Json::parse(Fetch(base + "/levels/" + seg + ".json")->downloadHandler()->text());
        ASSERT_FALSE(level.at("SplinePoints").empty());
        ASSERT_FALSE(level.at("RoadClips").empty());
        static const char* kinds[] = {"Building", "Light", "Heavy", "High", "Platform", "Obstacle"};
        // The start values let the first node pass. lastToneEnd is the clip length in
        // milliseconds, the unit of ToneTime.
        double lastZ = -1e9, lastTone = -1, lastToneEnd = length * 1000.0;
        int tones = 0;
        for (const auto& node : level.at("Nodes")) {
            const double z = node.at("ZValue");
            // Nodes are sorted by z, and equal values are allowed.
            EXPECT_GE(z, lastZ);
            lastZ = z;
            const int type = node.at("ElementType");
            // These two must be ASSERTs, because type indexes kinds below.
            ASSERT_GE(type, 0);
            ASSERT_LE(type, 5);
            // Just the member named by the type is filled; the other five must be present but
            // null.
            for (int k = 0; k < 6; ++k) EXPECT_EQ(node.at(kinds[k]).is_null(), k != type);
            const auto& data = node.at(kinds[type]);
            EXPECT_DOUBLE_EQ(data.at("Position").at("Z").get<double>(), z);
            // Type 0, Building, carries no tone to check. The others need times that do not go
            // backwards and lie within the clip.
            if (type >= 1) {
                const double t = data.at("ToneTime");
                EXPECT_GE(t, lastTone);
                EXPECT_LT(t, lastToneEnd);
                lastTone = t;
                ++tones;
            }
        }
        EXPECT_GT(tones, 40);
    }
}
