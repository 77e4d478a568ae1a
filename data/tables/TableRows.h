/*
 * Declares a struct for each design table, with its columns listed once in RR_JSON_FIELDS. That
 * one list serves the JSON code and both text dumps, so a column left out of it is neither loaded
 * nor printed. TableRow supplies the dumps to each struct, and RR_TABLE_ROW supplies the two names
 * by which TableReader finds its table. Rows that refer to other rows keep the name as text and
 * gain a shared pointer to the row when LinkData runs.
 */
#pragma once
// The row records of the 25 design tables. Members are named as the asset's JSON members; an
// absent member keeps its empty default (0, false, empty text or list, no cell). Members whose name
// begins with an underscore and that hold a row are links: `LinkData` sets them from the text
// column they name once every table is loaded.
#include "data/tables/TableEnums.h"
#include "data/tables/TableItems.h"
#include "engine/core/NumberText.h"
#include "engine/json/Json.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace game {

// A forward declaration is enough, since LinkData only takes the reader by reference here; the
// bodies that call it are in the .cpp file.
class TableReader;

// Every row of every table.
class ITableData {
public:
    // Rows are passed around as ITableData pointers, and the virtual members are also what lets
    // the finders use dynamic_pointer_cast to get back to the concrete row type.
    virtual ~ITableData() = default;
    // The row as indented JSON, links included.
    virtual std::string ToFullString() const = 0;
    // "id:<id>", then one line "<column>:<value>" per scalar column, then the names of the list
    // and cell columns in reverse order inside angle brackets.
    virtual std::string ToSimpleString() const = 0;
    // Resolves the row's links through the reader; rows without links do nothing.
    virtual void LinkData(const TableReader& reader);
};

namespace detail {

// Builds ToSimpleString from a row's member list.
class SimpleStringVisitor {
public:
    // Sorts each column by its static type. The branches must be `if constexpr`, because Text has
    // no overload for an enumeration, list or optional cell and the last branch would not compile
    // for them.
    template <class T> void operator()(const char* name, const T& member) {
        using engine::json::detail::IsOptional;
        using engine::json::detail::IsVector;
        if constexpr (std::is_enum_v<T>) {
            // `_Enum` is left out
        } else if constexpr (IsVector<T>::value || IsOptional<T>::value) {
            // Only a view of the name is kept, so the name must outlive the visitor; the string
            // literals in the field lists do.
            collections_.push_back(name);
        } else {
            // The separator goes before each line but the first, so the text never ends in a
            // newline. A flag is used, so the test does not depend on what has been written.
            if (!first_) text_ += '\n';
            first_ = false;
            text_ += name;
            text_ += ':';
            text_ += Text(member);
        }
    }
    // Links arrive here and are dropped, which keeps the simple dump to the row's own columns.
    template <class T> void WriteOnly(const char*, const T&) {}

    // Works on a copy, so calling it does not alter what was gathered. For TableDataTone, whose
    // lists and cells are visited as xOffsetStyle, matEffect, spriteEffect, the last line is
    // "<spriteEffect,matEffect,xOffsetStyle>".
    std::string Result() const {
        std::string text = text_;
        if (!collections_.empty()) {
            text += "\n<";
            for (auto it = collections_.rbegin(); it != collections_.rend(); ++it) {
                // Adds a comma before every name except the first one written, which is the last
                // one gathered.
                if (it != collections_.rbegin()) text += ',';
                text += *it;
            }
            text += '>';
        }
        return text;
    }

private:
    // The overloads cover the scalar column types in use. A column of type int64_t or double would
    // be ambiguous between bool, int32_t and float, so it needs an overload of its own.
    static std::string Text(bool v) { return v ? "True" : "False"; }
    static std::string Text(int32_t v) { return std::to_string(v); }
    static std::string Text(float v) { return engine::FormatFloat(v); }
    static const std::string& Text(const std::string& v) { return v; }

    std::string text_;
    std::vector<std::string_view> collections_;
    bool first_ = true;
};

} // namespace detail

