/*
 * Numbers the game's screens and pairs each number with its name as text.
 */
#pragma once
#include <array>
#include <cstdint>
#include <span>

#include "platform/core/Fields.h"

namespace game::UIHelp {

// The screens of the game by number; the holder remembers the page last entered.
enum class MenuPages : int32_t {
  MainMenu = 0,
  Settings = 1,
  Lobby = 2,
  LobbyMainMenu = 3,
  GameOptionsMenu = 4,
  UpgradesMenu = 5,
  Modes = 6,
  Map = 7,
  // 8 is not used, so a page's number is not always its index in kNames: ShowDemo is 9 but sits at
  // index 8.
  ShowDemo = 9,
  Game = 10,
  LoadingGameMenu = 11,
  RaceUI = 12,
  PauseMenu = 13,
  GameOverMenu = 14,
};

// The argument only selects the overload; its value is not read. The span stays valid because the
// table is static.
inline std::span<const platform::EnumName> EnumNames(MenuPages) {
  static constexpr std::array<platform::EnumName, 14> kNames{{
      {"MainMenu", 0},
      {"Settings", 1},
      {"Lobby", 2},
      {"LobbyMainMenu", 3},
      {"GameOptionsMenu", 4},
      {"UpgradesMenu", 5},
      {"Modes", 6},
      {"Map", 7},
      {"ShowDemo", 9},
      {"Game", 10},
      {"LoadingGameMenu", 11},
      {"RaceUI", 12},
      {"PauseMenu", 13},
      {"GameOverMenu", 14},
  }};
  return kNames;
}

}  // namespace game::UIHelp
