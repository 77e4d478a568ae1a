/*
 * Gives seven type tables an enumeration each for their `_Enum` column and pairs every enumerator
 * with a text name for the JSON code. The row structs start the column as `_Enum{}`, which is 0
 * and so equals no enumerator until a value has been read. A new enumerator needs an entry both in
 * its enumeration and in the name list below.
 */
#pragma once
// Enumerations carried by the type tables (`_Enum` columns). All start at 1.
#include "engine/json/Json.h"

#include <cstdint>

namespace game {

enum class EnumAngleType : int32_t { Fixed = 1, Random = 2, RandomFixed = 3, FollowRoad = 4, FollowRoadUseXZPlane = 5 };
enum class EnumBonusType : int32_t { Moto = 1, Coin = 2 };
enum class EnumEffectType : int32_t { TextureEffect = 1, Emission = 2, Mat = 3 };
enum class EnumEquipType : int32_t { Weapon = 1, Armor = 2, Accessory = 3 };
enum class EnumGrade : int32_t { S = 1, A = 2, B = 3, C = 4, D = 5 };
enum class EnumUnlcokCondition : int32_t { PlayerLv = 1, Coin = 2 };
enum class EnumVfxType : int32_t { Default = 1, ToneFx = 2 };

// The text is a separate literal, so renaming an enumerator in C++ does not change the name used
// for it in JSON.
RR_JSON_ENUM_NAMES(EnumAngleType, {EnumAngleType::Fixed, "Fixed"}, {EnumAngleType::Random, "Random"},
                   {EnumAngleType::RandomFixed, "RandomFixed"}, {EnumAngleType::FollowRoad, "FollowRoad"},
                   {EnumAngleType::FollowRoadUseXZPlane, "FollowRoadUseXZPlane"})
RR_JSON_ENUM_NAMES(EnumBonusType, {EnumBonusType::Moto, "Moto"}, {EnumBonusType::Coin, "Coin"})
RR_JSON_ENUM_NAMES(EnumEffectType, {EnumEffectType::TextureEffect, "TextureEffect"},
                   {EnumEffectType::Emission, "Emission"}, {EnumEffectType::Mat, "Mat"})
RR_JSON_ENUM_NAMES(EnumEquipType, {EnumEquipType::Weapon, "Weapon"}, {EnumEquipType::Armor, "Armor"},
                   {EnumEquipType::Accessory, "Accessory"})
RR_JSON_ENUM_NAMES(EnumGrade, {EnumGrade::S, "S"}, {EnumGrade::A, "A"}, {EnumGrade::B, "B"}, {EnumGrade::C, "C"},
                   {EnumGrade::D, "D"})
RR_JSON_ENUM_NAMES(EnumUnlcokCondition, {EnumUnlcokCondition::PlayerLv, "PlayerLv"},
                   {EnumUnlcokCondition::Coin, "Coin"})
RR_JSON_ENUM_NAMES(EnumVfxType, {EnumVfxType::Default, "Default"}, {EnumVfxType::ToneFx, "ToneFx"})

} // namespace game
