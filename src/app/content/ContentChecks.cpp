/*
 * Holds the numbers of the parsed game data and of single car templates against their ranges. Both
 * entry points hand values to a small checker that knows the file and a base path, and builds the
 * full path only when a value fails. The first fault throws platform::JsonError, so the order of
 * the checks decides which of several faults is reported. The data itself is only read.
 */
#include "app/content/ContentChecks.h"

#include <charconv>
#include <cmath>

#include "app/content/GameContent.h"
#include "platform/json/JsonError.h"
#include "race/GameManager.h"

namespace app {

namespace {

// Gives the shortest text that reads back as the same double, at most 24 characters, so the buffer
// cannot overflow. A float is widened first: 0.1f comes out as 0.10000000149011612.
std::string NumberText(double v) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// Faults name the file and the path of the number, its value and the range it must keep.
class Checks {
 public:
  // The file name is kept by reference and must outlive the checker; the base path is its own
  // copy.
  Checks(const std::string& file, std::string base) : file_(file), base_(std::move(base)) {}

  void AtLeast(std::string_view path, double value, double least, std::string_view why) {
    // The comparison is negated rather than written as value < least so that NaN, for which each
    // comparison is false, fails too. The other checks do the same.
    if (!(value >= least)) Fail(path, "must be at least " + NumberText(least), value, why);
  }
  void Within(std::string_view path, double value, double least, double most,
              std::string_view why) {
    // Both ends belong to the range: with 0 to 60, both 0 and 60 pass.
    if (!(value >= least && value <= most))
      Fail(path, "must be from " + NumberText(least) + " to " + NumberText(most), value, why);
  }
  void AtMost(std::string_view path, double value, double most, std::string_view why) {
    if (!(value <= most)) Fail(path, "must be at most " + NumberText(most), value, why);
  }
  void Above(std::string_view path, double value, double bound, std::string_view why) {
    // Unlike AtLeast, the bound itself is refused.
    if (!(value > bound)) Fail(path, "must be above " + NumberText(bound), value, why);
  }

 private:
  [[noreturn]] void Fail(std::string_view path, const std::string& rule, double value,
                         std::string_view why) const {
    // Joins base and path with a dot unless one is empty or the path opens with an index:
    // "cars[0].car" and "carInfo.Mass" give "cars[0].car.carInfo.Mass".
    std::string where = base_;
    if (!where.empty() && !path.empty() && path.front() != '[') where += '.';
    where += path;
    throw platform::JsonError(file_, where,
                              rule + ", not " + NumberText(value) + " (" + std::string(why) + ")");
  }

  const std::string& file_;
  std::string base_;
};

// Indexed("cars", 2, "price") gives "cars[2].price".
std::string Indexed(std::string_view list, size_t i, std::string_view member) {
  return std::string(list) + "[" + std::to_string(i) + "]." + std::string(member);
}

void CheckPrices(Checks& c, const std::vector<game::GameHelp::Car>& cars, std::string_view list) {
  for (size_t i = 0; i < cars.size(); ++i)
    c.AtLeast(Indexed(list, i, "price"), cars[i].price, 0, "a purchase never pays the buyer");
}

void CheckStages(Checks& c, const std::vector<game::GameHelp::UpgradeParameter>& stages,
                 std::string_view list) {
  // The stage lists sit one level down in the data, so a fault in the second engine stage reads
  // "upgradeParameters.engineUpgrades[1].price".
  const std::string path = "upgradeParameters." + std::string(list);
  for (size_t i = 0; i < stages.size(); ++i)
    c.AtLeast(Indexed(path, i, "price"), stages[i].price, 0, "a purchase never pays the buyer");
}

}  // namespace

void CheckGameData(const GameData& data, const std::string& file) {
  Checks c(file, "");
  c.Within("startGameTimer", data.startGameTimer, 0, kMaxTimerSeconds,
           "seconds of the countdown before every race");
  c.Within("findingOpponentsTimer", data.findingOpponentsTimer, 0, kMaxTimerSeconds,
           "seconds of the opponent search before every race");
  c.AtLeast("race.roadLength", data.race.roadLength, kMinRoadLength,
            "a shorter road piece would be laid again and again without end");
  // Together with the next check this leaves a range open at the bottom and closed at the top.
  c.Above("race.finishFlagDistance", data.race.finishFlagDistance, game::GameManager::kFinishReach,
          "a car counts as finished this close to the finish, so the race would end before it "
          "starts");
  c.AtMost("race.finishFlagDistance", data.race.finishFlagDistance, kMaxFinishFlagDistance,
           "farther, the slowest car would take days to finish");
  c.Above("race.targetEase", data.race.targetEase, 0,
          "the cameras' change of weight between the cars would never end");
  c.AtLeast("menu.cameraTransitionSpeed", data.menu.cameraTransitionSpeed, 0,
            "the menu camera would move away from its goal");
  // Thrown directly, since the fault lies between two numbers of the entry and not against a fixed
  // bound. Equal bounds such as 100 and 100 are refused as well, as their width is zero.
  for (size_t i = 0; i < data.levels.size(); ++i) {
    const platform::Vec2 l = data.levels[i].limits;
    // The level bar divides by the band's width.
    if (!(l.x < l.y))
      throw platform::JsonError(file, "levels[" + std::to_string(i) + "].limits",
                                "the lower bound " + NumberText(l.x) +
                                    " is not below the upper bound " + NumberText(l.y));
  }
  CheckPrices(c, data.cars, "cars");
  CheckPrices(c, data.opponentCars, "opponentCars");
  const auto& u = data.upgradeParameters;
  CheckStages(c, u.engineUpgrades, "engineUpgrades");
  CheckStages(c, u.turboUpgrades, "turboUpgrades");
  CheckStages(c, u.transmissionUpgrades, "transmissionUpgrades");
  CheckStages(c, u.nitroUpgrades, "nitroUpgrades");
  CheckStages(c, u.weightUpgrades, "weightUpgrades");
}

// The checker starts from the template's own path, so the member paths below are relative to it.
void CheckCarTemplate(const CarTemplateNumbers& car, const std::string& file,
                      const std::string& path) {
  Checks c(file, path);
  const auto& info = car.carInfo;
  constexpr std::string_view kNeverFinishes = "a car with less never reaches the finish";
  c.AtLeast("carInfo.MaxSpeed", info.MaxSpeed, 1, kNeverFinishes);
  c.AtLeast("carInfo.Acceleration", info.Acceleration, 1, kNeverFinishes);
  c.AtLeast("carInfo.Power", info.Power, 0, "the drive model adds Power div Mass");
  c.AtLeast("carInfo.Mass", info.Mass, 1, "the drive model divides Power by it");
  c.AtLeast("carInfo.nitroTime", info.nitroTime, 0, "seconds of one nitro charge");
  // Each gear is checked by itself; an empty list passes here.
  for (size_t i = 0; i < car.gears.size(); ++i)
    c.AtLeast(Indexed("gears", i, "maxTransferSpeed"), car.gears[i].maxTransferSpeed, 1,
              "the drive model holds the car at this speed in the gear, so it would never reach "
              "the finish");
  c.AtLeast("selectedDashboard", car.selectedDashboard, 0, "an index into gameUI.dashboards");
  c.AtLeast("startNitroTimeout", car.startNitroTimeout, 0, "seconds between nitro draws");
}

}  // namespace app