// Supplies the two text dumps from the row's member list.
template <class Self> class TableRow : public ITableData {
public:
    std::string ToFullString() const override {
        // The cast is valid only if `Self` is the struct that derives from this base, as in
        // `TableDataLevel : TableRow<TableDataLevel>`. Naming another row type there would read
        // the object as the wrong struct.
        return engine::json::ToJson(static_cast<const Self&>(*this), 2);
    }
    std::string ToSimpleString() const override {
        detail::SimpleStringVisitor visitor;
        // Fields calls the visitor once per column in the order listed, so that order is the order
        // of the lines. `id` is listed first in every row, which is why the dump starts with
        // "id:".
        Self::Fields(static_cast<const Self&>(*this), visitor);
        return visitor.Result();
    }
};

// Stringises both arguments: (TableDataMoto, moto) gives TypeName "TableDataMoto" and TableName
// "moto". The second must match the member in RR_DESIGN_TABLES exactly, because the reader
// registers tables under that spelling; a mismatch compiles but makes the typed finders throw.
#define RR_TABLE_ROW(Type, table)                                        \
    static constexpr std::string_view TypeName = #Type;                  \
    static constexpr std::string_view TableName = #table;

struct TableDataLevel : TableRow<TableDataLevel> {
    RR_TABLE_ROW(TableDataLevel, level)
    int32_t id = 0;
    std::string name;
    std::string audioClip;
    std::string json;
    RR_JSON_FIELDS(s, v) {
        v("id", s.id);
        v("name", s.name);
        v("audioClip", s.audioClip);
        v("json", s.json);
    }
};

struct TableDataEquipType : TableRow<TableDataEquipType> {
    RR_TABLE_ROW(TableDataEquipType, equipType)
    int32_t id = 0;
    std::string name;
    std::string enumName;
    // Optional, so a row without the cell can be told from one whose cell holds an empty list.
    std::optional<TableItemParam_Type2> param;
    // The braces set it to 0, which is none of the enumerators; a row that never received a value
    // therefore does not pass for Weapon, which is 1.
    EnumEquipType _Enum{};
    RR_JSON_FIELDS(s, v) {
        v("id", s.id);
        v("name", s.name);
        v("enumName", s.enumName);
        v("param", s.param);
        v("_Enum", s._Enum);
    }
};

struct TableDataEquip : TableRow<TableDataEquip> {
    RR_TABLE_ROW(TableDataEquip, equip)
    int32_t id = 0;
    std::string name;
    // The name of an `equipType` row and the source of `_equipType`. Changing it after loading
    // does not move the link.
    std::string equipType;
    int32_t atk = 0;
    float hp = 0;
    bool bind = false;
    std::vector<int32_t> intArr;
    std::vector<float> floatArr;
    // std::vector<bool> packs its elements and yields proxies, so a loop over it cannot bind
    // `bool&`; take the elements by value.
    std::vector<bool> boolArr;
    std::vector<std::string> stringArr;
    std::optional<TableItemUpgradeInfo_Type1> upgradeInfo;
    std::vector<TableItemParam_Type1> param;
    std::optional<TableItemMulParam> mulParam;
    // Null until LinkData runs. The row is shared with the `equipType` table and not copied, so
    // equips of one type point at the same object.
    std::shared_ptr<const TableDataEquipType> _equipType;
    void LinkData(const TableReader& reader) override;
    RR_JSON_FIELDS(s, v) {
        v("id", s.id);
        v("name", s.name);
        v("equipType", s.equipType);
        v("atk", s.atk);
        v("hp", s.hp);
        v("bind", s.bind);
        v("intArr", s.intArr);
        v("floatArr", s.floatArr);
        v("boolArr", s.boolArr);
        v("stringArr", s.stringArr);
        v("upgradeInfo", s.upgradeInfo);
        v("param", s.param);
        v("mulParam", s.mulParam);
        // Names the link for the full dump, where the type row appears nested in the equip.
        // SimpleStringVisitor ignores it.
        v.WriteOnly("_equipType", s._equipType);
    }
};

// The only table without a name column.
struct TableDataEquipExtand : TableRow<TableDataEquipExtand> {
    // Marked `false` in RR_DESIGN_TABLES, so TableReader gets FindEquipExtandById but no finder by
    // name.
    RR_TABLE_ROW(TableDataEquipExtand, equipExtand)
    int32_t id = 0;
    // Holds its values as text, unlike the cell of the same name in TableDataEquip, which holds
    // integers.
    std::optional<TableItemUpgradeInfo_Type2> upgradeInfo;
    std::optional<TableItemParam_Type1> param;
    RR_JSON_FIELDS(s, v) {
        v("id", s.id);
        v("upgradeInfo", s.upgradeInfo);
        v("param", s.param);
    }
};

