#pragma once
// STAND-IN: the platform-services switch of the application configuration, used until the game
// constants are available from data/config. Replace the alias in VelkSdk.cpp and delete this file.
namespace game::standin {
struct AppConfig {
    static inline bool SDK_ON = true;
};
} // namespace game::standin
