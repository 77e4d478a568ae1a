#pragma once
// Authored data assets that map names to sprites or textures, and the two process-wide
// databases the framework launch loads.
#include "engine/assets/PackagedAssets.h"
#include "engine/core/Task.h"
#include "framework/core/StaticEditorUtlis.h"

#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>

namespace game {

template <typename T>
class ObjectDataBase : public engine::DataAsset {
public:
    using Map = std::map<std::string, std::shared_ptr<T>>;
    std::string Folder;

    virtual Map& GetDictionary() = 0;
    virtual void OnDataBaseUpdate(Map dictionary) = 0;

    // The object under `path`; throws "找不到匹配项" followed by the key when there is none.
    std::shared_ptr<T> GetObject(const std::string& path) {
        auto& d = GetDictionary();
        auto it = d.find(path);
        if (it == d.end()) throw std::runtime_error("找不到匹配项" + path);
        return it->second;
    }

    // Authoring only: a new map, filled from Folder when that folder exists, replaces the
    // current one. In the game LoadObject and the save do nothing.
    void UpdateDataBase() {
        Map map;
        std::error_code ec;
        if (!Folder.empty() && std::filesystem::is_directory(Folder, ec)) LoadObject("", Folder, map);
        OnDataBaseUpdate(std::move(map));
    }
    void UpdateSelf() {
        UpdateDataBase();
        StaticEditorUtlis::SaveAsset(*this);
    }
    void LoadObject(const std::string&, const std::string&, Map&) {}
    // The object's name, preceded by prefix unless the prefix is empty or white space.
    static std::string GetKey(const engine::Object& obj, const std::string& prefix);
};

template <typename T>
std::string ObjectDataBase<T>::GetKey(const engine::Object& obj, const std::string& prefix) {
    bool blank = prefix.find_first_not_of(" \t\r\n\v\f") == std::string::npos;
    return blank ? obj.name() : prefix + obj.name();
}

class SpriteDatabase : public ObjectDataBase<engine::Sprite> {
public:
    Map Dictionary;
    Map& GetDictionary() override { return Dictionary; }
    void OnDataBaseUpdate(Map d) override { Dictionary = std::move(d); }
};

class TextureDataBase : public ObjectDataBase<engine::Texture2D> {
public:
    Map Dictionary;
    Map& GetDictionary() override { return Dictionary; }
    void OnDataBaseUpdate(Map d) override { Dictionary = std::move(d); }
};

class DynamicSprites {
public:
    static constexpr const char* ICON_DATA_BASE_PATH = "Assets/GameData/UI/DynamicSprites.asset";
    static std::shared_ptr<SpriteDatabase>& Database();
    // Loads the database (never released); a failed load faults and leaves Database as it was.
    static engine::Task<> Build();
    // Throws "SpriteDatabase 未加载！" before the database is loaded.
    static std::shared_ptr<engine::Sprite> GetIcon(const std::string& key);
};

class DynamicTextures {
public:
    static constexpr const char* LOAD_PATH = "Assets/GameData/Textures/DynamicTexture.asset";
    static std::shared_ptr<TextureDataBase>& Database();
    static engine::Task<> Build();
    // Throws "TextureDataBase 未加载！" before the database is loaded.
    static std::shared_ptr<engine::Texture2D> GetTexture(const std::string& key);
};

// Registers the catalogue types "SpriteDatabase" and "TextureDataBase" ({"Folder": text,
// "entries": {key: address}}) and the framework's component types ("SpriteGroup",
// "MonoPoolObject", "AnimatorEventLoader", "AnimationEventLoader"). Idempotent.
void RegisterFrameworkAssetTypes();

} // namespace game
