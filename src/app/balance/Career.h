#pragma once
// A player's career from a fresh start, raced one race after the other by the typical driver in
// the manual mode against the opponents the game draws, with the game's own results, awards and
// levels. Before each race the player buys what the shop lets them: the next upgrade stages of
// the car they drive and further cars, cheapest first; once those are bought, the stages of the
// other cars. They drive the fastest car they own. The career ends when the player owns
// everything, or at the race limit.
#include <cstdint>
#include <string>
#include <vector>

#include "app/balance/ContentFacts.h"
#include "app/balance/RaceTrial.h"
#include "app/balance/RoundTask.h"

namespace app::balance {

struct CareerPurchase {
  int beforeRace = 0;  // bought before this race (1-based)
  int car = 0;
  int kind = -1;  // -1: the car itself
  int stage = 0;
  int32_t price = 0;
  int racesSaving = 0;  // races since the purchase before this one
};

struct CareerRace {
  bool won = false;
  int opponent = -1;  // index into the opponent list
  float time = 0;
  int32_t money = 0;  // earned in this race
  int32_t level = 0;  // after the race (0-based)
  int32_t moneyAfter = 0;
};

class Career final : public RoundTask {
 public:
  // pathTimes: per car, the ideal time with its first 0, 1, 2, ... stages bought cheapest
  // first, to tell which owned car is the fastest.
  Career(const GameContent& content, const ContentFacts& facts,
         std::vector<std::vector<float>> pathTimes, uint32_t seed, int raceLimit, float frameTime);
  ~Career() override;

  bool done() const override { return done_; }
  std::vector<RaceSetup> NextRound() override;
  void Take(const std::vector<RaceOutcome>& outcomes) override;

  const std::vector<CareerRace>& races() const { return races_; }
  const std::vector<CareerPurchase>& purchases() const { return purchases_; }
  // The number of races after which the player owns every car and stage; -1 within the limit.
  int racesToOwnEverything() const { return ownedAfter_; }
  // The race after which the level first opens the robotic / automatic mode; -1: never.
  int roboticOpenedAfter() const { return roboticAfter_; }
  int automaticOpenedAfter() const { return automaticAfter_; }

 private:
  void BuyWhatTheShopAllows();
  bool BuyNext(int car, bool onlyStages);
  bool OwnsCar(int car) const;
  int32_t StageOf(int car, int kind) const;
  bool OwnsEverything() const;
  void Buy(int car, int kind, int32_t price);
  float TimeOfCar(int car) const;
  void DriveTheFastestCar();

  const GameContent& content_;
  const ContentFacts& facts_;
  std::vector<std::vector<float>> pathTimes_;
  uint32_t seed_;
  int raceLimit_;
  float frameTime_;
  game::GameAssets::ValuesToSave progress_;
  std::vector<CareerRace> races_;
  std::vector<CareerPurchase> purchases_;
  int lastPurchaseRace_ = 0;
  int ownedAfter_ = -1;
  int roboticAfter_ = -1;
  int automaticAfter_ = -1;
  bool done_ = false;
};

// The careers of a sweep in figures: medians over the careers, -1 where a career never got
// there.
struct CareerSummary {
  int careers = 0;
  int racesToOwnEverything = -1;  // -1 when a career did not own everything within the limit
  int fewestRacesToOwn = -1;
  int mostRacesToOwn = -1;
  float moneyPerRace = 0;
  float winShare = 0;
  int roboticOpenedAfter = -1;
  int automaticOpenedAfter = -1;
  // Per opponent: races against it and races won.
  std::vector<int> met;
  std::vector<int> beaten;
  // The median level (shown, from 1) after this many races; races past a career's end count
  // at its last level.
  std::vector<std::pair<int, int>> levelAfter;
};

CareerSummary Summarize(const std::vector<const Career*>& careers, size_t opponents);

}  // namespace app::balance
