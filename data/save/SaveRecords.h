#pragma once
// The records of the save file and their versions.
#include "data/save/MusicInfo.h"
#include "engine/core/KeyNotFoundException.h"

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace game {

enum class SaveDataVersion : int32_t { Version10 = 10, Version11 = 11 };

// "Version10", or the number for a value that has no name.
std::string ToString(SaveDataVersion version);

// A map that keeps its entries in insertion order, as the save stores them.
template <class K, class V>
class OrderedMap {
public:
    using Entry = std::pair<K, V>;

    bool ContainsKey(const K& key) const { return Index(key) >= 0; }
    V& at(const K& key) {
        auto i = Index(key);
        if (i < 0) throw engine::KeyNotFoundException(KeyText(key));
        return entries_[static_cast<size_t>(i)].second;
    }
    const V& at(const K& key) const { return const_cast<OrderedMap*>(this)->at(key); }
    // Adds the entry, or replaces the value of an existing key in place.
    void Set(const K& key, V value) {
        auto i = Index(key);
        if (i >= 0) entries_[static_cast<size_t>(i)].second = std::move(value);
        else entries_.emplace_back(key, std::move(value));
    }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }
    bool operator==(const OrderedMap&) const = default;

private:
    static std::string KeyText(const std::string& k) { return k; }
    static std::string KeyText(int32_t k) { return std::to_string(k); }
    std::ptrdiff_t Index(const K& key) const {
        for (size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].first == key) return static_cast<std::ptrdiff_t>(i);
        return -1;
    }
    std::vector<Entry> entries_;
};

class IInitData {
public:
    virtual ~IInitData() = default;
    virtual void InitData() = 0;
};

class ISaveData;

class IUpgradeFrom {
public:
    virtual ~IUpgradeFrom() = default;
    // `lastData` is the record of the previous version (any object read from the file).
    virtual void UpgradeFrom(const std::any& lastData) = 0;
};

class ISaveData : public IInitData, public IUpgradeFrom {};

class BaseSaveData : public ISaveData {
public:
    void InitData() override {}
    void UpgradeFrom(const std::any&) override {}

    // Copies every field of the parent's class from the parent into the child, which is of that
    // class or derives from it; for upgrade steps that keep the previous version's fields.
    template <class Parent, class Child>
        requires std::is_base_of_v<Parent, Child> && std::is_base_of_v<BaseSaveData, Parent>
    static void CopyFieldFrom(const Parent& parent, Child& child) {
        static_cast<Parent&>(child) = parent;
    }
};

struct MusicData {
    std::string MusicId;
    bool IsUnlock = false;
    int32_t Score = 0;
    bool IsLike = false;
    float TpRatio = 0.0f;
    int32_t FinishTime = 0;

    MusicData() = default;
    // Unlocked when free, or sold for coins at a price of 0 or less.
    explicit MusicData(const MusicInfo& info);
    bool operator==(const MusicData&) const = default;
};

struct MotoData {
    int32_t MotoId = 0;
    bool IsUnlock = false;
    bool operator==(const MotoData&) const = default;
};

struct LvAwardData {
    int32_t LvAwardId = 0;
    bool IsReceive = false;
    bool operator==(const LvAwardData&) const = default;
};

class SaveDataV10 : public BaseSaveData {
public:
    int32_t Coin = 0;
    OrderedMap<std::string, ::game::MusicData> MusicData;
    OrderedMap<int32_t, ::game::MotoData> MotoData;
    OrderedMap<int32_t, LvAwardData> AwardData;
    int32_t DriveMotoId = 0;
    int32_t Exp = 0;
    int64_t LastLoginDayStamp = 0;

    // New-save defaults: every bike locked but the default bike, which is driven; every award
    // unreceived; no songs; today's local midnight.
    void InitData() override;
    void UpgradeFrom(const std::any&) override {}

    bool operator==(const SaveDataV10& o) const {
        return Coin == o.Coin && MusicData == o.MusicData && MotoData == o.MotoData && AwardData == o.AwardData &&
               DriveMotoId == o.DriveMotoId && Exp == o.Exp && LastLoginDayStamp == o.LastLoginDayStamp;
    }
};

class SaveDataV11 : public ISaveData {
public:
    float Time = 0.0f;
    void InitData() override {}
    void UpgradeFrom(const std::any&) override {}
};

struct VersionInfo {
    SaveDataVersion Version = SaveDataVersion::Version10;
    int64_t BuildTimeStamp = 0;

    // Stamped with the Unix seconds of now.
    explicit VersionInfo(SaveDataVersion version);
    VersionInfo(SaveDataVersion version, int64_t stamp) : Version(version), BuildTimeStamp(stamp) {}
    // {"Version":10,"BuildTimeStamp":N}
    std::string ToJson() const;
};

// A new bike map (one locked record per bike row) and award map (one unreceived record per
// level-award row), in table order.
OrderedMap<int32_t, MotoData> CreateMotoData();
OrderedMap<int32_t, LvAwardData> CreateLvAwardData();

} // namespace game
