#pragma once
// Cell records: the structured values some table columns hold.
#include "engine/json/Json.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

// Effects on named nodes of a building: `effectType` names an `effectType` row, which selects the
// effect table that `normal` and `special` (climax state) name rows of.
struct TableItemNodeEffect {
    std::string effectType;
    std::vector<std::string> nodes;
    std::string normal;
    std::string special;
    RR_JSON_FIELDS(s, v) {
        v("effectType", s.effectType);
        v("nodes", s.nodes);
        v("normal", s.normal);
        v("special", s.special);
    }
};

// Nodes whose material switches between a normal and a climax-state material.
struct TableItemMatEffect {
    std::vector<std::string> nodes;
    std::string normal;
    std::string special;
    RR_JSON_FIELDS(s, v) {
        v("nodes", s.nodes);
        v("normal", s.normal);
        v("special", s.special);
    }
};

// Nodes whose sprite switches between a normal and a climax-state sprite.
struct TableItemSpriteEffect {
    std::vector<std::string> nodes;
    std::string normal;
    std::string special;
    RR_JSON_FIELDS(s, v) {
        v("nodes", s.nodes);
        v("normal", s.normal);
        v("special", s.special);
    }
};

// A colour with channels from 0 to 255.
struct TableItemColor {
    float a = 0;
    float b = 0;
    float g = 0;
    float r = 0;
    RR_JSON_FIELDS(s, v) {
        v("a", s.a);
        v("b", s.b);
        v("g", s.g);
        v("r", s.r);
    }
};

struct TableItemXOffsetStyle {
    std::vector<float> xValue;
    RR_JSON_FIELDS(s, v) { v("xValue", s.xValue); }
};

struct TableItemParam_Type1 {
    std::string arg1;
    std::string arg2;
    std::string arg3;
    RR_JSON_FIELDS(s, v) {
        v("arg1", s.arg1);
        v("arg2", s.arg2);
        v("arg3", s.arg3);
    }
};

struct TableItemParam_Type2 {
    std::vector<std::vector<int32_t>> arg1x;
    RR_JSON_FIELDS(s, v) { v("arg1x", s.arg1x); }
};

struct TableItemMulParam {
    std::string arg4;
    std::vector<TableItemParam_Type1> param;
    RR_JSON_FIELDS(s, v) {
        v("arg4", s.arg4);
        v("param", s.param);
    }
};

struct TableItemUpgradeInfo_Type1 {
    std::vector<int32_t> upValue;
    RR_JSON_FIELDS(s, v) { v("upValue", s.upValue); }
};

struct TableItemUpgradeInfo_Type2 {
    std::vector<std::string> upValue;
    RR_JSON_FIELDS(s, v) { v("upValue", s.upValue); }
};

} // namespace game
