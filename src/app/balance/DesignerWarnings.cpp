/*
 * Checks the figures of a finished sweep against the limits and the content's level table, and
 * writes each finding as one sentence. DesignerWarnings runs the checks one after the other; each
 * appends to the same list, so the order of the calls is the order of the output. The checks do
 * not depend on each other's results. Car and opponent indexes are shared between sweep.facts and
 * the sweep's figures, and a mode's figures sit at index mode - 1.
 */
#include "app/balance/DesignerWarnings.h"

#include <algorithm>
#include <cstdio>

#include "app/balance/ReportWriting.h"
#include "app/balance/ShiftBandChecks.h"
#include "menu/MainMenuManager.h"

namespace app::balance {

namespace {

// Takes a share, not a percentage: 0.0123 becomes "1.2 %".
std::string Percent(float share) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f %%", 100.0f * share);
  return text;
}

// Gives at most one warning per stage, naming each mode in which it falls short and the smallest
// gain among them.
void DeadStages(const SweepResult& sweep, const WarningLimits& limits,
                std::vector<std::string>& out) {
  for (const StageFigures& s : sweep.stages) {
    // The worst gain over the modes and the two ways of buying the stage.
    std::string modes;
    float worst = 1;
    bool worstAlone = true;
    for (int mode = 1; mode <= kModes; ++mode) {
      const size_t m = static_cast<size_t>(mode - 1);
      const float alone = Gain(s.aloneBefore[m], s.aloneAfter[m]);
      const float rest = Gain(s.restBefore[m], s.restAfter[m]);
      // A stage must pass both ways in a mode. With a limit of 0.01, a gain of 0.03 alone but
      // 0.004 on top of the rest is listed, and the text then quotes 0.4 % and "on top of every
      // other upgrade".
      if (alone >= limits.minStageGain && rest >= limits.minStageGain) continue;
      modes += (modes.empty() ? "" : ", ") + ModeName(mode);
      if (std::min(alone, rest) < worst) {
        worst = std::min(alone, rest);
        worstAlone = alone <= rest;
      }
    }
    // No mode was listed, so the stage is worth its place everywhere.
    if (modes.empty()) continue;
    out.push_back(KindName(s.kind) + " stage " + std::to_string(s.stage + 1) + " of " +
                  sweep.facts.cars[static_cast<size_t>(s.car)].name + " makes the car only " +
                  Percent(worst) + " faster (" + modes + "; " +
                  (worstAlone ? "on an otherwise stock car" : "on top of every other upgrade") +
                  "): the shop sells a stage that changes little or nothing in a race");
  }
}

void UnreachableLevels(const GameContent& content, const SweepResult& sweep,
                       std::vector<std::string>& out) {
  const int levels = sweep.facts.levelCount;
  const std::string end = levels == 0 ? "there is no level table"
                                      : "the level table ends at level " + std::to_string(levels);
  const std::pair<int, const char*> modes[] = {
      {game::MainMenuManager::kRoboticFromLevel, "robotic"},
      {game::MainMenuManager::kAutomaticFromLevel, "automatic"}};
  for (const auto& [from, name] : modes) {
    // These thresholds count from 0: a table of 5 levels covers 0 to 4, so a threshold of 5 is out
    // of reach and is printed as level 6.
    if (from < levels) continue;
    out.push_back(std::string("the ") + name + " mode opens at level " + std::to_string(from + 1) +
                  ", but " + end + ": no level reaches it");
  }
  for (const CarFacts& car : sweep.facts.cars) {
    // Car and stage levels count from 1, so level 5 of a 5-level table is still reachable. The
    // floor of 1 keeps level 1 items from being reported when the table is empty.
    if (car.level <= std::max(levels, 1)) continue;
    out.push_back("the car " + car.name + " needs level " + std::to_string(car.level) + ", but " +
                  end + ": no level reaches it");
  }
  for (int kind = 0; kind < kUpgradeKinds; ++kind) {
    const auto& stages = StagesOfKind(content.data, kind);
    for (size_t i = 0; i < stages.size(); ++i) {
      if (stages[i].level <= std::max(levels, 1)) continue;
      out.push_back(KindName(kind) + " stage " + std::to_string(i + 1) + " needs level " +
                    std::to_string(stages[i].level) + ", but " + end + ": no level reaches it");
    }
  }
}

// Tests each opponent from both ends: too strong for the best fully upgraded car in a mode, and
// too weak against the first car as sold. The win rate comes from a different function for a fixed
// list than for random templates.
void Opponents(const GameContent& content, const SweepResult& sweep, const WarningLimits& limits,
               std::vector<std::string>& out) {
  const bool fixedList = !content.data.randomOpponents;
  const std::string how = fixedList ? " (fixed list, with the player's numbers)"
                                    : " (random templates, with its own numbers)";
  for (size_t o = 0; o < sweep.facts.opponents.size(); ++o) {
    const std::string& name = sweep.facts.opponents[o].name;
    const int opponent = static_cast<int>(o);
    for (int mode = 1; mode <= kModes; ++mode) {
      float best = 0;
      for (const auto& modes : sweep.cars) {
        const TypicalFigures& full = modes[static_cast<size_t>(mode - 1)].typicalFull;
        // Keeps the best rate over the cars, so a single car that reaches the limit in this mode
        // is enough to prevent the warning.
        best = std::max(best, fixedList ? FixedListWinRate(full, opponent)
                                        : TemplateWinRate(sweep, full, opponent, mode));
      }
      if (best < limits.minWinRate) {
        out.push_back("the opponent " + name + how +
                      " cannot be beaten with everything bought: " + "the typical driver wins " +
                      Percent(best) + " in the " + ModeName(mode) + " mode");
      }
    }
    // The stock check needs a first car; front() on an empty list would be undefined.
    if (sweep.cars.empty()) continue;
    const TypicalFigures& stock = sweep.cars.front()[0].typicalStock;
    const float rate =
        fixedList ? FixedListWinRate(stock, opponent) : TemplateWinRate(sweep, stock, opponent, 1);
    // The limit itself counts as a win here and as beatable above, so a rate of exactly 0.5
    // against a limit of 0.5 triggers this warning but not the other.
    if (rate >= limits.minWinRate) {
      out.push_back("the opponent " + name + how + " loses to the stock first car: the typical " +
                    "driver of " + sweep.facts.cars.front().name + " wins " + Percent(rate) +
                    " in the manual mode");
    }
  }
}

void MoneySinks(const SweepResult& sweep, std::vector<std::string>& out) {
  const auto& cars = sweep.facts.cars;
  for (size_t a = 0; a < cars.size(); ++a) {
    for (size_t b = 0; b < cars.size(); ++b) {
      // Only strictly cheaper cars are compared, which also rules out comparing a car with itself.
      if (cars[b].price >= cars[a].price) continue;
      const CarModeFigures& dear = sweep.cars[a][0];
      const CarModeFigures& cheap = sweep.cars[b][0];
      // The dearer car must be quicker both stock and fully upgraded. With 12.0 s against 12.5 s
      // stock but 10.1 s against 10.0 s upgraded it is reported, and an equal time counts as no
      // faster.
      if (dear.stock.time < cheap.stock.time && dear.full.time < cheap.full.time) continue;
      out.push_back("the car " + cars[a].name + " costs more than " + cars[b].name +
                    " but is no faster (manual, stock " + SecondsText(dear.stock.time) +
                    " against " + SecondsText(cheap.stock.time) + ", fully upgraded " +
                    SecondsText(dear.full.time) + " against " + SecondsText(cheap.full.time) +
                    "): a money sink of no effect");
      // One warning per dearer car is enough; it names the first cheaper car in list order that
      // matches it.
      break;
    }
  }
}

void Progression(const SweepResult& sweep, const WarningLimits& limits,
                 std::vector<std::string>& out) {
  std::vector<const Career*> careers;
  for (const auto& career : sweep.careers) careers.push_back(career.get());
  // A sweep run without careers says nothing about progression.
  if (careers.empty()) return;
  const CareerSummary summary = Summarize(careers, sweep.facts.opponents.size());
  const std::string target = " (target " + std::to_string(limits.minRacesToOwn) + " to " +
                             std::to_string(limits.maxRacesToOwn) + ")";
  // The -1 has to be handled first, or it would fall below the minimum and be printed as a number
  // of races.
  if (summary.racesToOwnEverything < 0) {
    out.push_back("a typical career does not own everything within " +
                  std::to_string(sweep.options.careerRaceLimit) + " races" + target);
  } else if (summary.racesToOwnEverything < limits.minRacesToOwn ||
             summary.racesToOwnEverything > limits.maxRacesToOwn) {
    out.push_back("a typical career owns everything after " +
                  std::to_string(summary.racesToOwnEverything) + " races" + target);
  }
  for (size_t o = 0; o < summary.met.size(); ++o) {
    // An opponent that was never drawn is left out, since no wins against it proves nothing.
    if (summary.met[o] > 0 && summary.beaten[o] == 0) {
      out.push_back("the opponent " + sweep.facts.opponents[o].name + " was met " +
                    std::to_string(summary.met[o]) + " times in the careers and never beaten");
    }
  }
}

}  // namespace

std::string ModeName(int mode) {
  switch (mode) {
    case 1:
      return "manual";
    case 2:
      return "robotic";
    case 3:
      return "automatic";
    default:
      return "mode " + std::to_string(mode);
  }
}

// The names are indexed by kind, so their order must follow the kind numbers. Raising
// kUpgradeKinds without adding a name would leave a null entry, from which no std::string can be
// built.
std::string KindName(int kind) {
  static constexpr const char* kNames[kUpgradeKinds] = {"engine", "turbo", "transmission", "nitro",
                                                        "weight"};
  return kind >= 0 && kind < kUpgradeKinds ? kNames[kind] : "kind";
}

std::vector<std::string> DesignerWarnings(const GameContent& content, const SweepResult& sweep,
                                          const WarningLimits& limits) {
  std::vector<std::string> out;
  DeadStages(sweep, limits, out);
  UnreachableLevels(content, sweep, out);
  Opponents(content, sweep, limits, out);
  ShiftBandWarnings(sweep, out);
  StartBandWarnings(sweep, out);
  MoneySinks(sweep, out);
  Progression(sweep, limits, out);
  return out;
}

}  // namespace app::balance
