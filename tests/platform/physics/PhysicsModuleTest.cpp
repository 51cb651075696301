#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsModule.h"

using namespace platform;

namespace {

class TriggerLog : public ComponentOf<TriggerLog> {
 public:
  std::vector<std::string> tags;
  void OnTriggerEnter(SceneObject& other) override { tags.push_back(other.tag()); }
};

struct PhysicsFixture : ::testing::Test {
  Runtime rt;
  PhysicsModule* physics = nullptr;

  void SetUp() override {
    physics = &rt.AddModule(std::make_unique<PhysicsModule>());
    rt.AddScene("A", [](Scene&) {});
    rt.LoadSceneNow(0);
  }
  BoxCollider& Box(const char* name, Vec3 at, Vec3 size, bool trigger = false) {
    SceneObject& o = rt.activeScene().CreateObject(name);
    o.transform().SetPosition(at);
    auto& c = o.AddComponent<BoxCollider>();
    c.size = size;
    c.isTrigger = trigger;
    return c;
  }
};

TEST_F(PhysicsFixture, RayDownHitsTheTopOfTheRoadBelowTheSpawnPoint) {
  BoxCollider& road = Box("road", {0, -0.1f, 13.5f}, {8, 0.2f, 27});
  Box("far road", {0, -5, 13.5f}, {8, 0.2f, 27});  // further along the ray: not the nearest
  RaycastHit hit;
  ASSERT_TRUE(physics->Raycast(rt, {1, 3, 5}, Vec3::Down(), hit));
  EXPECT_NEAR(hit.point.y, 0.0f, 1e-5f);
  EXPECT_NEAR(hit.point.x, 1.0f, 1e-5f);
  EXPECT_NEAR(hit.distance, 3.0f, 1e-5f);
  EXPECT_EQ(hit.normal, Vec3::Up());
  EXPECT_EQ(hit.collider.Get(), &road);
  EXPECT_TRUE(Raycast(rt, {1, 3, 5}, Vec3::Down(), hit));  // the free helper finds the module

  EXPECT_FALSE(physics->Raycast(rt, {20, 3, 5}, Vec3::Down(), hit));       // nothing below
  EXPECT_FALSE(physics->Raycast(rt, {1, 3, 5}, Vec3::Up(), hit));          // road behind the ray
  EXPECT_FALSE(physics->Raycast(rt, {1, 3, 5}, Vec3::Down(), hit, 2.5f));  // out of reach
  EXPECT_FALSE(physics->Raycast(rt, {1, 3, 5}, Vec3{}, hit));              // no direction
}

TEST_F(PhysicsFixture, RayFollowsTheBoxTransformAndSkipsCollidersThatTakeNoPart) {
  // Long along x once turned a quarter about y, and doubled in height by its scale.
  BoxCollider& turned = Box("turned", {0, 0, 0}, {1, 1, 10});
  turned.transform().SetRotation(Quat::Euler(0, 90, 0));
  turned.transform().SetLocalScale({1, 2, 1});
  RaycastHit hit;
  ASSERT_TRUE(physics->Raycast(rt, {4, 5, 0}, Vec3::Down(), hit));
  EXPECT_NEAR(hit.point.y, 1.0f, 1e-5f);
  EXPECT_FALSE(physics->Raycast(rt, {0, 5, 4}, Vec3::Down(), hit));

  // Child collider with an offset centre, under a moved parent.
  SceneObject& parent = rt.activeScene().CreateObject("parent");
  parent.transform().SetPosition({100, 0, 0});
  SceneObject& child = rt.activeScene().CreateObject("child", &parent);
  auto& c = child.AddComponent<BoxCollider>();
  c.center = {0, -1, 0};
  ASSERT_TRUE(physics->Raycast(rt, {100, 5, 0}, Vec3::Down(), hit));
  EXPECT_NEAR(hit.point.y, -0.5f, 1e-5f);

  c.SetEnabled(false);
  EXPECT_FALSE(physics->Raycast(rt, {100, 5, 0}, Vec3::Down(), hit));
  c.SetEnabled(true);
  parent.SetActive(false);
  EXPECT_FALSE(physics->Raycast(rt, {100, 5, 0}, Vec3::Down(), hit));
  parent.SetActive(true);
  rt.Destroy(c);
  rt.RunFrame(0.02f);
  EXPECT_FALSE(physics->Raycast(rt, {100, 5, 0}, Vec3::Down(), hit));

  // Triggers count unless left out.
  Box("zone", {200, 0, 0}, {1, 1, 1}, true);
  EXPECT_TRUE(physics->Raycast(rt, {200, 5, 0}, Vec3::Down(), hit));
  EXPECT_FALSE(physics->Raycast(rt, {200, 5, 0}, Vec3::Down(), hit, INFINITY, false));
}

TEST_F(PhysicsFixture, TriggerEnterFiresOncePerEnteringWithTheOtherObject) {
  BoxCollider& finish = Box("Finish Line", {0, 0, 10}, {10, 4, 1});
  finish.object().SetTag("Finish");
  auto& lineLog = finish.object().AddComponent<TriggerLog>();
  BoxCollider& carTrigger = Box("car", {0, 0, 0}, {2, 1, 4}, true);
  carTrigger.object().SetTag("Player");
  auto& carLog = carTrigger.object().AddComponent<TriggerLog>();

  auto driveTo = [&](float z) {
    carTrigger.transform().SetPosition({0, 0, z});
    rt.RunFrame(0.02f);  // one fixed step
  };
  driveTo(5);
  EXPECT_TRUE(carLog.tags.empty());
  driveTo(9);
  driveTo(10);
  driveTo(10.5f);
  EXPECT_EQ(carLog.tags, std::vector<std::string>{"Finish"});
  EXPECT_EQ(lineLog.tags, std::vector<std::string>{"Player"});

  driveTo(20);  // out: the next crossing counts again
  driveTo(10);
  EXPECT_EQ(carLog.tags.size(), 2u);

  // An inactive trigger takes no part, and entering after it is back counts.
  driveTo(20);
  carTrigger.object().SetActive(false);
  driveTo(10);
  EXPECT_EQ(carLog.tags.size(), 2u);
  carTrigger.object().SetActive(true);
  rt.RunFrame(0.02f);
  EXPECT_EQ(carLog.tags.size(), 3u);
}

TEST_F(PhysicsFixture, TwoSolidCollidersRaiseNoTrigger) {
  BoxCollider& a = Box("a", {0, 0, 0}, {2, 2, 2});
  auto& log = a.object().AddComponent<TriggerLog>();
  Box("b", {1, 0, 0}, {2, 2, 2});
  rt.RunFrame(0.02f);
  EXPECT_TRUE(log.tags.empty());
  EXPECT_EQ(physics->contactCount(), 0u);
}

TEST_F(PhysicsFixture, CollidersThatStandStillAreNeverTestedAgain) {
  // A long road of solid pieces, a finish line and a car's sensor driving along it.
  for (int i = 0; i < 200; ++i)
    Box("road", {0, -0.1f, 27.0f * static_cast<float>(i)}, {8, 0.2f, 27});
  BoxCollider& finish = Box("Finish Line", {0, 2.5f, 400}, {10, 4, 1}, true);
  auto& lineLog = finish.object().AddComponent<TriggerLog>();
  BoxCollider& sensor = Box("sensor", {0, 0.5f, 0}, {2, 1, 4}, true);
  sensor.object().SetTag("Player");
  rt.RunFrame(0.02f);  // everything is new: each collider meets its neighbours once
  rt.RunFrame(0.02f);
  EXPECT_EQ(physics->testedPairs(), 0u);
  for (float z = 0; z <= 410; z += 2) {
    sensor.transform().SetPosition({0, 0.5f, z});
    rt.RunFrame(0.02f);
    // The sensor meets a road piece or two and, near the end, the line.
    EXPECT_LE(physics->testedPairs(), 3u) << "at " << z;
  }
  EXPECT_EQ(lineLog.tags, std::vector<std::string>{"Player"});
}

TEST(OrientedBoxTest, OverlapFollowsOrientation) {
  auto box = [](Vec3 c, Vec3 half, float yaw) {
    OrientedBox b;
    b.center = c;
    b.halfExtents = half;
    Quat r = Quat::Euler(0, yaw, 0);
    b.axes = {r * Vec3::Right(), r * Vec3::Up(), r * Vec3::Forward()};
    return b;
  };
  struct Case {
    OrientedBox a, b;
    bool overlap;
  };
  const Case cases[] = {
      {box({0, 0, 0}, {1, 1, 1}, 0), box({1.9f, 0, 0}, {1, 1, 1}, 0), true},
      {box({0, 0, 0}, {1, 1, 1}, 0), box({2.1f, 0, 0}, {1, 1, 1}, 0), false},
      // A long thin box turned a quarter reaches across x.
      {box({0, 0, 0}, {1, 1, 1}, 0), box({4, 0, 0}, {0.1f, 1, 5}, 90), true},
      {box({0, 0, 0}, {1, 1, 1}, 0), box({4, 0, 0}, {0.1f, 1, 5}, 0), false},
      // Turned 45 degrees, a corner reaches 1.41 along x; unturned it would stop at 1.
      {box({0, 0, 0}, {1, 1, 1}, 45), box({2.3f, 0, 0}, {1, 1, 1}, 0), true},
      {box({0, 0, 0}, {1, 1, 1}, 0), box({2.3f, 0, 0}, {1, 1, 1}, 0), false},
      {box({0, 0, 0}, {1, 1, 1}, 45), box({2.5f, 2.5f, 0}, {1, 1, 1}, 0), false},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(Overlaps(cases[i].a, cases[i].b), cases[i].overlap) << i;
    EXPECT_EQ(Overlaps(cases[i].b, cases[i].a), cases[i].overlap) << i;
  }
}

}  // namespace
