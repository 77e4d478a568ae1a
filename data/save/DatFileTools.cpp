/*
 * Converts the save record to and from .NET's binary object format and moves the bytes to and from
 * a file. Saving goes through Object2Bytes, then SaveToDat; loading goes through ReadFormDat,
 * Bytes2Object and ToSaveDataV10. The class and member names written on one side are looked up on
 * the other, so both must change together. Data of the wrong shape is reported with
 * nrbf::FormatError.
 */
#include "data/save/DatFileTools.h"

#include "data/save/SaveDataConfig.h"
#include "engine/core/File.h"
#include "engine/serialization/NrbfCollections.h"

#include <stdexcept>

namespace game {

namespace nrbf = engine::nrbf;

std::vector<uint8_t> DatFileTools::ReadFormDat(const std::string& path) {
    if (!engine::File::Exists(path)) throw std::runtime_error("不存在路径：" + path + "!");
    return engine::File::ReadAllBytes(path);
}

void DatFileTools::SaveToDat(const std::string& path, const std::vector<uint8_t>& bytes) {
    engine::File::WriteAllBytes(path, bytes);
}

std::vector<uint8_t> DatFileTools::Object2Bytes(const SaveDataV10& data) {
    const std::string lib = SaveDataConfig::LIBRARY_NAME;
    nrbf::Graph g;
    // Each list pairs a key with a pointer to a record made by the graph. They are filled first
    // because MakeDictionary takes all the entries at once.
    std::vector<std::pair<nrbf::Value, nrbf::Value>> music, moto, award;
    for (const auto& [key, m] : data.MusicData) {
        // The key and the record's id are one string, as the map was filled from the record.
        nrbf::Value id = key == m.MusicId ? nrbf::Value{nrbf::SharedString::Of(key)} : nrbf::Value{m.MusicId};
        auto& c = g.NewClass("MusicData", lib);
        c.Add("MusicId", id).Add("IsUnlock", m.IsUnlock).Add("Score", m.Score).Add("IsLike", m.IsLike);
        c.Add("TpRatio", m.TpRatio).Add("FinishTime", m.FinishTime);
        // When key and id match, the entry reuses the value given to the member, so both refer to
        // one string. When they differ, each is stored with its own text and neither is lost.
        music.emplace_back(key == m.MusicId ? id : nrbf::Value{key}, &c);
    }
    for (const auto& [key, m] : data.MotoData) {
        auto& c = g.NewClass("MotoData", lib);
        c.Add("MotoId", m.MotoId).Add("IsUnlock", m.IsUnlock);
        moto.emplace_back(key, &c);
    }
    for (const auto& [key, a] : data.AwardData) {
        auto& c = g.NewClass("LvAwardData", lib);
        c.Add("LvAwardId", a.LvAwardId).Add("IsReceive", a.IsReceive);
        award.emplace_back(key, &c);
    }
    const auto int32 = nrbf::TypeRef::Of(nrbf::PrimitiveType::Int32);
    auto& root = g.NewClass("SaveDataV10", lib);
    root.Add("Coin", data.Coin);
    root.Add("MusicData", &nrbf::MakeDictionary(g, nrbf::TypeRef::String(), {"MusicData", lib}, music));
    root.Add("MotoData", &nrbf::MakeDictionary(g, int32, {"MotoData", lib}, moto));
    root.Add("AwardData", &nrbf::MakeDictionary(g, int32, {"LvAwardData", lib}, award));
    root.Add("DriveMotoId", data.DriveMotoId).Add("Exp", data.Exp).Add("LastLoginDayStamp", data.LastLoginDayStamp);
    // The root must be set before Write, which receives nothing but the graph.
    g.root = &root;
    auto bytes = nrbf::Write(g);
    // Rounds the size up to 256 times a power of two and fills the rest with zeros: 300 bytes
    // become 512, while exactly 256 stay 256. The padding is part of the result, so it is also in
    // the file and in what Bytes2Object receives.
    size_t capacity = 256;
    while (capacity < bytes.size()) capacity *= 2;
    bytes.resize(capacity, 0);
    return bytes;
}

nrbf::Graph DatFileTools::Bytes2Object(const std::vector<uint8_t>& bytes) { return nrbf::Read(bytes); }

namespace {

// The class's name without its namespace.
std::string ShortName(const std::string& typeName) {
    // Cuts after the last dot, so "a.b.C" gives "C"; a name without a dot comes back whole.
    auto dot = typeName.rfind('.');
    return dot == std::string::npos ? typeName : typeName.substr(dot + 1);
}

// The reference points to an object held through the graph's pointers, so it must not be used
// after the graph is gone.
const nrbf::ClassObject& ClassOf(const nrbf::Value& v, const char* what) {
    auto* c = std::get_if<nrbf::ClassObject*>(&v);
    if (!c) throw nrbf::FormatError(std::string(what) + " is not a record");
    return **c;
}

// The stored type must match exactly, with no conversion between number types: a Coin held as a
// 64-bit integer throws, although its value might fit.
template <class T> T As(const nrbf::ClassObject& c, const char* member) {
    const nrbf::Value& v = c.Get(member);
    if (auto* x = std::get_if<T>(&v)) return *x;
    throw nrbf::FormatError(std::string("member ") + member + " of " + c.typeName + " has the wrong type");
}

// A null string is accepted and becomes an empty one; any other value that is not a string throws.
std::string Text(const nrbf::Value& v, const char* what) {
    if (std::holds_alternative<nrbf::Null>(v)) return {};
    if (auto* s = nrbf::StringOf(v)) return *s;
    throw nrbf::FormatError(std::string(what) + " is not a string");
}

int32_t IntKey(const nrbf::Value& v) {
    if (auto* k = std::get_if<int32_t>(&v)) return *k;
    throw nrbf::FormatError("a map key is not an Int32");
}

} // namespace

SaveDataV10 DatFileTools::ToSaveDataV10(const nrbf::Graph& graph) {
    const auto& root = ClassOf(graph.root, "the save's root");
    // Only the short name is compared, so the namespace the class was saved under does not matter.
    if (ShortName(root.typeName) != "SaveDataV10") throw nrbf::FormatError("the save's root is " + root.typeName);
    // Fields are collected in a local record, so if one is bad the exception leaves the caller
    // with no half-filled save.
    SaveDataV10 s;
    s.Coin = As<int32_t>(root, "Coin");
    s.DriveMotoId = As<int32_t>(root, "DriveMotoId");
    s.Exp = As<int32_t>(root, "Exp");
    s.LastLoginDayStamp = As<int64_t>(root, "LastLoginDayStamp");
    for (const auto& [k, v] : nrbf::DictionaryEntries(ClassOf(root.Get("MusicData"), "MusicData"))) {
        const auto& m = ClassOf(v, "a song record");
        MusicData d;
        d.MusicId = Text(m.Get("MusicId"), "MusicId");
        d.IsUnlock = As<bool>(m, "IsUnlock");
        d.Score = As<int32_t>(m, "Score");
        d.IsLike = As<bool>(m, "IsLike");
        d.TpRatio = As<float>(m, "TpRatio");
        d.FinishTime = As<int32_t>(m, "FinishTime");
        // The key is read from the entry and not taken from MusicId, so a pair that differed when
        // saved still differs after loading.
        s.MusicData.Set(Text(k, "a song key"), std::move(d));
    }
    for (const auto& [k, v] : nrbf::DictionaryEntries(ClassOf(root.Get("MotoData"), "MotoData"))) {
        const auto& m = ClassOf(v, "a bike record");
        // The record's values are given by position, so their order must follow the fields of
        // MotoData. The awards below work the same way.
        s.MotoData.Set(IntKey(k), MotoData{As<int32_t>(m, "MotoId"), As<bool>(m, "IsUnlock")});
    }
    for (const auto& [k, v] : nrbf::DictionaryEntries(ClassOf(root.Get("AwardData"), "AwardData"))) {
        const auto& a = ClassOf(v, "an award record");
        s.AwardData.Set(IntKey(k), LvAwardData{As<int32_t>(a, "LvAwardId"), As<bool>(a, "IsReceive")});
    }
    return s;
}

} // namespace game