struct TableDataAngleType : TableRow<TableDataAngleType> {
    RR_TABLE_ROW(TableDataAngleType, angleType)
    int32_t id = 0;
    std::string name;
    std::string enumName;
    // Read from its own column and not worked out from `enumName`, so the two have to be kept in
    // step in the table data.
    EnumAngleType _Enum{};
    RR_JSON_FIELDS(s, v) {
        v("id", s.id);
        v("name", s.name);
        v("enumName", s.enumName);
        v("_Enum", s._Enum);
    }
};

// Roadside buildings; level files name them by id.
struct TableDataBuilding : TableRow<TableDataBuilding> {
    RR_TABLE_ROW(TableDataBuilding, building)
    int32_t id = 0;
    std::string name;
    std::string prefab;
    std::string loadPath;
    int32_t weight = 0;
    float yOffsetMin = 0;
    float yOffsetMax = 0;
    float xOffsetMin = 0;
    float xOffsetMax = 0;
    float raduis = 0;
    float minGap = 0;
    bool zIncrease = false;
    bool deleteInJump = false;
    float deleteInJumpLeft = 0;
    float deleteInJumpRight = 0;
    std::string boneBuildingScript;
    // The name of an `angleType` row. A name that is not indexed there makes the TableReader
    // constructor throw, so one bad building stops the whole load.
    std::string angleType;
    // Both arguments stay as text and are not parsed on loading, so a malformed value is not
    // noticed at that point.
    std::string angleArg1;
    std::string angleArg2;
    // These cells hold names that LinkData does not resolve. TableExtension looks them up on each
    // call, so a wrong effect name shows up only when the effect is asked for, not on loading.
    std::vector<TableItemNodeEffect> nodeEffect;
    // Gives the angle type's `_Enum` directly, without another look-up by name.
    std::shared_ptr<const TableDataAngleType> _angleType;
    void LinkData(const TableReader& reader) override;
    RR_JSON_FIELDS(s, v) {
        v("id", s.id);
        v("name", s.name);
        v("prefab", s.prefab);
        v("loadPath", s.loadPath);
        v("weight", s.weight);
        v("yOffsetMin", s.yOffsetMin);
        v("yOffsetMax", s.yOffsetMax);
        v("xOffsetMin", s.xOffsetMin);
        v("xOffsetMax", s.xOffsetMax);
        v("raduis", s.raduis);
        v("minGap", s.minGap);
        v("zIncrease", s.zIncrease);
        v("deleteInJump", s.deleteInJump);
        v("deleteInJumpLeft", s.deleteInJumpLeft);
        v("deleteInJumpRight", s.deleteInJumpRight);
        v("boneBuildingScript", s.boneBuildingScript);
        v("angleType", s.angleType);
        v("angleArg1", s.angleArg1);
        v("angleArg2", s.angleArg2);
        v("nodeEffect", s.nodeEffect);
        v.WriteOnly("_angleType", s._angleType);
    }
};

struct TableDataTutorialLevel : TableRow<TableDataTutorialLevel> {
    // The table name starts with a capital, unlike the others. Look-ups compare text exactly, so
    // "tutorialLevel" finds nothing.
    RR_TABLE_ROW(TableDataTutorialLevel, TutorialLevel)
    int32_t id = 0;
    std::string name;
    std::string clipLoadPath;
    std::string musicJson;
    std::string singer;
    std::string songName;
    RR_JSON_FIELDS(s, v) {
        v("id", s.id);
        v("name", s.name);
        v("clipLoadPath", s.clipLoadPath);
        v("musicJson", s.musicJson);
        v("singer", s.singer);
        v("songName", s.songName);
    }
};

struct TableDataGrade : TableRow<TableDataGrade> {
    RR_TABLE_ROW(TableDataGrade, grade)
    int32_t id = 0;
    std::string name;
    std::string enumName;
    // The numbers run from S = 1 to D = 5, so an ascending sort puts S first.
    EnumGrade _Enum{};
    RR_JSON_FIELDS(s, v) {
        v("id", s.id);
        v("name", s.name);
        v("enumName", s.enumName);
        v("_Enum", s._Enum);
    }
};

