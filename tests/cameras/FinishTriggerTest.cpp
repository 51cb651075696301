// The finish line: the finish view for the player's car, nothing for the opponent's.
#include <gtest/gtest.h>

#include "cameras/FinishTrigger.h"
#include "cameras/PoliceLights.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/view/Animator.h"
#include "platform/view/TargetGroup.h"
#include "platform/view/VirtualCamera.h"
#include "race/GameManager.h"
#include "vehicle/VehicleController.h"

namespace game {
namespace {

// A test calls Scene, then MakeCar for each car, then Race. MakeCar adds cars to the target group
// that Scene made, and the frame in Race lets the triggers look up the scene's objects, so the
// order matters.
struct Finish : ::testing::Test {
  platform::Runtime rt;
  platform::VirtualCamera* cam1 = nullptr;
  platform::VirtualCamera* cam2 = nullptr;
  platform::VirtualCamera* cam4 = nullptr;
  platform::Animator* finishMove = nullptr;
  platform::TargetGroup* group = nullptr;
  GameManager* gm = nullptr;
  platform::SceneObject* line = nullptr;

  struct Car {
    VehicleController* controller = nullptr;
    FinishTrigger* trigger = nullptr;
    // Stays null unless the car has the police id.
    PoliceLights* lights = nullptr;
  };

