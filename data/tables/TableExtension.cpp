/*
 * Turns the text and numbers held in table cells into rows, colours and integers. A node effect is
 * resolved in two steps: its type is looked up first, and the caller then picks the texture,
 * emission or material getter that fits that type.
 */
#include "data/tables/TableExtension.h"

#include "data/tables/TableTool.h"

#include <cctype>
#include <stdexcept>

namespace game {

EnumEffectType TableExtension::_EffectType(const TableItemNodeEffect& effect) {
    return TableTool::Reader()->FindEffectTypeByName(effect.effectType)->_Enum;
}

// `normal` is only a name, so the same text could be sought in any of the three effect tables;
// call this when `_EffectType` gives TextureEffect.
std::shared_ptr<const TableDataTextureEffect> TableExtension::_NormalTextureEffect(const TableItemNodeEffect& effect) {
    return TableTool::Reader()->FindTextureEffectByName(effect.normal);
}

std::shared_ptr<const TableDataTextureEffect> TableExtension::_SpecialTextureEffect(const TableItemNodeEffect& effect) {
    return TableTool::Reader()->FindTextureEffectByName(effect.special);
}

std::shared_ptr<const TableDataEmissionEffect> TableExtension::_NormalEmissionEffect(const TableItemNodeEffect& effect) {
    return TableTool::Reader()->FindEmissionEffectByName(effect.normal);
}

std::shared_ptr<const TableDataEmissionEffect> TableExtension::_SpecialEmissionEffect(const TableItemNodeEffect& effect) {
    return TableTool::Reader()->FindEmissionEffectByName(effect.special);
}

std::shared_ptr<const TableDataMatEffect> TableExtension::_NormalMatEffect(const TableItemNodeEffect& effect) {
    return TableTool::Reader()->FindMatEffectByName(effect.normal);
}

std::shared_ptr<const TableDataMatEffect> TableExtension::_SpecialMatEffect(const TableItemNodeEffect& effect) {
    return TableTool::Reader()->FindMatEffectByName(effect.special);
}

engine::Color TableExtension::_Color(const TableItemColor& color) {
    // The cell declares its channels as a, b, g, r, so they are passed by name here; 255 becomes
    // 1.0 and 510 would become 2.0.
    return {color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f};
}

int32_t TableExtension::GetCoin(const TableDataLvAward& award) {
    // Decimal text with optional surrounding white space and sign, as the runtime's integer parse.
    const std::string& text = award.arg;
    std::size_t i = 0, end = text.size();
    while (i < end && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    while (end > i && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    bool negative = false;
    // One sign at most is taken, after trimming: "-12" goes on with "12", while "- 12" fails at
    // the inner space.
    if (i < end && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == end) throw std::invalid_argument("Input string was not in a correct format.");
    int64_t value = 0;
    for (; i < end; ++i) {
        char c = text[i];
        if (c < '0' || c > '9') throw std::invalid_argument("Input string was not in a correct format.");
        value = value * 10 + (c - '0');
        // The limit is one above the largest int32_t so that "-2147483648" can pass, and testing
        // after each digit keeps `value` far from overflowing int64_t.
        if (value > 2147483648LL) throw std::overflow_error("Value was either too large or too small for an Int32.");
    }
    if (negative) value = -value;
    // Catches a positive 2147483648, which the loop lets through.
    if (value > 2147483647LL) throw std::overflow_error("Value was either too large or too small for an Int32.");
    return static_cast<int32_t>(value);
}

std::shared_ptr<const TableDataMoto> TableExtension::GetMotoInfo(const TableDataLvAward& award) {
    return TableTool::Reader()->FindMotoByName(award.arg);
}

} // namespace game