struct TableDataUnlcokCondition : TableRow<TableDataUnlcokCondition> {
    // The spelling is part of the data: the same letters form the asset's key, the table name and,
    // through token pasting, the finder FindUnlcokConditionById. Changing it in one place breaks
    // the match with the rest.
    RR_TABLE_ROW(TableDataUnlcokCondition, unlcokCondition)
    int32_t id = 0;
    std::string name;
    std::string enumName;
    EnumUnlcokCondition _Enum{};
    RR_JSON_FIELDS(s, v) {
        v("id", s.id);
        v("name", s.name);
        v("enumName", s.enumName);
        v("_Enum", s._Enum);
    }
};

// The bikes.
struct TableDataMoto : TableRow<TableDataMoto> {
    RR_TABLE_ROW(TableDataMoto, moto)
    int32_t id = 0;
    std::string name;
    int32_t rarity = 0;
    // The name of a `grade` row, while `rarity` above is a plain number that is not linked to
    // anything.
    std::string grade;
    int32_t displayNameId = 0;
    std::string unlockCondition;
    int32_t unlockArg = 0;
    std::string icon;
    std::string prefab;
    std::string frontWheel;
    std::string rearWheel;
    std::string body;
    std::string driveAnimation;
    std::string startFireVfxPoint;
    // The only list in this row, so its simple dump ends with "<fireVfxPoints>".
    std::vector<std::string> fireVfxPoints;
    std::string motoLight;
    std::shared_ptr<const TableDataGrade> _grade;
    // The column is spelled `unlockCondition` but the table it points to is `unlcokCondition`.
    // LinkData sets this after `_grade`, and either look-up can throw.
    std::shared_ptr<const TableDataUnlcokCondition> _unlockCondition;
    void LinkData(const TableReader& reader) override;
    RR_JSON_FIELDS(s, v) {
        v("id", s.id);
        v("name", s.name);
        v("rarity", s.rarity);
        v("grade", s.grade);
        v("displayNameId", s.displayNameId);
        v("unlockCondition", s.unlockCondition);
        v("unlockArg", s.unlockArg);
        v("icon", s.icon);
        v("prefab", s.prefab);
        v("frontWheel", s.frontWheel);
        v("rearWheel", s.rearWheel);
        v("body", s.body);
        v("driveAnimation", s.driveAnimation);
        v("startFireVfxPoint", s.startFireVfxPoint);
        v("fireVfxPoints", s.fireVfxPoints);
        v("motoLight", s.motoLight);
        v.WriteOnly("_grade", s._grade);
        v.WriteOnly("_unlockCondition", s._unlockCondition);
    }
};

// Song audio that ships in the package, by audio file name.
struct TableDataLocalClip : TableRow<TableDataLocalClip> {
    RR_TABLE_ROW(TableDataLocalClip, localClip)
    int32_t id = 0;
    std::string name;
    std::string loadPath;
    RR_JSON_FIELDS(s, v) {
        v("id", s.id);
        v("name", s.name);
        v("loadPath", s.loadPath);
    }
};

struct TableDataLoacalMusicJson : TableRow<TableDataLoacalMusicJson> {
    // As with the other tables, the key follows the asset's own spelling, so a search for
    // "localMusicJson" finds nothing.
    RR_TABLE_ROW(TableDataLoacalMusicJson, loacalMusicJson)
    int32_t id = 0;
    std::string name;
    std::string loadPath;
    RR_JSON_FIELDS(s, v) {
        v("id", s.id);
        v("name", s.name);
        v("loadPath", s.loadPath);
    }
};

struct TableDataVfxType : TableRow<TableDataVfxType> {
    RR_TABLE_ROW(TableDataVfxType, vfxType)
    int32_t id = 0;
    std::string name;
    std::string enumName;
    // Tells Default (1) from ToneFx (2); a TableDataVfx row reaches it through `_vfxType`.
    EnumVfxType _Enum{};
    RR_JSON_FIELDS(s, v) {
        v("id", s.id);
        v("name", s.name);
        v("enumName", s.enumName);
        v("_Enum", s._Enum);
    }
};

