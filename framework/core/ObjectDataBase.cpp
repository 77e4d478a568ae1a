/*
 * Loads key-to-asset databases from JSON and serves sprites and textures from them by key.
 * RegisterFrameworkAssetTypes ties each database type name to a LoadDatabase instance, Build loads
 * one database into a static slot, and the getters read that slot. A getter throws until a Build
 * of its database has completed.
 */
#include "framework/core/ObjectDataBase.h"

#include "framework/core/AnimationEventLoader.h"
#include "framework/core/MonoPool.h"
#include "framework/core/SpriteGroup.h"

namespace game {
namespace {

// An entry such as "coin": "icons/coin" is loaded through dep and stored under "coin". A missing
// "Folder" gives an empty string and missing "entries" an empty database.
template <typename DB, typename T>
std::shared_ptr<engine::Asset> LoadDatabase(const engine::PackagedAssets::Source& src,
                                            const engine::PackagedAssets::LoadDependency& dep) {
    engine::Json j;
    try {
        j = engine::Json::parse(src.bytes);
    } catch (const std::exception& e) {
        throw std::runtime_error("\"" + src.path + "\" is not valid JSON: " + e.what());
    }
    auto db = std::make_shared<DB>();
    db->Folder = j.value("Folder", std::string());
    typename DB::Map map;
    const engine::Json entries = j.value("entries", engine::Json::object());
    for (auto& [key, address] : entries.items()) {
        auto a = std::dynamic_pointer_cast<T>(dep(address.template get<std::string>()));
        // The cast gives null both for an asset of another type and for a null result from dep, so
        // either one ends the load.
        if (!a) throw std::runtime_error("the entry \"" + key + "\" is not of the database's asset type");
        map.emplace(key, std::move(a));
    }
    // Handed over only when every entry has resolved, so a failed load never yields a partly
    // filled database.
    db->OnDataBaseUpdate(std::move(map));
    return db;
}

// The slot has to outlive the suspended coroutine; both callers pass the address of a
// function-local static. While a rebuild is loading, the getters go on using the previous
// database.
template <typename DB>
engine::Task<> BuildDatabase(const char* address, std::shared_ptr<DB>* slot) {
    auto handle = engine::PackagedAssets::LoadAssetAsync<DB>(address);
    std::shared_ptr<DB> db = co_await handle; // throws on failure; the slot keeps its value
    *slot = db;
}

} // namespace

std::shared_ptr<SpriteDatabase>& DynamicSprites::Database() {
    static std::shared_ptr<SpriteDatabase> db;
    return db;
}

engine::Task<> DynamicSprites::Build() { return BuildDatabase<SpriteDatabase>(ICON_DATA_BASE_PATH, &Database()); }

std::shared_ptr<engine::Sprite> DynamicSprites::GetIcon(const std::string& key) {
    if (!Database()) throw std::runtime_error("SpriteDatabase 未加载！");
    return Database()->GetObject(key);
}

std::shared_ptr<TextureDataBase>& DynamicTextures::Database() {
    static std::shared_ptr<TextureDataBase> db;
    return db;
}

engine::Task<> DynamicTextures::Build() { return BuildDatabase<TextureDataBase>(LOAD_PATH, &Database()); }

std::shared_ptr<engine::Texture2D> DynamicTextures::GetTexture(const std::string& key) {
    if (!Database()) throw std::runtime_error("TextureDataBase 未加载！");
    return Database()->GetObject(key);
}

void RegisterFrameworkAssetTypes() {
    // The template arguments fix the database class and the type its entries must have, here
    // engine::Sprite.
    engine::PackagedAssets::RegisterAssetType("SpriteDatabase", LoadDatabase<SpriteDatabase, engine::Sprite>);
    engine::PackagedAssets::RegisterAssetType("TextureDataBase", LoadDatabase<TextureDataBase, engine::Texture2D>);
    engine::ComponentRegistry::Register<SpriteGroup>("SpriteGroup").Field("Sprites", &SpriteGroup::Sprites);
    engine::ComponentRegistry::Register<MonoPoolObject>("MonoPoolObject");
    engine::ComponentRegistry::Register<AnimatorEventLoader>("AnimatorEventLoader");
    engine::ComponentRegistry::Register<AnimationEventLoader>("AnimationEventLoader");
}

} // namespace game
