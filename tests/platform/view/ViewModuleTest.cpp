/*
 * Runs a real Runtime with a ViewModule and one tagged camera, and checks what the view components
 * do to that camera and to their own state as frames pass. The fixture's helpers place virtual
 * cameras and plain objects in the active scene; a test sets their fields, steps RunFrame and
 * reads the result back. A virtual camera never renders here itself: the module picks one as live,
 * and the main camera takes over its place, aim and field of view during the frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/core/Runtime.h"
#include "platform/view/Animator.h"
#include "platform/view/Camera.h"
#include "platform/view/ImpulseSource.h"
#include "platform/view/ParticleSystem.h"
#include "platform/view/TargetGroup.h"
#include "platform/view/ViewModule.h"
#include "platform/view/VirtualCamera.h"

using namespace platform;

namespace {

struct ViewFixture : ::testing::Test {
  Runtime rt;
  ViewModule* view = nullptr;
  Camera* main = nullptr;

  void SetUp() override {
    // The runtime takes ownership of the module, so view is a borrowed pointer that must not
    // outlive rt.
    view = &rt.AddModule(std::make_unique<ViewModule>());
    rt.AddScene("A", [](Scene& s) {
      SceneObject& cam = s.CreateObject("Main Camera");
      cam.SetTag("MainCamera");
      cam.AddComponent<Camera>();
    });
    // The scene's builder runs in this call, so the main camera can be looked up only afterwards.
    rt.LoadSceneNow(0);
    main = Camera::Main(rt);
  }
  // Without a follow target the main camera ends up at the given position, so distinct positions
  // show which virtual camera is live. The order of calls matters too, since it settles ties in
  // priority.
  VirtualCamera& Vcam(const char* name, int priority, Vec3 at) {
    SceneObject& o = rt.activeScene().CreateObject(name);
    o.transform().SetPosition(at);
    auto& v = o.AddComponent<VirtualCamera>();
    v.priority = priority;
    return v;
  }
  SceneObject& Object(const char* name, Vec3 at) {
    SceneObject& o = rt.activeScene().CreateObject(name);
    o.transform().SetPosition(at);
    return o;
  }
};

TEST_F(ViewFixture, MainCameraIsTheTaggedOne) {
  // This camera has no tag, so the lookup must still give the one found in SetUp.
  rt.activeScene().CreateObject("other").AddComponent<Camera>();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(Camera::Main(rt), main);
  EXPECT_EQ(main->object().name(), "Main Camera");
}

TEST(CameraShape, ANarrowScreenWidensTheViewToKeepItsWidth) {
  Camera camera;
  camera.fieldOfView = 50;
  EXPECT_EQ(camera.VerticalFieldOfView(9.0f / 16.0f), 50) << "no limit set";
  camera.keepWidthOfAspect = 16.0f / 9.0f;
  // Gives half the horizontal angle, in radians, for a vertical angle in degrees. For 50 degrees
  // at 16:9, tan(25) * 1.778 = 0.829, or about 39.7 degrees to each side. To keep that at 9:16 the
  // vertical angle has to grow to about 112 degrees.
  auto across = [](float vertical, float aspect) {
    return std::atan(std::tan(vertical * 0.5f * kDegToRad) * aspect);
  };
  for (float aspect : {16.0f / 9.0f, 21.0f / 9.0f, 4.0f / 3.0f, 9.0f / 16.0f}) {
    const float wide = across(50, 16.0f / 9.0f);
    const float seen = across(camera.VerticalFieldOfView(aspect), aspect);
    // At the reference aspect or wider the set angle must come back exactly; only narrower screens
    // get a computed one, hence the tolerance there.
    if (aspect >= 16.0f / 9.0f)
      EXPECT_EQ(camera.VerticalFieldOfView(aspect), 50) << aspect;
    else
      EXPECT_NEAR(seen, wide, 1e-4f) << aspect;
  }
}

TEST_F(ViewFixture, LiveVirtualCameraIsHighestPriorityThenMostRecentlyActivated) {
  VirtualCamera& low = Vcam("low", 5, {1, 0, 0});
  VirtualCamera& a = Vcam("a", 10, {2, 0, 0});
  VirtualCamera& b = Vcam("b", 10, {3, 0, 0});
  rt.RunFrame(0.02f);
  EXPECT_EQ(view->liveCamera(), &b);  // equal priority: the later one
  EXPECT_EQ(main->transform().position(), Vec3(3, 0, 0));

  a.object().SetActive(false);
  a.object().SetActive(true);  // switched on again: now the most recent
  rt.RunFrame(0.02f);
  EXPECT_EQ(view->liveCamera(), &a);

  // Two ways out of the choice: a loses its whole object, b only its component. The lower priority
  // then wins by default.
  a.object().SetActive(false);
  b.SetEnabled(false);
  rt.RunFrame(0.02f);
  EXPECT_EQ(view->liveCamera(), &low);

  // The priority is read again in the frame, and it outranks recency: b is switched on last but
  // stays behind at 10 against 50.
  low.priority = 50;
  b.SetEnabled(true);
  rt.RunFrame(0.02f);
  EXPECT_EQ(view->liveCamera(), &low);
  EXPECT_EQ(main->transform().position(), Vec3(1, 0, 0));
}

TEST_F(ViewFixture, LiveCameraFollowsAndLooksAtItsTargets) {
  SceneObject& car = Object("car", {0, 0, 20});
  VirtualCamera& v = Vcam("v", 10, {});
  v.follow = &car.transform();
  v.lookAt = &car.transform();
  v.followOffset = {0, 2, -6};
  v.fieldOfView = 45;
  rt.RunFrame(0.02f);
  // The car at (0, 0, 20) plus the offset (0, 2, -6).
  EXPECT_EQ(main->transform().position(), Vec3(0, 2, 14));
  Vec3 fwd = main->transform().forward();
  // From the camera at (0, 2, 14) to the car at (0, 0, 20) is (0, -2, 6).
  Vec3 want = Vec3(0, -2, 6).Normalized();
  EXPECT_NEAR(fwd.y, want.y, 1e-4f);
  EXPECT_NEAR(fwd.z, want.z, 1e-4f);
  EXPECT_EQ(main->fieldOfView, 45.0f);

  // The offset turns with the target.
  car.transform().SetRotation(Quat::Euler(0, 90, 0));
  // A quarter turn about y carries the offset's -6 from the z axis to the x axis, so the camera
  // stands at x = -6 and level with the car at z = 20.
  rt.RunFrame(0.02f);
  Vec3 p = main->transform().position();
  EXPECT_NEAR(p.x, -6, 1e-4f);
  EXPECT_NEAR(p.z, 20, 1e-4f);

  // A follow target that is gone leaves the camera at its own object.
  rt.Destroy(car);
  rt.RunFrame(0.02f);
  rt.RunFrame(0.02f);
  // The offset is dropped along with the target: v's object stands at the origin and the camera
  // lands exactly there.
  EXPECT_EQ(main->transform().position(), Vec3(0, 0, 0));
}

TEST_F(ViewFixture, FramingCameraBacksOffUntilTheGroupFits) {
  auto& group = Object("TargetGroup1", {}).AddComponent<TargetGroup>();
  Transform& a = Object("a", {0, 0, 0}).transform();
  Transform& b = Object("b", {0, 0, 4}).transform();
  group.AddMember(a, 1, 1);
  group.AddMember(b, 1, 1);
  VirtualCamera& v = Vcam("wide", 10, {});
  v.follow = &group.transform();
  v.frameGroup = &group;
  // The offset is then taken along the world axes, whatever way the group object is turned.
  v.offsetInTargetSpace = false;
  v.followOffset = {0, 0, -10};
  v.fieldOfView = 60;
  v.framePadding = 1;
  rt.RunFrame(0.02f);
  // The group's centre is z = 2, less 10. The bounds are 2 x 2 x 6, which need only about 5.7
  // units of distance, so the offset is already far enough.
  EXPECT_EQ(main->transform().position(), Vec3(0, 0, -8));  // close together: the offset holds

  b.SetPosition({0, 0, 40});
  rt.RunFrame(0.02f);
  // Bounds 2 x 2 x 42 around z = 20: half the diagonal fits at that / tan(30 deg).
  const float needed = std::sqrt(4.0f + 4.0f + 42.0f * 42.0f) * 0.5f / std::tan(30.0f * kDegToRad);
  EXPECT_NEAR(main->transform().position().z, 20 - needed, 1e-3f);
}

TEST_F(ViewFixture, TargetGroupFindAddRemoveAndWriteEntries) {
  auto& group = Object("TargetGroup1", {}).AddComponent<TargetGroup>();
  Transform& player = Object("player", {0, 0, 0}).transform();
  Transform& ai = Object("ai", {4, 0, 0}).transform();
  Transform& stranger = Object("x", {}).transform();

  EXPECT_EQ(group.FindMember(&player), -1);
  EXPECT_EQ(group.FindMember(nullptr), -1);
  group.AddMember(player, 1, 2);
  group.AddMember(ai, 0, 2.63f);
  EXPECT_EQ(group.FindMember(&player), 0);
  EXPECT_EQ(group.FindMember(&ai), 1);
  EXPECT_EQ(group.FindMember(&stranger), -1);
  group.AddMember(player, 1, 2);  // no duplicate
  EXPECT_EQ(group.members.size(), 2u);

  // Weight 0 does not pull; written weights do.
  EXPECT_EQ(group.WeightedCenter(), Vec3(0, 0, 0));
  group.members[1].weight = 3;
  // (0 * 1 + 4 * 3) / (1 + 3) = 3.
  EXPECT_EQ(group.WeightedCenter(), Vec3(3, 0, 0));
  Bounds b = group.BoundingBox();
  // Each member counts as a sphere: the player at 0 with radius 2 reaches down to -2, the other at
  // 4 with radius 2.63 up to 6.63. Weight 3 does not push it out beyond its real place.
  EXPECT_NEAR(b.min().x, -2, 1e-5f);
  EXPECT_NEAR(b.max().x, 4 + 2.63f, 1e-5f);
  // A member fading out is framed nearer the centre (3, 0, 0), in step with its weight.
  group.members[1].weight = 0.5f;
  b = group.BoundingBox();
  // Weights 1 and 0.5 put the centre at 4 * 0.5 / 1.5 = 1.33. The member counts as standing half
  // way from there to 4, at 2.67, and its radius is added in full, giving about 5.3. This way the
  // frame does not jump when a weight reaches zero.
  EXPECT_NEAR(group.WeightedCenter().x, 4.0f / 3.0f, 1e-5f);
  EXPECT_NEAR(b.max().x, 4.0f / 3.0f + (4 - 4.0f / 3.0f) * 0.5f + 2.63f, 1e-4f);
  group.members[1].weight = 3;
  rt.RunFrame(0.02f);
  EXPECT_EQ(group.transform().position(), Vec3(3, 0, 0));  // the group object sits at the centre

  group.RemoveMember(&player);
  EXPECT_EQ(group.FindMember(&player), -1);
  // Removal closes the gap, so an index from FindMember does not hold past a RemoveMember.
  EXPECT_EQ(group.FindMember(&ai), 0);
  group.RemoveMember(&stranger);  // not a member: nothing happens
  EXPECT_EQ(group.members.size(), 1u);

  // A member whose object is gone counts for nothing.
  rt.Destroy(ai.object());
  rt.RunFrame(0.02f);
  EXPECT_TRUE(group.IsEmpty());
  // Null never matches, even now that a member's target is gone.
  EXPECT_EQ(group.FindMember(nullptr), -1);
}

TEST_F(ViewFixture, ClonedRigPointsAtItsOwnCopies) {
  SceneObject& rig = rt.templates().CreateObject("rig");
  SceneObject& car = rt.templates().CreateObject("car", &rig);
  auto& group = rig.AddComponent<TargetGroup>();
  // The references cover a child's transform, the rig's own transform, a sibling component and an
  // entry inside a list. Each must be redirected in the copy, or a cloned rig would go on
  // following the template's car.
  group.members.push_back({&car.transform(), 1, 2});
  auto& cam = rig.AddComponent<VirtualCamera>();
  cam.follow = &car.transform();
  cam.lookAt = &rig.transform();
  cam.frameGroup = &group;

  SceneObject& copy = rt.Instantiate(rig);
  SceneObject* copyCar = copy.FindChild("car");
  ASSERT_NE(copyCar, nullptr);
  auto* g = copy.GetComponent<TargetGroup>();
  auto* v = copy.GetComponent<VirtualCamera>();
  EXPECT_EQ(g->members[0].target.Get(), &copyCar->transform());
  EXPECT_EQ(v->follow.Get(), &copyCar->transform());
  EXPECT_EQ(v->lookAt.Get(), &copy.transform());
  EXPECT_EQ(v->frameGroup.Get(), g);
}

TEST_F(ViewFixture, ImpulseShakesTheLiveCameraAndDiesAway) {
  Vcam("v", 10, {0, 5, 0});
  auto& source = Object("car", {}).AddComponent<ImpulseSource>();
  source.duration = 0.4f;
  rt.RunFrame(0.02f);
  EXPECT_EQ(main->transform().position(), Vec3(0, 5, 0));

  source.GenerateImpulse(2.0f);
  EXPECT_EQ(source.impulseCount(), 1);
  EXPECT_EQ(source.lastImpulse().force, 2.0f);
  EXPECT_NEAR(source.lastImpulse().startTime, rt.time().timeAsDouble(), 1e-9);
  float moved = 0;
  for (int i = 0; i < 10; ++i) {
    rt.RunFrame(0.02f);
    // The largest offset over ten frames is kept, so the check does not depend on the shake's
    // value in one particular frame.
    moved = std::max(moved, view->shakeOffset().Length());
  }
  EXPECT_GT(moved, 0.05f);
  // With the ten frames above this makes 0.6 seconds, past the duration of 0.4. The offset must
  // then be exactly zero, and the camera back at its place without drift.
  for (int i = 0; i < 20; ++i) rt.RunFrame(0.02f);
  EXPECT_EQ(view->shakeOffset(), Vec3());
  EXPECT_EQ(main->transform().position(), Vec3(0, 5, 0));
}

TEST_F(ViewFixture, ParticlesTakeTheStartValuesAtBirthAndLiveThem) {
  auto& ps = Object("flames", {}).AddComponent<ParticleSystem>();
  EXPECT_TRUE(ps.isPlaying());  // plays on creation by default
  ps.emissionRate = 50;
  ps.startLifetime = 0.41f;
  ps.startSize = 0.2f;
  // At 50 per second a frame of 0.02 seconds gives about one particle, and the 0.2 seconds run
  // here are too short for any to reach its lifetime of 0.41.
  for (int i = 0; i < 10; ++i) rt.RunFrame(0.02f);
  ASSERT_GT(ps.particleCount(), 0);
  for (const Particle& p : ps.particles()) {
    EXPECT_EQ(p.lifetime, 0.41f);
    EXPECT_EQ(p.size, 0.2f);
  }
  // Nitro: new particles get the new values, the old keep theirs.
  ps.startLifetime = 1.0f;
  ps.startSize = 0.3f;
  rt.RunFrame(0.02f);
  // Particles are kept in order of birth: the newest is at the back, the oldest at the front.
  EXPECT_EQ(ps.particles().back().lifetime, 1.0f);
  EXPECT_EQ(ps.particles().back().size, 0.3f);
  EXPECT_EQ(ps.particles().front().size, 0.2f);

  // Steady state: rate × lifetime particles alive.
  for (int i = 0; i < 100; ++i) rt.RunFrame(0.02f);
  // 50 per second * 1 second. Two seconds have passed, so the short-lived early particles are
  // gone; the tolerance allows for births and deaths at the edge of a frame.
  EXPECT_NEAR(ps.particleCount(), 50, 2);

  ps.Stop();
  EXPECT_FALSE(ps.isPlaying());
  // 1.02 seconds, just over the lifetime, so even the last particle born before Stop has run out.
  for (int i = 0; i < 51; ++i) rt.RunFrame(0.02f);
  EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ViewFixture, ParticlePlayIsIdempotentAndBurstsOnce) {
  auto& ps = Object("confetti", {}).AddComponent<ParticleSystem>();
  // The system already plays on creation, and Play does nothing while playing, so without this
  // Stop the burst set below would not come.
  ps.Stop();
  ps.emissionRate = 0;
  ps.burstCount = 30;
  ps.Play();
  ps.Play();  // already playing: no second burst
  // The burst is there as soon as Play returns, before any frame runs.
  EXPECT_EQ(ps.particleCount(), 30);
  // Game time stopped: nothing ages.
  rt.time().SetTimeScale(0);
  for (int i = 0; i < 500; ++i) rt.RunFrame(0.02f);
  EXPECT_EQ(ps.particleCount(), 30);

  // Switched off the effect vanishes; switched on it starts afresh (the confetti of a win).
  ps.object().SetActive(false);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.isPlaying());
  ps.object().SetActive(true);
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_EQ(ps.particleCount(), 30);
}

TEST_F(ViewFixture, AnimatorKeepsItsParametersAcrossFrames) {
  auto& anim = Object("rig", {}).AddComponent<Animator>();
  EXPECT_FALSE(anim.GetBool("CA1"));  // unknown reads false
  anim.SetBool("CA1", true);
  anim.SetBool("Main_CA", false);
  anim.SetFloat("speed", 0.5f);
  anim.SetTrigger("go");
  rt.RunFrame(0.02f);
  anim.SetEnabled(false);
  rt.RunFrame(0.02f);
  anim.SetEnabled(true);
  EXPECT_TRUE(anim.GetBool("CA1"));
  EXPECT_FALSE(anim.GetBool("Main_CA"));
  EXPECT_EQ(anim.GetFloat("speed"), 0.5f);
  EXPECT_TRUE(anim.GetTrigger("go"));
  anim.SetBool("CA1", false);
  EXPECT_FALSE(anim.GetBool("CA1"));
  EXPECT_EQ(anim.parameters.size(), 4u);  // set again, not added again
}

TEST_F(ViewFixture, AnimatorMotionRunsWhileItsBoolIsSetAndHoldsWhileDisabled) {
  auto& anim = Object("rig", {}).AddComponent<Animator>();
  AnimatorMotion m;
  m.parameter = "CA1";
  m.fromPosition = {0, 0, 0};
  m.toPosition = {0, 0, 10};
  m.duration = 1;
  anim.motions.push_back(m);
  rt.RunFrame(0.25f);
  EXPECT_EQ(anim.motionProgress(0), 0.0f);  // not asked to run yet

  anim.SetBool("CA1", true);
  rt.RunFrame(0.25f);
  rt.RunFrame(0.25f);
  EXPECT_NEAR(anim.transform().localPosition().z, 5, 1e-4f);
  anim.SetEnabled(false);
  // Had the motion gone on while disabled, this frame would have brought it to 7.5.
  rt.RunFrame(0.25f);
  EXPECT_NEAR(anim.transform().localPosition().z, 5, 1e-4f);
  anim.SetEnabled(true);
  for (int i = 0; i < 8; ++i) rt.RunFrame(0.25f);
  EXPECT_NEAR(anim.transform().localPosition().z, 10, 1e-4f);  // ends and holds

  anim.SetBool("CA1", false);
  // A frame has to run with the bool cleared, since it is the frame that puts the progress back to
  // 0.
  rt.RunFrame(0.25f);
  EXPECT_EQ(anim.motionProgress(0), 0.0f);
  anim.SetBool("CA1", true);
  rt.RunFrame(0.25f);
  EXPECT_NEAR(anim.transform().localPosition().z, 2.5f, 1e-4f);  // from the start again
}

}  // namespace