  Finish() {
    rt.log().SetEchoToStderr(false);
    rt.AddScene("race", [](platform::Scene&) {});
    rt.LoadSceneNow(0);
  }
  // The race scene's camera rig and controller; `without` leaves out one object by name.
  void Scene(std::string_view without = {}) {
    platform::Scene& s = rt.activeScene();
    // Returns null for the name left out, and each caller below then skips that object, so its
    // fixture pointer stays null.
    auto make = [&](std::string_view name) -> platform::SceneObject* {
      if (name == without) return nullptr;
      return &s.CreateObject(std::string(name));
    };
    if (auto* o = make(FinishTrigger::kVirtualCamera1))
      cam1 = &o->AddComponent<platform::VirtualCamera>();
    if (auto* o = make(FinishTrigger::kVirtualCamera2)) {
      cam2 = &o->AddComponent<platform::VirtualCamera>();
      o->SetActive(false);  // the far camera is off while the cars are close
    }
    if (auto* o = make(FinishTrigger::kVirtualCamera4)) {
      // The animator sits on the same object as the fourth camera, so switching that object on
      // brings up both.
      finishMove = &o->AddComponent<platform::Animator>();
      cam4 = &o->AddComponent<platform::VirtualCamera>();
      o->SetActive(false);
    }
    if (auto* o = make(FinishTrigger::kTargetGroup))
      group = &o->AddComponent<platform::TargetGroup>();
    if (auto* o = make(FinishTrigger::kGameManager)) {
      // Only its fields are used here: the race itself does not run.
      o->SetActive(false);
      gm = &o->AddComponent<GameManager>();
      // The component is disabled while its object is still off. When the object is switched on
      // again, the race logic does not start with it.
      gm->SetEnabled(false);
      o->SetActive(true);
    }
    line = &s.CreateObject("Finish Line");
    line->SetTag(std::string(FinishTrigger::kFinishTag));
  }
  Car MakeCar(const char* name, const char* tag, const char* carId) {
    platform::Scene& s = rt.activeScene();
    auto& root = s.CreateObject(name);
    // The car is put together while switched off, so its components do not start before the car
    // id, the lights and the trigger's controller are in place.
    root.SetActive(false);
    root.SetTag(tag);
    Car car;
    car.controller = &root.AddComponent<VehicleController>();
    car.controller->carId = carId;
    if (std::string_view(carId) == FinishTrigger::kPoliceCarId)
      car.lights = &root.AddComponent<PoliceLights>();
    auto& sensor = s.CreateObject("Finish Sensor", &root);
    car.trigger = &sensor.AddComponent<FinishTrigger>();
    // The trigger sits on a child object and gets its car through this field.
    car.trigger->vehicleController = car.controller;
    root.SetActive(true);
    // The group is missing in one of the start-up cases, so the car must also work without being
    // added to it.
    if (group != nullptr) group->AddMember(root.transform(), 1, 2);
    return car;
  }
  // The cars are given to the manager before the frame, and the engines are set after it, so that
  // the frame's own updates cannot change the 3000 that the tests compare with.
  void Race(const Car& player, const Car& opponent) {
    if (gm != nullptr) {
      gm->playerCar = &player.controller->transform();
      gm->opponentCar = &opponent.controller->transform();
    }
    rt.RunFrame(0.02f);
    Running(player);
    Running(opponent);
  }
  // An engine at speed that the gauges leave alone, as after a car's finish.
  static void Running(const Car& car) {
    // With forcedStop set, currentRPM changes only through the finish itself, so a drop below 3000
    // can be put down to the trigger.
    car.controller->forcedStop = true;
    car.controller->currentRPM = 3000;
  }
};

TEST_F(Finish, ThePlayerCrossingSwitchesToTheFinishView) {
  Scene();
  Car player = MakeCar("player", "Player", "muscle");
  Car opponent = MakeCar("opponent", "AI", "coupe");
  Race(player, opponent);
  EXPECT_EQ(player.trigger->gameManager.Get(), gm);
  // The player drives a car without police lights here, so the lookup leaves this empty and the
  // crossing must cope with that.
  EXPECT_FALSE(player.trigger->policeLights);

  // The crossing is called directly, so no physics step or moving car is needed.
  player.trigger->OnTriggerEnter(*line);
  EXPECT_FALSE(gm->canCarAdd);
  EXPECT_FALSE(gm->isGameRunning);
  // The finish view replaces both race cameras: the fourth is switched on and the first and second
  // are off.
  EXPECT_TRUE(cam4->object().activeSelf());
  EXPECT_FALSE(cam1->object().activeSelf());
  EXPECT_FALSE(cam2->object().activeSelf());
  EXPECT_EQ(cam4->follow.Get(), &player.controller->transform());
  EXPECT_EQ(cam4->lookAt.Get(), &player.controller->transform());
  EXPECT_TRUE(finishMove->GetBool("Main_CA"));
  // FindMember gives a negative index for a transform that is not in the group. The opponent is
  // taken out and the player stays, so the group no longer frames the car left behind.
  EXPECT_LT(group->FindMember(&opponent.controller->transform()), 0);
  EXPECT_GE(group->FindMember(&player.controller->transform()), 0);
  EXPECT_TRUE(rt.log().Contains("Entered"));
  // The engine speed fades out on the trigger's component.
  EXPECT_EQ(player.trigger->RunningRoutineCount(), 1u);
  // No frame has run since the crossing, so the first step of the fade happens within the call
  // itself.
  EXPECT_LT(player.controller->currentRPM, 3000.0f);
}

TEST_F(Finish, TheOpponentCrossingOrAnotherColliderChangesNoCamera) {
  Scene();
  Car player = MakeCar("player", "Player", "muscle");
  Car opponent = MakeCar("opponent", "AI", "police");
  Race(player, opponent);
  // The kerb gets no finish tag, so the player's trigger must ignore it although the player's own
  // car touches it.
  platform::SceneObject& kerb = rt.activeScene().CreateObject("kerb");

  player.trigger->OnTriggerEnter(kerb);
  // This is the real finish line, but the car is tagged AI, so the camera, the manager and the
  // group stay as they were.
  opponent.trigger->OnTriggerEnter(*line);
  EXPECT_TRUE(gm->canCarAdd);
  EXPECT_TRUE(gm->isGameRunning);
  EXPECT_TRUE(cam1->object().activeSelf());
  EXPECT_FALSE(cam4->object().activeSelf());
  EXPECT_FALSE(finishMove->GetBool("Main_CA"));
  EXPECT_GE(group->FindMember(&opponent.controller->transform()), 0);
  // No fade is started for the opponent, which is why its engine speed is still exactly 3000.
  EXPECT_EQ(opponent.trigger->RunningRoutineCount(), 0u);
  EXPECT_FLOAT_EQ(opponent.controller->currentRPM, 3000.0f);
  EXPECT_FALSE(rt.log().Contains("Entered"));
  // Only its police lights went off.
  EXPECT_FALSE(opponent.lights->activeLight);
}

TEST_F(Finish, EachPoliceCarSwitchesOffItsOwnLights) {
  Scene();
  Car player = MakeCar("player", "Player", "police");
  Car opponent = MakeCar("opponent", "AI", "police");
  Race(player, opponent);
  // Both cars carry lights in the same scene, so a search through the whole scene could return the
  // wrong ones. Each trigger has to find those of its own car.
  EXPECT_EQ(player.trigger->policeLights.Get(), player.lights);
  EXPECT_EQ(opponent.trigger->policeLights.Get(), opponent.lights);
  opponent.trigger->OnTriggerEnter(*line);
  EXPECT_FALSE(opponent.lights->activeLight);
  // The opponent crosses first, and the player's lights must stay on until the player crosses too.
  EXPECT_TRUE(player.lights->activeLight);
  player.trigger->OnTriggerEnter(*line);
  EXPECT_FALSE(player.lights->activeLight);
}

TEST_F(Finish, StartUpStopsAtTheFirstMissingObject) {
  struct Case {
    std::string_view missing;
    // Tells which of the later lookups are expected to have succeeded when the named object is
    // missing.
    bool cam2, cam4, group, manager;
  };
  // The rows follow the lookup order: second camera, fourth camera, target group, manager. A
  // missing object also leaves the ones after it unset, even though they exist. Without the group,
  // for example, both cameras are found but the manager is not.
  const Case cases[] = {
      {FinishTrigger::kVirtualCamera2, false, false, false, false},
      {FinishTrigger::kVirtualCamera4, true, false, false, false},
      {FinishTrigger::kTargetGroup, true, true, false, false},
      {FinishTrigger::kGameManager, true, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.missing);
    rt.LoadSceneNow(0);  // a fresh race scene for each case
    // The objects of the former scene are gone, and Scene does not assign the pointer of the
    // object left out. Without this reset, MakeCar could add the car to a group from the previous
    // case.
    cam1 = cam2 = cam4 = nullptr;
    group = nullptr;
    gm = nullptr;
    Scene(c.missing);
    Car car = MakeCar("player", "Player", "police");
    // This frame runs the trigger's start-up, so the fields can be checked after it.
    rt.RunFrame(0.02f);
    Running(car);
    const FinishTrigger& t = *car.trigger;
    EXPECT_TRUE(t.virtualCamera1);
    EXPECT_EQ(static_cast<bool>(t.virtualCamera2), c.cam2);
    EXPECT_EQ(static_cast<bool>(t.virtualCamera4), c.cam4);
    EXPECT_EQ(static_cast<bool>(t.cameraTargetGroup), c.group);
    EXPECT_EQ(static_cast<bool>(t.gameManager), c.manager);
    // The lights are looked up after the manager, so they stay unset in each of these cases, even
    // though the car has them.
    EXPECT_FALSE(t.policeLights);
    // Its lights were not found, so crossing the line leaves them on; the rest of the
    // crossing works with what was found.
    car.trigger->OnTriggerEnter(*line);
    EXPECT_TRUE(car.lights->activeLight);
    // The engine still fades out, since that needs only the car and not the objects that were not
    // found.
    EXPECT_EQ(car.trigger->RunningRoutineCount(), 1u);
    EXPECT_TRUE(rt.log().Contains("Entered"));
  }
}

}  // namespace
}  // namespace game
