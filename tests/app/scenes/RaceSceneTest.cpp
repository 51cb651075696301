// The race scene as assembled from content: its scene data and every screen element that the
// race records name.
#include <string>
#include <typeindex>
#include <vector>

#include "cameras/Shake.h"
#include "platform/core/Scene.h"
#include "platform/ui/Sprite.h"
#include "platform/view/TargetGroup.h"
#include "race/EventsManager.h"
#include "support/RaceFixture.h"

namespace game::testing {
namespace {

// Collects the field paths of every reference that is unset.
class UnsetReferences final : public platform::FieldVisitorBase {
 public:
  std::vector<std::string> unset;
  size_t seen = 0;

  void Reference(std::string_view name, platform::HandleBase& h) override {
    ++seen;
    // A picture is data the game fills in when it has one, not a screen element.
    if (std::type_index(h.TargetType()) == std::type_index(typeid(platform::Sprite))) return;
    if (!h.IsSet()) unset.push_back(Path(name));
  }
  bool BeginRecord(std::string_view name) override {
    path_.emplace_back(name);
    return true;
  }
  void EndRecord() override { path_.pop_back(); }
  bool BeginList(std::string_view name, size_t&) override {
    path_.emplace_back(name);
    return true;
  }
  void EndList() override { path_.pop_back(); }

 private:
  std::string Path(std::string_view name) const {
    std::string p;
    for (const auto& part : path_) p += part + ".";
    return p + std::string(name);
  }
  std::vector<std::string> path_;
};

class RaceSceneTest : public RaceFixture {};

TEST_F(RaceSceneTest, EveryScreenElementOfTheHolderIsARealElement) {
  Enter("race-basic");
  Frames(1);
  UnsetReferences walk;
  ui().Describe(platform::Fields(walk));
  EXPECT_GT(walk.seen, 60u);
  EXPECT_TRUE(walk.unset.empty()) << "first unset: ui." << walk.unset.front();

  // A few of the elements by the kind the race uses them as.
  auto& screen = ui().inGameUI.gameUI;
  auto& results = ui().inGameUI.gameOver;
  ASSERT_FALSE(screen.dashboards.empty());
  EXPECT_NE(screen.dashboards[0].gasButton->object().GetComponent<platform::Button>(), nullptr);
  EXPECT_NE(results.firstPlayerStats.Get(), nullptr);
  EXPECT_NE(results.txtAnim.Get(), nullptr);
  EXPECT_NE(results.scoreText->object().GetComponent<Shake>(), nullptr);  // the score pulses
  EXPECT_NE(ui().inGameUI.preGameTimer.timer.Get(), nullptr);
  EXPECT_NE(ui().inGameUI.pauseMenu.resumeButton.Get(), nullptr);
  EXPECT_NE(ui().menuUI.settingsMenu.backButton.Get(), nullptr);
  // A panel's elements sit below its root, so hiding the root hides the panel.
  EXPECT_TRUE(results.restart->object().IsDescendantOf(*results.mainObject));
  EXPECT_TRUE(ui().clickSound);
  EXPECT_EQ(ui().clickSound->object().name(), "Click Sound");
}

TEST_F(RaceSceneTest, SceneDataIsInPlaceBeforeTheCarsArrive) {
  Enter("race-basic");
  Frames(1);
  GameManager& gm = race();
  EXPECT_TRUE(gm.eventsManager);
  EXPECT_EQ(gm.eventsManager->gameManager.Get(), &gm);
  for (const platform::HandleBase* h : std::initializer_list<const platform::HandleBase*>{
           &gm.playerSpawnPoint, &gm.opponentSpawnPoint, &gm.mainCamera, &gm.virtualCamera1,
           &gm.virtualCamera2, &gm.virtualCamera3, &gm.lastRoadPart, &gm.finishFlag, &gm.redLight,
           &gm.yellowLight, &gm.greenLight, &gm.victoryParticles, &gm.confettiSound,
           &gm.cameraTargetGroup, &gm.gameAssets, &gm.inputSettings, &gm.tempCarTransform,
           &gm.roadController}) {
    EXPECT_TRUE(h->IsSet());
  }
  EXPECT_GE(gm.roadTemplates.size(), 2u);  // the roadside varies along the road
  EXPECT_EQ(gm.cameraTargetGroup->object().name(), "TargetGroup1");
  // Both spawn points face down the road.
  EXPECT_EQ(gm.playerSpawnPoint->transform().forward(), platform::Vec3::Forward());
  EXPECT_EQ(gm.opponentSpawnPoint->transform().forward(), platform::Vec3::Forward());
  // The content's race settings and the stored countdown length.
  EXPECT_EQ(gm.finishFlagDistance, 60.0f);
  EXPECT_EQ(gm.opponentName, "Rival");
  EXPECT_EQ(gm.roadType, RoadType::AutoGeneration);
  // The opponent search is up, the race screen and results are not.
  EXPECT_TRUE(ui().inGameUI.preGameTimer.mainObject->activeInHierarchy());
  EXPECT_FALSE(ui().inGameUI.gameOver.mainObject->activeInHierarchy());
  EXPECT_FALSE(ui().inGameUI.gameUI.mainObject->activeInHierarchy());
  EXPECT_FALSE(gm.redLight->activeSelf());
  // The countdown, confetti, level-up and click sounds have something to play.
  EXPECT_TRUE(ui().inGameUI.gameUI.countDownSound->clip);
  EXPECT_TRUE(ui().inGameUI.gameOver.nextLevelSound->clip);
  EXPECT_TRUE(gm.confettiSound->clip);
  EXPECT_TRUE(ui().clickSound->clip);
}

TEST_F(RaceSceneTest, LoadingTheCarsPlacesThemAndTheFirstRoadPieces) {
  Enter("race-basic");
  const platform::Vec3 lastPiece = race().lastRoadPart->transform().position();
  ASSERT_TRUE(RunUntilCars());
  GameManager& gm = race();
  EXPECT_EQ(player().object().tag(), "Player");
  EXPECT_EQ(opponent().object().tag(), "AI");
  EXPECT_TRUE(opponent().ai);
  EXPECT_EQ(player().gameManager.Get(), &gm);
  EXPECT_EQ(opponent().drivingDirection, platform::Vec3::Forward());
  // On the road: 0.01 above the ray's hit on the road piece.
  EXPECT_FLOAT_EQ(player().transform().position().y, 0.01f);
  EXPECT_FLOAT_EQ(player().transform().position().x, gm.playerSpawnPoint->transform().position().x);
  EXPECT_EQ(gm.opponentTime, 0.0f);
  // Two pieces 27 and 54 ahead of the scene's last piece, then the finish marker.
  EXPECT_FLOAT_EQ(gm.lastRoadPart->transform().position().z, lastPiece.z + 54);
  EXPECT_EQ(gm.roadController->object().children().size(), 2u);
  platform::SceneObject* flag = rt->activeScene().Find("Finish Flag(Clone)");
  ASSERT_NE(flag, nullptr);
  EXPECT_FLOAT_EQ(flag->transform().position().z, 60);
  // Both cars are framed; the racing screen replaced the opponent search.
  EXPECT_EQ(gm.cameraTargetGroup->members.size(), 2u);
  EXPECT_TRUE(ui().inGameUI.gameUI.mainObject->activeInHierarchy());
  EXPECT_FALSE(ui().inGameUI.preGameTimer.mainObject->activeInHierarchy());
}

}  // namespace
}  // namespace game::testing
