// Frames of a running race must not allocate: this program counts every allocation made
// while a flag is up.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "platform/audio/AudioModule.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/LayeredEngineSound.h"
#include "platform/audio/SynthesizedClips.h"
#include "platform/core/Runtime.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/view/Animator.h"
#include "platform/view/Camera.h"
#include "platform/view/ImpulseSource.h"
#include "platform/view/ParticleSystem.h"
#include "platform/view/TargetGroup.h"
#include "platform/view/ViewModule.h"
#include "platform/view/VirtualCamera.h"
#include "support/AllocationCounter.h"

using namespace platform;

namespace {

// Drives the car object forward and shakes the camera now and then, as a race does.
class Driver : public ComponentOf<Driver> {
 public:
  // The scene builder sets these handles right after adding the components to the same car.
  // OnFixedStep uses them without a check, so all three must be set before the first step.
  Handle<LayeredEngineSound> engine;
  Handle<ImpulseSource> impulse;
  Handle<ParticleSystem> lines;
  void Describe(Fields f) override { f("engine", engine)("impulse", impulse)("lines", lines); }
  void OnFixedStep() override {
    // Half a unit per fixed step means the car covers the 20 units between two finish lines in 40
    // steps.
    transform().Translate({0, 0, 0.5f});
    // The engine speed sweeps up and starts over, so the sound layers keep crossfading: from 1000
    // it takes 169 steps of 35 to reach 6915, and the next step drops it back to 1000.
    engine->currentRpm = engine->currentRpm > 6900 ? 1000 : engine->currentRpm + 35;
    // The count goes up here, before the two lines below read it, so their order matters. Impulses
    // come at steps 25, 50 and 75; the lines play at 40 and 80 and stop at 20, 60 and 100.
    if (++steps_ % 25 == 0) impulse->GenerateImpulse(1.0f);
    if (steps_ % 40 == 0) lines->Play();
    if (steps_ % 40 == 20) lines->Stop();
  }

 private:
  int steps_ = 0;
};

// Keeps a running total instead of the samples, because storing them could allocate during the
// counted frames.
class CountingOutput : public AudioOutput {
 public:
  void Write(const float*, int frames) override { written += frames; }
  long written = 0;
};

TEST(NoAllocationTest, RaceLikeFramesAllocateNothing) {
  if (!kCounting) GTEST_SKIP() << "allocations are not counted under the address sanitizer";
  Runtime rt;
  auto& audio = rt.AddModule(std::make_unique<AudioModule>());
  auto output = std::make_unique<CountingOutput>();
  // The raw pointer is taken before ownership moves to the audio module; the test reads the total
  // through it at the end.
  CountingOutput* out = output.get();
  audio.SetOutput(std::move(output));
  rt.AddModule(std::make_unique<PhysicsModule>());
  rt.AddModule(std::make_unique<ViewModule>());
  rt.AddScene("Race", [&rt](Scene& s) {
    SceneObject& cam = s.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<Camera>();

    SceneObject& car = s.CreateObject("car");
    car.SetTag("Player");
    auto& engine = car.AddComponent<LayeredEngineSound>();
    auto& impulse = car.AddComponent<ImpulseSource>();
    auto& flames = car.AddComponent<ParticleSystem>();
    flames.emissionRate = 60;
    flames.startLifetime = 0.4f;
    auto& lines = car.AddComponent<ParticleSystem>();
    // Only the Driver starts this system, so its starts and stops recur during the counted frames.
    lines.playOnAwake = false;
    auto& src = car.AddComponent<AudioSource>();
    src.clip = &LoadOrSynthesize(rt, SynthesizedClip::NitroHiss);
    src.loop = true;
    src.playOnAwake = true;
    car.AddComponent<BoxCollider>().isTrigger = true;
    auto& d = car.AddComponent<Driver>();
    d.engine = &engine;
    d.impulse = &impulse;
    d.lines = &lines;

    SceneObject& group = s.CreateObject("TargetGroup1");
    group.AddComponent<TargetGroup>().members.push_back({&car.transform(), 1, 2});
    auto& v = s.CreateObject("vcam").AddComponent<VirtualCamera>();
    v.follow = &group.transform();
    v.lookAt = &group.transform();
    s.CreateObject("rig").AddComponent<Animator>().SetBool("CA1", true);

    // Finish lines every 20 units: the trigger enters and leaves again and again.
    for (int i = 1; i <= 40; ++i) {
      SceneObject& line = s.CreateObject("line");
      line.SetTag("Finish");
      line.transform().SetPosition({0, 0, 20.0f * static_cast<float>(i)});
      line.AddComponent<BoxCollider>().size = {10, 4, 1};
    }
  });
  rt.LoadSceneNow(0);
  for (int i = 0; i < 60; ++i) rt.RunFrame(1.0f / 60);  // first starts, reserves, clips

  // The count is cleared before the flag goes up, and the flag comes down before the expectations,
  // so that allocations made by the test framework are not counted.
  g_allocations = 0;
  g_counting = true;
  for (int i = 0; i < 600; ++i) rt.RunFrame(1.0f / 60);
  g_counting = false;
  EXPECT_EQ(g_allocations.load(), 0);
  // The bound is 396900 frames. The total also includes the 60 warm-up frames, so about eleven
  // seconds are simulated in all.
  EXPECT_GT(out->written, 44100 * 9);  // about ten seconds of sound went out
  // An idle runtime would also allocate nothing, so this and the sound check prove that work was
  // done. Passing 200 takes more than 400 fixed steps and carries the car beyond the first ten
  // finish lines.
  EXPECT_GT(rt.FindObject("car")->transform().position().z, 200.0f);
}

}  // namespace
