// The results screen: places and times, the money breakdown, score and money awards, the
// level progress and the save; then the follow-ups: the gift car, the rating prompt, the
// upgrade hint and the rewarded bonus.
#include <algorithm>
#include <cstdint>

#include "audio_text/LocalizationManager.h"
#include "audio_text/StoredSettings.h"
#include "cameras/Shake.h"
#include "platform/audio/AudioSource.h"
#include "platform/view/Animator.h"
#include "progress/GameAssets.h"
#include "progress/GameHelpLevel.h"
#include "progress/SaturatingInt.h"
#include "race/GameManager.h"
#include "race/RaceFormat.h"
#include "race/RacePlatform.h"
#include "services/RewardAd.h"
#include "ui/UIHelp.h"
#include "ui/UIManager.h"
#include "vehicle/VehicleController.h"

namespace game {

namespace {
// Stands between the name and the time in both result lines, so the player's and the opponent's
// lines have the same form.
constexpr std::string_view kLineMiddle = "         |       ";
constexpr std::string_view kGoTextAnim = "go_txt_anim";

// The pulsing of the score text is a decoration that may or may not sit on the text.
void EnableShake(platform::SceneObject* node, bool enabled) {
  // Both a missing node and a node without a Shake are accepted.
  if (node == nullptr) return;
  if (Shake* shake = node->GetComponent<Shake>()) shake->SetEnabled(enabled);
}

void SetText(const platform::Handle<platform::Text>& text, std::string_view value) {
  if (platform::Text* t = text.Get()) t->text = value;
}

// Built in pieces: GCC 12 at -O3 reports a false -Wrestrict overlap in "$" + string.
std::string Dollars(int32_t amount) {
  std::string dollars = "$";
  dollars += std::to_string(amount);
  return dollars;
}

bool Owns(const GameAssets::ValuesToSave& values, std::string_view carId) {
  return std::find(values.purchasedCars.begin(), values.purchasedCars.end(), carId) !=
         values.purchasedCars.end();
}

// The product of two 32-bit values fits in 64 bits, so it is clamped before it is narrowed. 100000
// times 30000 gives 2147483647 instead of wrapping round.
int32_t SaturatingMultiply(int32_t a, int32_t b) {
  const int64_t product = int64_t{a} * int64_t{b};
  return static_cast<int32_t>(std::clamp<int64_t>(product, INT32_MIN, INT32_MAX));
}

// 1, or a multiple of n (0 included).
bool IsOneOrMultiple(int32_t count, int32_t n) { return count == 1 || count % n == 0; }
}  // namespace

// Builds a new string for the results screen. The race loop calls ComposeResultLine directly, to
// reuse its own buffer.
std::string GameManager::ResultLine(std::string_view name, std::string_view time) const {
  std::string line;
  ComposeResultLine(line, name, time);
  return line;
}

// Overwrites line from the start, so the time view must not point into line itself. The name "Ann"
// and the time "12.5" give the name, the separator, the localized word for time, then " - 12.5".
void GameManager::ComposeResultLine(std::string& line, std::string_view name,
                                    std::string_view time) const {
  line = name;
  line += kLineMiddle;
  line += Localized("time");
  line += " - ";
  line += time;
}

// RaceFrame calls this once, on the frame the player arrives, and passes true when the opponent
// has not yet finished. The rows of the breakdown and the awards are computed separately from the
// same values, so a change to one needs the same change in the other. Both generalPoints and
// generalMoney are added to, not set.
void GameManager::ShowMenu(bool isLocalPlayerWinner) {
  ::game::UIManager* ui = UIManager.Get();
  GameAssets* assets = gameAssets.Get();
  // Without the UI or the assets nothing is shown, awarded or saved. ShowLevelProgress relies on
  // this test and makes none of its own.
  if (ui == nullptr || assets == nullptr) return;
  auto& results = ui->inGameUI.gameOver;
  auto& values = assets->valuesToSave;

  UIHelp::SwitchNode(results.rewardPopUp, false);

  // Place.
  if (isLocalPlayerWinner) {
    winCounter = SaturatingAdd(winCounter, 1);
    UIHelp::SwitchNode(results.firstPlace, true);
    SetText(results.firstPlaceTxt, "1st " + Localized("place"));
    UIHelp::SwitchNode(results.secondPlace, false);
    winEvent.Invoke();
    UIHelp::SwitchNode(victoryParticles, true);
    if (SoundOn() && victoryParticles && confettiSound) confettiSound->Play();
  } else {
    // The loser sees the results at once, while a winner waits 1.7 s behind the confetti.
    ShowLastMenu();
    loseCounter = SaturatingAdd(loseCounter, 1);
    UIHelp::SwitchNode(results.secondPlace, true);
    SetText(results.secondPlaceTxt, "2nd " + Localized("place"));
    UIHelp::SwitchNode(results.firstPlace, false);
    loseEvent.Invoke();
    // The counter has already been raised for this race. Losses 1, 3 and 5 look for a gift or
    // rating offer; losses 2 and 4 show the loading sign and, a second later, the upgrade hint.
    if (loseCounter % 2 != 0) {
      ShowCarWon();
    } else {
      UIHelp::SwitchNode(results.freeCarGiftLoading, true);
      Invoke("ShowGotoUpgradePanel", 1.0f, &GameManager::ShowGotoUpgradePanel);
    }
  }

  // Result lines.
  char digits[32];
  if (results.firstPlayerStats && results.secondPlayerStats) {
    // A player who never named themselves is called "you" in their own language.
    const bool unnamed = values.nickname == GameAssets::ValuesToSave::kDefaultNickname;
    // ResultLine copies the digits into its string, so the same buffer can be used again for the
    // opponent's time below.
    const std::string playerLine = ResultLine(
        unnamed ? LocalizationManager::LocalizedOr("you", values.nickname) : values.nickname,
        FormatGeneral(playerTime, digits));
    if (isLocalPlayerWinner) {
      if (platform::RawImage* background = results.firstPlayerBackground.Get()) {
        background->color = results.currentPlayerHighlight;
      }
      const int32_t opponents = static_cast<int32_t>(assets->opponentCarsList.size());
      // A win moves on to the next opponent unless opponents are random. The value stops at the
      // size of the list: with 5 opponents, 4 becomes 5 and then stays there.
      if (!assets->randomOpponents && values.currentOpponent <= opponents - 1) {
        values.currentOpponent = SaturatingAdd(values.currentOpponent, 1);
      }
      results.firstPlayerStats->text = playerLine;
      // When the opponent arrives later, WriteOpponentLine replaces this "not finished" text with
      // the real time.
      results.secondPlayerStats->text =
          hasOpponentFinished ? ResultLine(opponentName, FormatGeneral(opponentTime, digits))
                              : ResultLine(opponentName, Localized("not_finished"));
    } else {
      if (platform::RawImage* background = results.secondPlayerBackground.Get()) {
        background->color = results.currentPlayerHighlight;
      }
      // The player takes the second line here, and the first goes to the opponent, whose time is
      // final because it finished earlier.
      results.secondPlayerStats->text = playerLine;
      results.firstPlayerStats->text =
          ResultLine(opponentName, FormatGeneral(opponentTime, digits));
    }
  }

  // Money breakdown.
  const auto& money = assets->moneyValues;
  const auto& score = assets->scoreValues;
  // The gap between the cars at the moment the player arrives. If either car is missing it is 0,
  // and the distance bonus is then 0 too.
  const float d = playerCar && opponentCar
                      ? platform::Distance(playerCar->position(), opponentCar->position())
                      : 0.0f;
  SetText(results.raceProfit, Dollars(isLocalPlayerWinner ? money.winRace : money.loseRace));
  // Perfect goes before good, the same order as in the awards below, so one start is paid once.
  SetText(results.perfectStart, playerPerfectStart ? Dollars(money.perfectStart)
                                : playerGoodStart  ? Dollars(money.goodStart)
                                                   : "$0");
  SetText(
      results.perfectShifts,
      perfectShifts < 1 ? "$0" : Dollars(SaturatingMultiply(money.perfectShift, perfectShifts)));
  // The row shows the amount the award below pays (truncated), so the rows add up to the
  // total.
  SetText(results.distanceBonus,
          isLocalPlayerWinner
              ? Dollars(TruncateToInt32(d * static_cast<float>(money.distanceBonus)))
              : "$0");

  // Awards.
  if (playerPerfectStart) {
    generalPoints = SaturatingAdd(generalPoints, score.perfectStart);
    generalMoney = SaturatingAdd(generalMoney, money.perfectStart);
  } else if (playerGoodStart) {
    generalPoints = SaturatingAdd(generalPoints, score.goodStart);
    generalMoney = SaturatingAdd(generalMoney, money.goodStart);
  }
  if (perfectShifts > 0) {
    generalPoints =
        SaturatingAdd(generalPoints, SaturatingMultiply(perfectShifts, score.perfectShift));
    generalMoney =
        SaturatingAdd(generalMoney, SaturatingMultiply(perfectShifts, money.perfectShift));
  }
  if (isLocalPlayerWinner) {
    generalPoints = SaturatingAdd(generalPoints, score.winRace);
    // Points and money use the same gap with separate factors, and each product is truncated on
    // its own. A gap of 12.5 with a factor of 3 adds 37.
    generalPoints =
        SaturatingAdd(generalPoints, TruncateToInt32(d * static_cast<float>(score.distanceBonus)));
    generalMoney = SaturatingAdd(generalMoney, money.winRace);
    generalMoney =
        SaturatingAdd(generalMoney, TruncateToInt32(d * static_cast<float>(money.distanceBonus)));
  } else {
    // A lost race pays as well, from its own values and without a distance bonus.
    generalPoints = SaturatingAdd(generalPoints, score.loseRace);
    generalMoney = SaturatingAdd(generalMoney, money.loseRace);
  }

  values.currentScore = SaturatingAdd(values.currentScore, generalPoints);
  // Taken before the addition and held in 64 bits, so the difference shown below is worked out in
  // 64 bits.
  const int64_t moneyBefore = values.currentMoney;
  values.currentMoney = SaturatingAdd(values.currentMoney, generalMoney);
  // At the limit of the balance the sum stops there: the text shows what was added.
  SetText(results.generalRaceProfit, "+$" + std::to_string(values.currentMoney - moneyBefore));

  if (isLocalPlayerWinner) {
    // The results come up first and the offers follow 1.3 s later. By then ShowLevelProgress has
    // run, so a winner's gift test sees the values it left; after a loss ShowCarWon runs before
    // it.
    Invoke("ShowLastMenu", 1.7f, &GameManager::ShowLastMenu);
    Invoke("ShowCarWon", 3.0f, &GameManager::ShowCarWon);
  }

  // Must come before the save, because it may lower the score that is written.
  ShowLevelProgress();
  SaveProgress();
}

// Compares the new score with the upper limit of the current level and shows either a finished
// level or the progress towards it. The UI manager and the assets must exist, which ShowMenu tests
// before calling.
void GameManager::ShowLevelProgress() {
  ::game::UIManager* ui = UIManager.Get();
  GameAssets* assets = gameAssets.Get();
  auto& results = ui->inGameUI.gameOver;
  auto& values = assets->valuesToSave;
  const int32_t levelCount = static_cast<int32_t>(assets->levels.size());
  // A saved level past the end of the level table (a table that shrank, or none at all)
  // has no bound to compare with: the score stays as earned and no level text is shown.
  if (values.currentLevel < 0 || values.currentLevel >= levelCount) {
    runtime().log().Warning("The current level " + std::to_string(values.currentLevel) +
                            " is not in the level table; no level progress.");
    return;
  }
  const float top = assets->levels[static_cast<size_t>(values.currentLevel)].limits.y;
  char digits[32];
  const std::string topText(FormatGeneral(top, digits));
  std::string level = Localized("level");
  level += "-";
  // The stored level is an index from 0, so level 0 is shown as 1.
  level += std::to_string(values.currentLevel + 1);

  platform::SceneObject* scoreNode = UIHelp::NodeOf(results.scoreText);
  // The score must be above the limit, not equal to it: with a limit of 1000, 1000 stays and 1001
  // moves up. A further level must exist too; in a table of 3, level 2 is the last and its score
  // simply goes on growing.
  if (top < static_cast<float>(values.currentScore) && values.currentLevel + 1 <= levelCount - 1) {
    EnableShake(scoreNode, false);
    // The text animation and the sound start 2 s later, after the full score has been shown at
    // rest.
    Invoke("DelayInSound", 2.0f, &GameManager::DelayInSound);
    // This text was built before CalculateLevel runs, so it names the level just finished.
    SetText(results.levelText, level);
    SetText(results.scoreText, "(" + topText + "/" + topText + ")");
    // Points beyond the limit are dropped: with a limit of 1000, a score of 1350 becomes 1001. The
    // extra 1 keeps the score above the limit, and it has to be set before CalculateLevel receives
    // the assets.
    values.currentScore = SaturatingAdd(TruncateToInt32(top), 1);
    GameHelp::CalculateLevel(runtime(), *assets);
    // The popup and the retry button take turns. Without a popup the button is left as it is.
    if (results.newLevelPopup) {
      UIHelp::SwitchNode(results.newLevelPopup, true);
      UIHelp::SwitchNode(results.retryButton, false);
    }
  } else {
    EnableShake(scoreNode, true);
    // Stops the animation that DelayInSound may have switched on after an earlier level.
    if (results.txtAnim) results.txtAnim->SetBool(kGoTextAnim, false);
    SetText(results.levelText, level);
    SetText(results.scoreText,
            "(<color=red>" + std::to_string(values.currentScore) + "</color>/" + topText + ")");
    if (results.newLevelPopup) {
      UIHelp::SwitchNode(results.newLevelPopup, false);
      UIHelp::SwitchNode(results.retryButton, true);
    }
  }
}

void GameManager::SaveProgress() {
  if (GameAssets* assets = gameAssets.Get())
    GameAssets::SaveDataToFile(runtime(), assets->valuesToSave);
}

// Runs through Invoke 2 s after a level is finished, so the UI is looked up again here.
void GameManager::DelayInSound() {
  ::game::UIManager* ui = UIManager.Get();
  if (ui == nullptr) return;
  auto& results = ui->inGameUI.gameOver;
  if (results.txtAnim) results.txtAnim->SetBool(kGoTextAnim, true);
  if (SoundOn() && results.nextLevelSound) results.nextLevelSound->Play();
}

// Swaps the loading sign that ShowMenu put up a second earlier for the upgrade hint.
void GameManager::ShowGotoUpgradePanel() {
  ::game::UIManager* ui = UIManager.Get();
  if (ui == nullptr) return;
  UIHelp::SwitchNode(ui->inGameUI.gameOver.needToUpgrade, true);
  UIHelp::SwitchNode(ui->inGameUI.gameOver.freeCarGiftLoading, false);
}

// Makes at most one offer per call. The gift car goes first, and the rating prompt is considered
// when the gift does not apply.
void GameManager::ShowCarWon() {
  ::game::UIManager* ui = UIManager.Get();
  GameAssets* assets = gameAssets.Get();
  if (ui == nullptr || assets == nullptr) return;
  auto& results = ui->inGameUI.gameOver;
  const auto& values = assets->valuesToSave;
  // A win count of 0, 1, 3 or 6 passes and 2 or 4 does not, so a player who has lost every race so
  // far can qualify. The level is the stored index: 5 is the one shown as 6.
  if (!Owns(values, kGiftCarId) && values.currentLevel >= 5 &&
      race_platform::StoredInt(runtime(), StoredSettings::kFreeCar) == 0 &&
      IsOneOrMultiple(winCounter, 3)) {
    UIHelp::SwitchNode(results.freeCarGiftLoading, true);
    Invoke("CheckCarGift", 2.0f, &GameManager::CheckCarGift);
    return;
  }
  // Here 0, 1, 4 and 8 wins pass. GotoRating sets the mark tested here, while CancelRatingDialog
  // leaves it alone, so a declined prompt can return.
  if (IsOneOrMultiple(winCounter, 4) && checkRatingPanel() == 0) {
    UIHelp::SwitchNode(results.freeCarGiftLoading, true);
    Invoke("ShowGotoRateUsPanel", 2.0f, &GameManager::ShowGotoRateUsPanel);
  }
}

// Runs 2 s after ShowCarWon and tests ownership, level and the stored flag again. The loading sign
// goes away whatever the outcome.
void GameManager::CheckCarGift() {
  ::game::UIManager* ui = UIManager.Get();
  GameAssets* assets = gameAssets.Get();
  if (ui == nullptr || assets == nullptr) return;
  auto& results = ui->inGameUI.gameOver;
  UIHelp::SwitchNode(results.freeCarGiftLoading, false);
  const int32_t freeCar = race_platform::StoredInt(runtime(), StoredSettings::kFreeCar);
  if (freeCar == 1) return;
  if (!Owns(assets->valuesToSave, kGiftCarId) && assets->valuesToSave.currentLevel >= 5 &&
      freeCar == 0) {
    UIHelp::SwitchNode(results.carGiftPanel, true);
  }
}

void GameManager::CarClaim() {
  // The offer is used up now, whether or not the advert is watched to the end.
  race_platform::StoreInt(runtime(), StoredSettings::kFreeCar, 1);
  if (RewardAd* ad = RewardAd::Instance.Get()) {
    // The text must match the one compared in onRewardSuccess, which then calls GiveCar.
    ad->SetRewardCallback(*this, "give car");
    ad->ShowRewardedAd();
  }
}

// Leaves the stored flag untouched, so a declined car can be offered again, unlike one claimed
// through CarClaim.
void GameManager::CancelCarDialog() {
  if (::game::UIManager* ui = UIManager.Get()) {
    UIHelp::SwitchNode(ui->inGameUI.gameOver.carGiftPanel, false);
  }
}

// Reached from onRewardSuccess. The car is added and saved at once; the lock, the tick and the
// closing of the panel follow at 1, 2 and 4.2 s as display only, so leaving during them does not
// lose the car.
void GameManager::GiveCar() {
  ::game::UIManager* ui = UIManager.Get();
  GameAssets* assets = gameAssets.Get();
  if (ui != nullptr) {
    // Both buttons go before the timed steps begin, so the panel takes no second answer while they
    // run.
    UIHelp::SwitchNode(ui->inGameUI.gameOver.carClaimBtn, false);
    UIHelp::SwitchNode(ui->inGameUI.gameOver.carCancelBtn, false);
  }
  if (assets != nullptr) {
    assets->valuesToSave.purchasedCars.emplace_back(kGiftCarId);
    SaveProgress();
  }
  Invoke("HideCarLockImg", 1.0f, &GameManager::HideCarLockImg);
  Invoke("ShowCarTickImg", 2.0f, &GameManager::ShowCarTickImg);
  Invoke("HidePanel", 4.2f, &GameManager::HidePanel);
}

void GameManager::HideCarLockImg() {
  if (::game::UIManager* ui = UIManager.Get()) {
    UIHelp::SwitchNode(ui->inGameUI.gameOver.carLockImg, false);
  }
}

void GameManager::ShowCarTickImg() {
  if (::game::UIManager* ui = UIManager.Get()) {
    UIHelp::SwitchNode(ui->inGameUI.gameOver.carTickImg, true);
  }
}

void GameManager::HidePanel() {
  if (::game::UIManager* ui = UIManager.Get()) {
    UIHelp::SwitchNode(ui->inGameUI.gameOver.carGiftPanel, false);
  }
}

void GameManager::ShowGotoRateUsPanel() {
  ::game::UIManager* ui = UIManager.Get();
  if (ui == nullptr) return;
  auto& results = ui->inGameUI.gameOver;
  // The background is separate from the panel. It stays up after GotoRating closes the panel,
  // until StopPopUpAnim removes it behind the thanks.
  UIHelp::SwitchNode(results.rateUsBackground, true);
  UIHelp::SwitchNode(results.rateUsPanel, true);
  UIHelp::SwitchNode(results.freeCarGiftLoading, false);
}

// Marks the prompt as answered, pays and saves before trying the store, so the payment does not
// depend on the page opening. The thanks then appear here or, on a phone, from RaceFrame, which
// waits for both isRated and appPause.
void GameManager::GotoRating() {
  setCheckRatingPanel(1);
  if (::game::UIManager* ui = UIManager.Get()) {
    UIHelp::SwitchNode(ui->inGameUI.gameOver.rateUsPanel, false);
  }
  if (GameAssets* assets = gameAssets.Get()) {
    assets->valuesToSave.currentMoney =
        SaturatingAdd(assets->valuesToSave.currentMoney, kRatingReward);
    SaveProgress();
  }
  // Only a pause that follows the store's opening is the player going to the store.
  appPause = false;
  if (!race_platform::OpenStorePage(runtime(), storePageUrl)) {
    // The reward is paid all the same; the player learns that the page did not open.
    StartRatingPopUpAnim();
    // Must follow StartRatingPopUpAnim, which sets the reward text; the failure message is put on
    // the line above it.
    if (::game::UIManager* ui = UIManager.Get()) {
      if (platform::Text* text = ui->inGameUI.gameOver.ratingPopUpTxt.Get())
        text->text = Localized("store_not_opened") + "\n" + text->text;
    }
    return;
  }
  isRated = true;
  // On a phone the store covers the game and the thanks wait for the return; beside a
  // desktop's browser nothing pauses the game, so they show at once.
  if (!race_platform::IsMobilePlatform(runtime())) {
    // Lowered again so that a later pause does not make RaceFrame show the thanks a second time.
    isRated = false;
    StartRatingPopUpAnim();
  }
}

void GameManager::CancelRatingDialog() {
  if (::game::UIManager* ui = UIManager.Get()) {
    UIHelp::SwitchNode(ui->inGameUI.gameOver.rateUsPanel, false);
    // No thanks popup follows a refusal, so the background has to be removed here.
    UIHelp::SwitchNode(ui->inGameUI.gameOver.rateUsBackground, false);
  }
}

void GameManager::StartRatingPopUpAnim() {
  ::game::UIManager* ui = UIManager.Get();
  if (ui == nullptr) return;
  auto& results = ui->inGameUI.gameOver;
  UIHelp::SwitchNode(results.ratingPopUp, true);
  SetText(results.ratingPopUpTxt, Localized("you_got") + ": $" + std::to_string(kRatingReward));
  // Closes the popup and its background by itself after 3.5 s, with no input from the player.
  Invoke("StopPopUpAnim", 3.5f, &GameManager::StopPopUpAnim);
}

void GameManager::StopPopUpAnim() {
  if (::game::UIManager* ui = UIManager.Get()) {
    UIHelp::SwitchNode(ui->inGameUI.gameOver.ratingPopUp, false);
    UIHelp::SwitchNode(ui->inGameUI.gameOver.rateUsBackground, false);
  }
}

void GameManager::ShowRewardedAd() {
  if (RewardAd* ad = RewardAd::Instance.Get()) {
    // The text selects the money branch in onRewardSuccess.
    ad->SetRewardCallback(*this, "add coins");
    ad->ShowRewardedAd();
  }
}

// The action is the text given to SetRewardCallback. An unknown one is ignored.
void GameManager::onRewardSuccess(const std::string& action) {
  if (action == "add coins") {
    if (GameAssets* assets = gameAssets.Get()) {
      // ShowMenu has already paid generalMoney once, so adding it again doubles the race's
      // earnings. A race worth 500 brings 1000 in all.
      assets->valuesToSave.currentMoney =
          SaturatingAdd(assets->valuesToSave.currentMoney, generalMoney);
      SaveProgress();
    }
    if (::game::UIManager* ui = UIManager.Get()) {
      // The button is hidden once the bonus is paid, and so is the single amount, which no longer
      // matches what the race brought in.
      UIHelp::SwitchNode(ui->inGameUI.gameOver.rewardAdButton, false);
      UIHelp::SwitchNode(ui->inGameUI.gameOver.generalRaceProfit, false);
    }
    StartRewardPopUpAnim();
  } else if (action == "give car") {
    GiveCar();
  }
}

// Closing the advert pays nothing and takes nothing back; the flag stored by CarClaim stays at 1.
void GameManager::onRewardClosed() {}

void GameManager::StartRewardPopUpAnim() {
  ::game::UIManager* ui = UIManager.Get();
  if (ui == nullptr) return;
  auto& results = ui->inGameUI.gameOver;
  UIHelp::SwitchNode(results.rewardPopUp, true);
  // Shows the doubled total, not just the bonus: for 500 earned it reads $1000, of which 500 came
  // from ShowMenu.
  SetText(results.rewardPopUp,
          Localized("you_got") + " $" + std::to_string(SaturatingMultiply(generalMoney, 2)));
}

}  // namespace game
