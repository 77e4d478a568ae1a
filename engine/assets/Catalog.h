#pragma once
// The asset catalogue: every packaged address with its file (relative to the content root), its
// asset type and its labels. Stored as content/catalog.json:
//   {"assets": [{"address": "Assets/GameData/UI/Panel/MainPanel.prefab",
//                "file": "GameData/UI/Panel/MainPanel.prefab.json",
//                "type": "Prefab", "labels": ["UI"]}, ...]}
#include <string>
#include <vector>

namespace engine {

// How the keys of a multi-key load combine (the numbers are the loader's).
enum class MergeMode { None = 0, UseFirst = 0, Union = 1, Intersection = 2 };

struct CatalogEntry {
    std::string address;
    std::string file;
    std::string type;
    std::vector<std::string> labels;
    // A key names the entry when it is its address or one of its labels.
    bool HasKey(const std::string& key) const;
};

class Catalog {
public:
    Catalog() = default;
    // Parses catalogue text; throws std::runtime_error for malformed text, a missing member,
    // a duplicate address or a file path that is absolute or climbs out with "..".
    static Catalog Parse(const std::string& text);

    const std::vector<CatalogEntry>& entries() const { return entries_; }
    const CatalogEntry* Find(const std::string& address) const;
    // Entries named by the keys, in catalogue order: Union, any key; Intersection, every key;
    // None, the first key only. No keys match nothing.
    std::vector<const CatalogEntry*> Match(const std::vector<std::string>& keys, MergeMode mode) const;

private:
    std::vector<CatalogEntry> entries_;
};

} // namespace engine
