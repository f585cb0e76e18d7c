// The game's version: written into the save file, stored with the rating question, shown as
// "v1.0.8" on the version label.
#pragma once

namespace HXGameVersion {
inline constexpr const char* GAME_VERSION = "1.0.8";
}
