#pragma once
// The root record of the asset "tableData": one collection per table.
#include "data/tables/TableCollection.h"

#include <map>
#include <string>

namespace game {

// Every table in the asset's order: X(member, TypeSuffix, HasName). The member is the table's
// name in the asset and in every look-up; the row type is TableData<TypeSuffix>.
#define RR_DESIGN_TABLES(X)                         \
    X(level, Level, true)                           \
    X(equip, Equip, true)                           \
    X(equipType, EquipType, true)                   \
    X(equipExtand, EquipExtand, false)              \
    X(building, Building, true)                     \
    X(angleType, AngleType, true)                   \
    X(TutorialLevel, TutorialLevel, true)           \
    X(moto, Moto, true)                             \
    X(grade, Grade, true)                           \
    X(unlcokCondition, UnlcokCondition, true)       \
    X(localClip, LocalClip, true)                   \
    X(loacalMusicJson, LoacalMusicJson, true)       \
    X(vfx, Vfx, true)                               \
    X(vfxType, VfxType, true)                       \
    X(lvAward, LvAward, true)                       \
    X(bonusType, BonusType, true)                   \
    X(netUrls, NetUrls, true)                       \
    X(textureEffect, TextureEffect, true)           \
    X(emissionEffect, EmissionEffect, true)         \
    X(matEffect, MatEffect, true)                   \
    X(effectType, EffectType, true)                 \
    X(jumpAnimation, JumpAnimation, true)           \
    X(exp, Exp, true)                               \
    X(tone, Tone, true)                             \
    X(toneMaterial, ToneMaterial, true)

class TableData {
public:
#define RR_TABLE_MEMBER(member, Suffix, named) TableCollection##Suffix member;
    RR_DESIGN_TABLES(RR_TABLE_MEMBER)
#undef RR_TABLE_MEMBER

    TableData() = default;
    // Parses each table from its own text, keyed by table name; every table must be given.
    explicit TableData(const std::map<std::string, std::string>& tableTexts);

    // Every table must be present, each with its "Data", "IntKeys" and "StrKeys".
    RR_JSON_FIELDS(s, v) {
#define RR_TABLE_FIELD(member, Suffix, named) v(#member, s.member, engine::json::required);
        RR_DESIGN_TABLES(RR_TABLE_FIELD)
#undef RR_TABLE_FIELD
    }
};

} // namespace game
