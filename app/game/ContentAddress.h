#pragma once
#include <string>

namespace game {

// Points the design tables' content addresses (netUrls row 1) at one content server:
// <base>/songs.json for the song list, <base>/levels for the level files and
// <base>/recommend/games.json for the cross-promotion list. The tables must be built.
void ApplyContentAddress(const std::string& baseUrl);

} // namespace game
