#pragma once
// The scene-surviving carrier of the level to play. Only what the song caches read lives here so
// far; the ride's level hand-over fills in the rest.
#include "framework/core/MonoSingleton.h"

#include <string>

namespace game {

class GameManager : public MonoSingleton<GameManager> {
public:
    static constexpr const char* ClassName = "GameManager";

    // The id of the song whose audio is handed to the level being entered or ridden; empty when
    // none (the tutorial, or back in the menu).
    std::string LevelMusicId;

protected:
    void Init() override { engine::Object::DontDestroyOnLoad(engine::Ref<engine::Object>(gameObject())); }
};

} // namespace game
