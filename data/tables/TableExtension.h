#pragma once
// What the game makes of a node effect, a colour cell or a level award. The look-ups read
// TableTool::Reader(), so the tables must be loaded.
#include "data/tables/TableRows.h"
#include "engine/math/Color.h"

#include <cstdint>
#include <memory>

namespace game {

class TableExtension {
public:
    static EnumEffectType _EffectType(const TableItemNodeEffect& effect);
    static std::shared_ptr<const TableDataTextureEffect> _NormalTextureEffect(const TableItemNodeEffect& effect);
    static std::shared_ptr<const TableDataTextureEffect> _SpecialTextureEffect(const TableItemNodeEffect& effect);
    static std::shared_ptr<const TableDataEmissionEffect> _NormalEmissionEffect(const TableItemNodeEffect& effect);
    static std::shared_ptr<const TableDataEmissionEffect> _SpecialEmissionEffect(const TableItemNodeEffect& effect);
    static std::shared_ptr<const TableDataMatEffect> _NormalMatEffect(const TableItemNodeEffect& effect);
    static std::shared_ptr<const TableDataMatEffect> _SpecialMatEffect(const TableItemNodeEffect& effect);
    // Channels divided by 255, unclamped.
    static engine::Color _Color(const TableItemColor& color);
    // `arg` as a decimal integer; throws std::invalid_argument for other text and
    // std::overflow_error outside the 32-bit range.
    static int32_t GetCoin(const TableDataLvAward& award);
    // The bike named by `arg`.
    static std::shared_ptr<const TableDataMoto> GetMotoInfo(const TableDataLvAward& award);
};

} // namespace game
