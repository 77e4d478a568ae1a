#pragma once

namespace game {

// Authoring-tool operations; in the game they do nothing.
class StaticEditorUtlis {
public:
    template <typename Asset>
    static void SaveAsset(const Asset& asset) {
        (void)asset;
    }
};

} // namespace game