// Pooled particle effects, by effect id.
struct TableDataVfx : TableRow<TableDataVfx> {
    RR_TABLE_ROW(TableDataVfx, vfx)
    int32_t id = 0;
    std::string name;
    std::string vfxType;
    std::string loadPath;
    int32_t preloadCount = 0;
    // The field list uses this spelling as the JSON key, so renaming the key would leave the
    // column at false for data that still has the old one.
    bool audtoRecycle = false;
    float recycleTime = 0;
    // Shared with the `vfxType` table and set from the `vfxType` text; null in a row that has not
    // been linked.
    std::shared_ptr<const TableDataVfxType> _vfxType;
    void LinkData(const TableReader& reader) override;
    RR_JSON_FIELDS(s, v) {
        v("id", s.id);
        v("name", s.name);
        v("vfxType", s.vfxType);
        v("loadPath", s.loadPath);
        v("preloadCount", s.preloadCount);
        v("audtoRecycle", s.audtoRecycle);
        v("recycleTime", s.recycleTime);
        v.WriteOnly("_vfxType", s._vfxType);
    }
};

struct TableDataBonusType : TableRow<TableDataBonusType> {
    RR_TABLE_ROW(TableDataBonusType, bonusType)
    int32_t id = 0;
    std::string name;
    std::string enumName;
    // Decides how the `arg` of an award is to be read: Moto calls for a bike name and Coin for a
    // number.
    EnumBonusType _Enum{};
    RR_JSON_FIELDS(s, v) {
        v("id", s.id);
        v("name", s.name);
        v("enumName", s.enumName);
        v("_Enum", s._Enum);
    }
};

// Career awards, by the player level that gives them.
struct TableDataLvAward : TableRow<TableDataLvAward> {
    RR_TABLE_ROW(TableDataLvAward, lvAward)
    int32_t id = 0;
    std::string name;
    std::string bonusType;
    // Text because its meaning depends on the bonus type. With Coin, "500" goes through
    // TableExtension::GetCoin and gives 500; with Moto, the text is a `moto` name for GetMotoInfo.
    // It is not checked on loading, so the caller must test `_bonusType` first and be ready for
    // either call to throw.
    std::string arg;
    std::shared_ptr<const TableDataBonusType> _bonusType;
    void LinkData(const TableReader& reader) override;
    RR_JSON_FIELDS(s, v) {
        v("id", s.id);
        v("name", s.name);
        v("bonusType", s.bonusType);
        v("arg", s.arg);
        v.WriteOnly("_bonusType", s._bonusType);
    }
};

// Content-server addresses; the game reads row 1.
struct TableDataNetUrls : TableRow<TableDataNetUrls> {
    RR_TABLE_ROW(TableDataNetUrls, netUrls)
    int32_t id = 0;
    std::string name;
    std::string libUrl;
    std::string musicJsonFolderUrl;
    std::string buildInRecommendUrl;
    RR_JSON_FIELDS(s, v) {
        v("id", s.id);
        v("name", s.name);
        v("libUrl", s.libUrl);
        v("musicJsonFolderUrl", s.musicJsonFolderUrl);
        v("buildInRecommendUrl", s.buildInRecommendUrl);
    }
};

struct TableDataTextureEffect : TableRow<TableDataTextureEffect> {
    RR_TABLE_ROW(TableDataTextureEffect, textureEffect)
    int32_t id = 0;
    std::string name;
    // Two separate lists, read independently; nothing here makes their lengths equal, so do not
    // index one by the size of the other.
    std::vector<std::string> textures;
    std::vector<std::string> emissions;
    float timeMin = 0;
    float timeMax = 0;
    RR_JSON_FIELDS(s, v) {
        v("id", s.id);
        v("name", s.name);
        v("textures", s.textures);
        v("emissions", s.emissions);
        v("timeMin", s.timeMin);
        v("timeMax", s.timeMax);
    }
};

struct TableDataEmissionEffect : TableRow<TableDataEmissionEffect> {
    RR_TABLE_ROW(TableDataEmissionEffect, emissionEffect)
    int32_t id = 0;
    std::string name;
    float intensity = 0;
    float durationMin = 0;
    float durationMax = 0;
    // Channels are kept as they stand in the table, on the 0 to 255 scale; TableExtension::_Color
    // turns a cell into an engine::Color.
    std::vector<TableItemColor> color;
    RR_JSON_FIELDS(s, v) {
        v("id", s.id);
        v("name", s.name);
        v("intensity", s.intensity);
        v("durationMin", s.durationMin);
        v("durationMax", s.durationMax);
        v("color", s.color);
    }
};

