/*
 * Names the members of the content record in one chained description, so that a field visitor can
 * walk them under fixed names, and defines the content holder's defaulted construction,
 * destruction and noexcept moves.
 */
#include "app/content/GameContent.h"

namespace app {

void GameData::Describe(platform::Fields f) {
  f("cars", cars)("opponentCars", opponentCars)("randomOpponents", randomOpponents)(
      "levels", levels)("scoreValues", scoreValues)("moneyValues", moneyValues)(
      "upgradeParameters", upgradeParameters)("upgradesType", upgradesType)(
      "startGameTimer", startGameTimer)("findingOpponentsTimer", findingOpponentsTimer)(
      "race", race)("gameUI", gameUI)("menu", menu);
}

GameContent::GameContent() = default;
GameContent::~GameContent() = default;
GameContent::GameContent(GameContent&&) noexcept = default;
GameContent& GameContent::operator=(GameContent&&) noexcept = default;

}  // namespace app
