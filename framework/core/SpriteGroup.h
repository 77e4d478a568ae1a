#pragma once
#include "engine/assets/Asset.h"
#include "engine/core/GameObject.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

// An authored array of sprites.
class SpriteGroup : public engine::Behaviour {
public:
    std::vector<std::shared_ptr<engine::Sprite>> Sprites;
    // The first sprite whose name equals `name` exactly; none when there is none.
    std::shared_ptr<engine::Sprite> GetSprite(const std::string& name) const {
        for (auto& s : Sprites)
            if (s && s->name() == name) return s;
        return nullptr;
    }
    // The sprite at `index`; none outside the array.
    std::shared_ptr<engine::Sprite> GetSprite(int index) const {
        if (index < 0 || index >= static_cast<int>(Sprites.size())) return nullptr;
        return Sprites[static_cast<std::size_t>(index)];
    }
};

} // namespace game
