/*
 * Turns a plain struct of save values into a graph of class records. PeerSample fills the struct
 * with fixed values; BuildSaveGraph makes one record per list entry, gathers each list's records
 * in a dictionary and hangs the dictionaries on a root record. Entries and root refer to records
 * by address, so those addresses must stay valid while the graph grows and when it is returned.
 */
#pragma once
// The save record as an object graph, with the same classes, members and library as the
// game's save, and the sample values the peer program writes.
#include "engine/serialization/Nrbf.h"
#include "engine/serialization/NrbfCollections.h"

#include <string>
#include <vector>

namespace rrtest {

inline constexpr const char* kSaveLibrary = "RhythmRider, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

struct SampleMusic {
    std::string id;
    bool unlock;
    int32_t score;
    bool like;
    float ratio;
    int32_t finish;
};
struct SampleSave {
    int32_t coin = 0, driveMotoId = 0, exp = 0;
    int64_t lastLogin = 0;
    std::vector<SampleMusic> music;
    std::vector<std::pair<int32_t, bool>> moto, award;
};

// The values SavePeer.cs writes.
inline SampleSave PeerSample() {
    SampleSave s;
    s.coin = 1234567;
    s.driveMotoId = 3;
    s.exp = 98765;
    s.lastLogin = 1717977600;
    const char* ids[] = {"song-a", "歌曲-b", "song-c"};
    // For i = 1 this gives the second id, locked, score 2000, not liked, ratio 0.2, finish 1. That
    // id is not plain ASCII, so its byte length differs from its character count.
    for (int i = 0; i < 3; ++i)
        s.music.push_back({ids[i], i != 1, 1000 * (i + 1), i == 2, 0.1f * static_cast<float>(i + 1), i});
    for (int id = 1; id <= 5; ++id) s.moto.push_back({id, id == 2 || id == 3});
    for (int lv = 2; lv <= 4; ++lv) s.award.push_back({lv, lv == 2});
    return s;
}

inline engine::nrbf::Graph BuildSaveGraph(const SampleSave& s) {
    using namespace engine::nrbf;
    Graph g;
    const TypeRef music{"MusicData", kSaveLibrary}, moto{"MotoData", kSaveLibrary}, award{"LvAwardData", kSaveLibrary};
    std::vector<std::pair<Value, Value>> musicEntries, motoEntries, awardEntries;
    for (const auto& m : s.music) {
        // The key and MusicId are one string object, as the game's code stores them.
        SharedString id = SharedString::Of(m.id);
        // The entry below keeps this record's address while later NewClass calls add more, so a
        // record must not move once created.
        ClassObject& c = g.NewClass("MusicData", kSaveLibrary);
        c.Add("MusicId", id).Add("IsUnlock", m.unlock).Add("Score", m.score).Add("IsLike", m.like);
        c.Add("TpRatio", m.ratio).Add("FinishTime", m.finish);
        musicEntries.emplace_back(id, &c);
    }
    for (const auto& [id, unlock] : s.moto) {
        ClassObject& c = g.NewClass("MotoData", kSaveLibrary);
        c.Add("MotoId", id).Add("IsUnlock", unlock);
        motoEntries.emplace_back(id, &c);
    }
    for (const auto& [id, received] : s.award) {
        ClassObject& c = g.NewClass("LvAwardData", kSaveLibrary);
        c.Add("LvAwardId", id).Add("IsReceive", received);
        awardEntries.emplace_back(id, &c);
    }
    ClassObject& root = g.NewClass("SaveDataV10", kSaveLibrary);
    root.Add("Coin", s.coin);
    // Key and value types are passed apart from the entries, so they are known even when a list is
    // empty.
    root.Add("MusicData", &MakeDictionary(g, TypeRef::String(), music, musicEntries));
    root.Add("MotoData", &MakeDictionary(g, TypeRef::Of(PrimitiveType::Int32), moto, motoEntries));
    root.Add("AwardData", &MakeDictionary(g, TypeRef::Of(PrimitiveType::Int32), award, awardEntries));
    root.Add("DriveMotoId", s.driveMotoId).Add("Exp", s.exp).Add("LastLoginDayStamp", s.lastLogin);
    // This points at a record made through g, so the pointer has to survive returning g by value.
    g.root = &root;
    return g;
}

} // namespace rrtest