struct TableDataMatEffect : TableRow<TableDataMatEffect> {
    // These rows are what a node effect of type Mat names. The `matEffect` column of TableDataTone
    // is something else: a list of TableItemMatEffect cells stored in the row itself.
    RR_TABLE_ROW(TableDataMatEffect, matEffect)
    int32_t id = 0;
    std::string name;
    std::string mat1;
    std::string mat2;
    float timeMin = 0;
    float timeMax = 0;
    RR_JSON_FIELDS(s, v) {
        v("id", s.id);
        v("name", s.name);
        v("mat1", s.mat1);
        v("mat2", s.mat2);
        v("timeMin", s.timeMin);
        v("timeMax", s.timeMax);
    }
};

// The one type table whose text column is `enumname`.
struct TableDataEffectType : TableRow<TableDataEffectType> {
    RR_TABLE_ROW(TableDataEffectType, effectType)
    int32_t id = 0;
    std::string name;
    std::string enumname;
    // Selects the table for a node effect's names: TextureEffect leads to `textureEffect`,
    // Emission to `emissionEffect` and Mat to `matEffect`.
    EnumEffectType _Enum{};
    RR_JSON_FIELDS(s, v) {
        v("id", s.id);
        v("name", s.name);
        v("enumname", s.enumname);
        v("_Enum", s._Enum);
    }
};

struct TableDataJumpAnimation : TableRow<TableDataJumpAnimation> {
    RR_TABLE_ROW(TableDataJumpAnimation, jumpAnimation)
    int32_t id = 0;
    std::string name;
    float clipMsMin = 0;
    float clipMsMax = 0;
    int32_t jumpId = 0;
    // The key is read with exactly these letters, and a JSON member spelled otherwise would leave
    // the text empty.
    std::string animtionName;
    float openJumpShowNormalized = 0;
    float closeJumpShowNormalized = 0;
    RR_JSON_FIELDS(s, v) {
        v("id", s.id);
        v("name", s.name);
        v("clipMsMin", s.clipMsMin);
        v("clipMsMax", s.clipMsMax);
        v("jumpId", s.jumpId);
        v("animtionName", s.animtionName);
        v("openJumpShowNormalized", s.openJumpShowNormalized);
        v("closeJumpShowNormalized", s.closeJumpShowNormalized);
    }
};

// Player levels: `upExp` is the experience from this level to the next.
struct TableDataExp : TableRow<TableDataExp> {
    RR_TABLE_ROW(TableDataExp, exp)
    int32_t id = 0;
    std::string name;
    // An amount for one level and not a running total: with 100 on level 1 and 150 on level 2,
    // reaching level 3 from the start of level 1 takes 250.
    int32_t upExp = 0;
    RR_JSON_FIELDS(s, v) {
        v("id", s.id);
        v("name", s.name);
        v("upExp", s.upExp);
    }
};

// Kinds of road element, by tone id.
struct TableDataTone : TableRow<TableDataTone> {
    RR_TABLE_ROW(TableDataTone, tone)
    int32_t id = 0;
    std::string name;
    std::string prefab;
    std::string loadPath;
    int32_t preloadCount = 0;
    float triggerSize = 0;
    // Test for a value before use, since the cell may be absent; the same holds for
    // `spriteEffect`. `matEffect` is a list and is simply empty when absent.
    std::optional<TableItemXOffsetStyle> xOffsetStyle;
    std::vector<TableItemMatEffect> matEffect;
    std::optional<TableItemSpriteEffect> spriteEffect;
    RR_JSON_FIELDS(s, v) {
        v("id", s.id);
        v("name", s.name);
        v("prefab", s.prefab);
        v("loadPath", s.loadPath);
        v("preloadCount", s.preloadCount);
        v("triggerSize", s.triggerSize);
        v("xOffsetStyle", s.xOffsetStyle);
        v("matEffect", s.matEffect);
        v("spriteEffect", s.spriteEffect);
    }
};

struct TableDataToneMaterial : TableRow<TableDataToneMaterial> {
    // Has no links, so it keeps the empty LinkData of ITableData.
    RR_TABLE_ROW(TableDataToneMaterial, toneMaterial)
    int32_t id = 0;
    std::string name;
    std::string loadPath;
    RR_JSON_FIELDS(s, v) {
        v("id", s.id);
        v("name", s.name);
        v("loadPath", s.loadPath);
    }
};

#undef RR_TABLE_ROW

} // namespace game
