#pragma once
// The game content folder read whole before the first frame (docs/content-format.md):
// game.json with the tables, car templates and scene settings, and the texts of every
// language. Invalid content raises platform::JsonError; unknown fields become warnings.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/content/SceneSettings.h"
#include "app/scenes/InterfaceLayout.h"
#include "platform/json/JsonDocument.h"
#include "progress/GameHelpRecords.h"
#include "ui/GameUI.h"

namespace app {

// game.json, as the game's records read it. The car templates ("car" of each car-list entry)
// stay in the parsed file for the scene assemblers, which build template objects from them.
struct GameData {
  std::vector<game::GameHelp::Car> cars;
  std::vector<game::GameHelp::Car> opponentCars;
  bool randomOpponents = true;
  std::vector<game::GameHelp::LevelFramework> levels;
  game::GameHelp::ScoreAndMoneyValues scoreValues;
  game::GameHelp::ScoreAndMoneyValues moneyValues;
  game::GameHelp::AllUpgradeParameters upgradeParameters;
  game::GameHelp::UpgradesType upgradesType = game::GameHelp::UpgradesType::AddPercent;
  int32_t startGameTimer = 5;
  int32_t findingOpponentsTimer = 5;
  RaceSettings race;
  game::UIHelp::GameUI gameUI;
  MenuSettings menu;

  // In GameContentRecords.cpp, as are GameContent's constructors: the walk over every record
  // of the game data and their making and destroying are most of the reader's compile time,
  // and the reading steps are what gets edited.
  void Describe(platform::Fields f);
};

// One car template: its place in the parsed game.json and its path there, for messages
// ("cars[2].car").
struct VehicleSource {
  platform::JsonValue json;
  std::string path;
};

// The texts of one language: table name -> key -> text.
struct LocaleTexts {
  std::string code;
  std::string name;
  std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> tables;
};

struct GameContent {
  GameContent();
  ~GameContent();
  GameContent(GameContent&&) noexcept;
  GameContent& operator=(GameContent&&) noexcept;

  std::filesystem::path folder;
  // The parsed game.json, which the car templates below point into.
  platform::JsonDocument gameDocument;
  GameData data;
  // Parallel to data.cars and data.opponentCars.
  std::vector<VehicleSource> carVehicles;
  std::vector<VehicleSource> opponentVehicles;
  // In the order of locales.json: the order is the stored language index.
  std::vector<LocaleTexts> locales;
  // Unknown fields and similar: logged once the run has its log, never errors.
  std::vector<std::string> warnings;
  // interface.json, read once with the rest; its faults, logged with each screen it lays out.
  InterfaceLayout layout;
  std::vector<std::string> layoutWarnings;
};

inline constexpr std::string_view kGameFile = "game.json";
inline constexpr std::string_view kLocalesFile = "localization/locales.json";

// Reads and checks the whole folder; throws platform::JsonError naming file, JSON path and
// fault.
GameContent LoadGameContent(const std::filesystem::path& folder);
// The game.json part of it, from a parsed document the content keeps.
void ReadGameDocument(GameContent& content, platform::JsonDocument document);

}  // namespace app
