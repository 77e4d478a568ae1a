#include "engine/assets/Catalog.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <set>
#include <stdexcept>

namespace engine {

bool CatalogEntry::HasKey(const std::string& key) const {
    return key == address || std::find(labels.begin(), labels.end(), key) != labels.end();
}

namespace {
bool SafeRelative(const std::string& file) {
    if (file.empty() || file.find('\0') != std::string::npos || file.find('\\') != std::string::npos) return false;
    std::filesystem::path p(file);
    if (p.is_absolute() || p.has_root_name()) return false;
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}
} // namespace

Catalog Catalog::Parse(const std::string& text) {
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text);
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("the asset catalogue is not valid JSON: ") + e.what());
    }
    if (!j.is_object() || !j.contains("assets") || !j["assets"].is_array())
        throw std::runtime_error("the asset catalogue has no \"assets\" list");
    Catalog c;
    std::set<std::string> seen;
    std::size_t index = 0;
    for (const auto& a : j["assets"]) {
        auto fail = [&](const std::string& why) {
            throw std::runtime_error("asset catalogue entry " + std::to_string(index) + ": " + why);
        };
        if (!a.is_object()) fail("not an object");
        CatalogEntry e;
        for (auto [key, out] : {std::pair{"address", &e.address}, std::pair{"file", &e.file}, std::pair{"type", &e.type}}) {
            if (!a.contains(key) || !a[key].is_string() || a[key].get<std::string>().empty())
                fail(std::string("needs a text \"") + key + "\"");
            *out = a[key].get<std::string>();
        }
        if (!SafeRelative(e.file)) fail("the file \"" + e.file + "\" must be a relative path inside the content folder");
        if (a.contains("labels")) {
            if (!a["labels"].is_array()) fail("\"labels\" must be a list of texts");
            for (const auto& l : a["labels"]) {
                if (!l.is_string()) fail("\"labels\" must be a list of texts");
                e.labels.push_back(l.get<std::string>());
            }
        }
        if (!seen.insert(e.address).second) fail("the address \"" + e.address + "\" is listed twice");
        c.entries_.push_back(std::move(e));
        ++index;
    }
    return c;
}

const CatalogEntry* Catalog::Find(const std::string& address) const {
    for (const auto& e : entries_)
        if (e.address == address) return &e;
    return nullptr;
}

std::vector<const CatalogEntry*> Catalog::Match(const std::vector<std::string>& keys, MergeMode mode) const {
    std::vector<const CatalogEntry*> out;
    if (keys.empty()) return out;
    for (const auto& e : entries_) {
        bool m = false;
        switch (mode) {
        case MergeMode::Union:
            m = std::any_of(keys.begin(), keys.end(), [&](const std::string& k) { return e.HasKey(k); });
            break;
        case MergeMode::Intersection:
            m = std::all_of(keys.begin(), keys.end(), [&](const std::string& k) { return e.HasKey(k); });
            break;
        default:
            m = e.HasKey(keys.front());
            break;
        }
        if (m) out.push_back(&e);
    }
    return out;
}

} // namespace engine
