/*
 * Plays a career as an alternation of shopping and racing, and condenses several careers into
 * medians and averages. NextRound buys what the shop accepts and then hands out one race setup.
 * Take must receive that race's outcome before NextRound runs again, because the outcome's
 * progress replaces progress_ and the next purchases are made from it. Shopping and racing share
 * progress_, while the length of races_ serves as the clock for purchases and milestones.
 */
#include "app/balance/Career.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "app/balance/IdealSearch.h"
#include "app/balance/TypicalDriver.h"
#include "menu/MainMenuManager.h"
#include "platform/core/Runtime.h"
#include "progress/GameHelpPurchase.h"
#include "progress/SaturatingInt.h"
#include "vehicle/GameModes.h"

namespace app::balance {

namespace {

// The median of the values; -1 for none, or when any value is -1 (never).
int Median(std::vector<int> values) {
  if (values.empty()) return -1;
  std::sort(values.begin(), values.end());
  if (values.front() < 0) {
    const size_t never = static_cast<size_t>(std::count(values.begin(), values.end(), -1));
    // More than half never got there: the median career never did.
    if (2 * never > values.size()) return -1;
    // The -1 entries sort to the front, where they would pass for the quickest careers, so they
    // move to the end as the largest int: {-1, 30, 40} becomes {30, 40, max} and the median is 40.
    values.erase(values.begin(), values.begin() + static_cast<ptrdiff_t>(never));
    values.insert(values.end(), never, std::numeric_limits<int>::max());
  }
  // An even count takes the upper of the two middle values: {30, 34, 40, 50} gives 40.
  return values[values.size() / 2];
}

// One thing the shop could sell next; kind -1 stands for the car itself, otherwise the next stage
// of that kind for that car.
struct Offer {
  int32_t price = 0;
  int car = 0;
  int kind = -1;
};

// Cheapest first; at one price a stage before a car, and kinds in shop order.
bool Cheaper(const Offer& a, const Offer& b) {
  if (a.price != b.price) return a.price < b.price;
  if ((a.kind < 0) != (b.kind < 0)) return a.kind >= 0;
  // Two cars at one price both have kind -1, so neither is cheaper and BuyNext keeps the one it
  // considered first, the lower index.
  return a.kind < b.kind;
}

}  // namespace

// content and facts are kept as references, so both must outlive the career.
Career::Career(const GameContent& content, const ContentFacts& facts,
               std::vector<std::vector<float>> pathTimes, uint32_t seed, int raceLimit,
               float frameTime)
    : content_(content),
      facts_(facts),
      pathTimes_(std::move(pathTimes)),
      seed_(seed),
      raceLimit_(raceLimit),
      frameTime_(frameTime) {
  // A first start: the game's own reset, then every car's stages at none, as the menu does.
  platform::Runtime scratch;
  scratch.log().SetEchoToStderr(false);
  progress_.ResetAllData(scratch);
  for (const CarFacts& car : facts_.cars) {
    for (int kind = 0; kind < kUpgradeKinds; ++kind) {
      // Stages count from 0, so -1 means none installed.
      progress_.installedUpgrades.Set(StageKey(car.carId, kind), -1);
    }
  }
}

Career::~Career() = default;

bool Career::OwnsCar(int car) const {
  const auto& owned = progress_.purchasedCars;
  return std::find(owned.begin(), owned.end(), facts_.cars[static_cast<size_t>(car)].carId) !=
         owned.end();
}

// Returns the index of the last installed stage, so the result plus one is the index of the next
// stage to buy.
int32_t Career::StageOf(int car, int kind) const {
  int32_t stage = -1;
  progress_.installedUpgrades.TryGetValue(
      StageKey(facts_.cars[static_cast<size_t>(car)].carId, kind), stage);
  return stage;
}

bool Career::OwnsEverything() const {
  for (int car = 0; car < static_cast<int>(facts_.cars.size()); ++car) {
    if (!OwnsCar(car)) return false;
    for (int kind = 0; kind < kUpgradeKinds; ++kind) {
      // A kind without stages passes, as -1 + 1 is not below 0.
      if (StageOf(car, kind) + 1 < static_cast<int32_t>(StagesOfKind(content_.data, kind).size()))
        return false;
    }
  }
  return true;
}

// Books the purchase without checking the money or the level, so the caller must have asked CanBuy
// first, as BuyNext does.
void Career::Buy(int car, int kind, int32_t price) {
  CareerPurchase purchase;
  purchase.beforeRace = static_cast<int>(races_.size()) + 1;
  purchase.car = car;
  purchase.kind = kind;
  purchase.price = price;
  // Must be worked out before lastPurchaseRace_ moves on. With 5 races run and the last purchase
  // made after 3, this purchase gets 2, and a further one before the same race gets 0.
  purchase.racesSaving = static_cast<int>(races_.size()) - lastPurchaseRace_;
  lastPurchaseRace_ = static_cast<int>(races_.size());
  progress_.currentMoney = game::SaturatingAdd(progress_.currentMoney, -price);
  const std::string& carId = facts_.cars[static_cast<size_t>(car)].carId;
  if (kind < 0) {
    progress_.purchasedCars.push_back(carId);
  } else {
    purchase.stage = StageOf(car, kind) + 1;
    progress_.installedUpgrades.Set(StageKey(carId, kind), purchase.stage);
  }
  purchases_.push_back(purchase);
}

// One purchase, if the shop allows any: among the next stages of `car` and (unless
// onlyStages) the cars not owned yet, the cheapest.
bool Career::BuyNext(int car, bool onlyStages) {
  std::optional<Offer> best;
  auto consider = [&](const Offer& offer, int32_t level) {
    if (!game::GameHelp::CanBuy(progress_, offer.price, level)) return;
    if (!best || Cheaper(offer, *best)) best = offer;
  };
  // With no car selected yet, only whole cars are on offer.
  if (car >= 0) {
    for (int kind = 0; kind < kUpgradeKinds; ++kind) {
      const auto& stages = StagesOfKind(content_.data, kind);
      const int32_t next = StageOf(car, kind) + 1;
      if (next >= static_cast<int32_t>(stages.size())) continue;
      const auto& stage = stages[static_cast<size_t>(next)];
      consider({stage.price, car, kind}, stage.level);
    }
  }
  if (!onlyStages) {
    for (int other = 0; other < static_cast<int>(facts_.cars.size()); ++other) {
      if (OwnsCar(other)) continue;
      const CarFacts& facts = facts_.cars[static_cast<size_t>(other)];
      consider({facts.price, other, -1}, facts.level);
    }
  }
  if (!best) return false;
  Buy(best->car, best->kind, best->price);
  // A new stage or car can change which car is quickest, and the next call offers stages for the
  // car selected here.
  DriveTheFastestCar();
  return true;
}

float Career::TimeOfCar(int car) const {
  // The car's stages are bought cheapest first, as along its path: the path point of as many
  // stages is the car as it stands.
  const auto& path = pathTimes_[static_cast<size_t>(car)];
  if (path.empty()) return kNoTime;
  int32_t installed = 0;
  for (int kind = 0; kind < kUpgradeKinds; ++kind) installed += StageOf(car, kind) + 1;
  // Engine at stage index 1, turbo at index 0 and nothing else make 2 + 1 = 3 stages, so path[3]
  // is read. The clamp keeps the index inside the path if it is shorter than that.
  return path[std::min(static_cast<size_t>(installed), path.size() - 1)];
}

void Career::DriveTheFastestCar() {
  int fastest = progress_.selectedCar;
  for (int car = 0; car < static_cast<int>(facts_.cars.size()); ++car) {
    if (!OwnsCar(car)) continue;
    // The search starts from the current car and needs a strictly better time, so a tie does not
    // switch cars.
    if (fastest < 0 || TimeOfCar(car) < TimeOfCar(fastest)) fastest = car;
  }
  progress_.selectedCar = fastest;
}

// Prefers the driven car's stages and new cars, and only when neither can be bought takes a single
// stage for another owned car. It then starts over, because that purchase changed the money and
// perhaps the selected car. The loop ends because each purchase uses up one of a finite number of
// stages and cars.
void Career::BuyWhatTheShopAllows() {
  for (;;) {
    if (BuyNext(progress_.selectedCar, false)) continue;
    bool bought = false;
    for (int car = 0; car < static_cast<int>(facts_.cars.size()) && !bought; ++car) {
      if (car != progress_.selectedCar && OwnsCar(car)) bought = BuyNext(car, true);
    }
    if (!bought) return;
  }
}

std::vector<RaceSetup> Career::NextRound() {
  BuyWhatTheShopAllows();
  // Tested before the race limit, so a career that completes its collection with the money of the
  // very last race still counts as owning everything.
  if (OwnsEverything()) {
    ownedAfter_ = static_cast<int>(races_.size());
    done_ = true;
    return {};
  }
  // Without a selected car there is nothing to race, so the career ends here too.
  if (static_cast<int>(races_.size()) >= raceLimit_ || progress_.selectedCar < 0) {
    done_ = true;
    return {};
  }
  const int race = static_cast<int>(races_.size());
  RaceSetup setup;
  setup.car = progress_.selectedCar;
  setup.mode = game::GameModes::MANUAL;
  setup.progress = progress_;
  setup.opponentChoice = OpponentChoice::Content;
  // Each race gets its own repeatable seed, used for both the driver's plan and the race. With
  // seed_ 1, race 0 gets 7920 and race 1 gets 112649; unsigned arithmetic wraps on overflow.
  const uint32_t seed = seed_ * 7919u + static_cast<uint32_t>(race) * 104729u + 1u;
  setup.plan = TypicalPlan(facts_, facts_.cars[static_cast<size_t>(setup.car)], setup.mode, seed);
  setup.seed = seed;
  setup.frameTime = frameTime_;
  // The results are settled at the player's finish.
  setup.waitForOpponent = false;
  return {setup};
}

void Career::Take(const std::vector<RaceOutcome>& outcomes) {
  if (outcomes.empty()) return;
  const RaceOutcome& outcome = outcomes.front();
  // Takes over the whole progress of the race, including its money and level, so the fields read
  // from progress_ below are those after the race.
  progress_ = outcome.progress;
  CareerRace race;
  race.won = outcome.won;
  race.time = outcome.playerTime;
  race.money = outcome.money;
  race.level = progress_.currentLevel;
  race.moneyAfter = progress_.currentMoney;
  for (size_t i = 0; i < facts_.opponents.size(); ++i) {
    // The opponent is matched by car id and stays -1 when no entry has that id.
    if (facts_.opponents[i].carId == outcome.opponentCarId) race.opponent = static_cast<int>(i);
  }
  races_.push_back(race);
  const int count = static_cast<int>(races_.size());
  // The test for a negative value lets just the first race at or above the level set the mark.
  if (roboticAfter_ < 0 && race.level >= game::MainMenuManager::kRoboticFromLevel)
    roboticAfter_ = count;
  if (automaticAfter_ < 0 && race.level >= game::MainMenuManager::kAutomaticFromLevel)
    automaticAfter_ = count;
}

CareerSummary Summarize(const std::vector<const Career*>& careers, size_t opponents) {
  CareerSummary summary;
  summary.careers = static_cast<int>(careers.size());
  summary.met.assign(opponents, 0);
  summary.beaten.assign(opponents, 0);
  std::vector<int> owned, robotic, automatic;
  size_t races = 0;
  size_t wins = 0;
  // Summed as a double, since the int32 earnings of many races could overflow an int.
  double money = 0;
  for (const Career* career : careers) {
    owned.push_back(career->racesToOwnEverything());
    robotic.push_back(career->roboticOpenedAfter());
    automatic.push_back(career->automaticOpenedAfter());
    for (const CareerRace& race : career->races()) {
      ++races;
      money += race.money;
      if (race.won) ++wins;
      // A race with an unidentified opponent still counts for money and wins, but not in the
      // per-opponent tallies.
      if (race.opponent >= 0 && static_cast<size_t>(race.opponent) < opponents) {
        ++summary.met[static_cast<size_t>(race.opponent)];
        if (race.won) ++summary.beaten[static_cast<size_t>(race.opponent)];
      }
    }
  }
  summary.racesToOwnEverything = Median(owned);
  // The extremes stay at -1 unless every career came to own everything.
  if (!owned.empty() && *std::min_element(owned.begin(), owned.end()) >= 0) {
    summary.fewestRacesToOwn = *std::min_element(owned.begin(), owned.end());
    summary.mostRacesToOwn = *std::max_element(owned.begin(), owned.end());
  }
  summary.roboticOpenedAfter = Median(robotic);
  summary.automaticOpenedAfter = Median(automatic);
  if (races > 0) {
    summary.moneyPerRace = static_cast<float>(money / static_cast<double>(races));
    summary.winShare = static_cast<float>(wins) / static_cast<float>(races);
  }
  for (int after : {5, 10, 20, 30, 40, 60}) {
    std::vector<int> levels;
    for (const Career* career : careers) {
      if (career->races().empty()) continue;
      // A career of 12 races asked for its level after 20 gives min(20, 12) - 1 = 11, its last
      // race. Careers without races are skipped above because the subtraction would wrap around.
      const size_t at = std::min(static_cast<size_t>(after), career->races().size()) - 1;
      levels.push_back(career->races()[at].level + 1);
    }
    if (!levels.empty()) summary.levelAfter.emplace_back(after, Median(levels));
  }
  return summary;
}

}  // namespace app::balance
