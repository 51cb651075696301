#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/view/ParticleSystem.h"
#include "platform/view/ViewModule.h"

using namespace platform;

namespace {

std::vector<std::string>* g_calls = nullptr;

class Recorder : public ComponentOf<Recorder> {
 public:
  std::string tag;
  void OnCreate() override { g_calls->push_back(tag + ":create"); }
  void OnEnable() override { g_calls->push_back(tag + ":enable"); }
  void OnStart() override { g_calls->push_back(tag + ":start"); }
  void OnFixedStep() override { g_calls->push_back(tag + ":fixed"); }
  void OnFrame() override { g_calls->push_back(tag + ":frame"); }
  void OnLateFrame() override { g_calls->push_back(tag + ":late"); }
  void OnDisable() override {
    if (g_calls) g_calls->push_back(tag + ":disable");
  }
  void OnDestroy() override {
    if (g_calls) g_calls->push_back(tag + ":destroy");
  }
};

struct Fixture : ::testing::Test {
  std::vector<std::string> calls;
  Runtime rt;
  void SetUp() override { g_calls = &calls; }
  void TearDown() override { g_calls = nullptr; }
};

TEST_F(Fixture, FrameOrderIsCreateEnableStartFixedFrameLate) {
  rt.AddScene("A", [](Scene& s) { s.CreateObject("o").AddComponent<Recorder>().tag = "r"; });
  rt.LoadSceneNow(0);
  rt.RunFrame(0.02f);
  std::vector<std::string> want = {"r:create", "r:enable", "r:start",
                                   "r:fixed",  "r:frame",  "r:late"};
  EXPECT_EQ(calls, want);
}

// The runtime lists a component for the start and the application's pause and focus only when
// its type overrides them (or has frames that wait for its start): each kind still hears its
// calls, through a type derived from another declared type too.
class Starter : public ComponentOf<Starter> {
 public:
  void OnStart() override { g_calls->push_back("starter:start"); }
};
class Pauser : public ComponentOf<Pauser> {
 public:
  void OnAppPause(bool paused) override { g_calls->push_back(paused ? "pauser:pause" : "x"); }
};
class Focuser : public ComponentOf<Focuser, Pauser> {
 public:
  void OnAppFocus(bool focused) override { g_calls->push_back(focused ? "x" : "focuser:blur"); }
};
class Framer : public ComponentOf<Framer> {
 public:
  void OnFrame() override { g_calls->push_back("framer:frame"); }
};
class Quiet : public ComponentOf<Quiet> {};

TEST_F(Fixture, StartPauseAndFocusReachTheTypesThatOverrideThem) {
  rt.AddScene("A", [](Scene& s) {
    SceneObject& o = s.CreateObject("o");
    o.AddComponent<Quiet>();
    o.AddComponent<Starter>();
    o.AddComponent<Pauser>();
    o.AddComponent<Focuser>();
    o.AddComponent<Framer>();
  });
  rt.LoadSceneNow(0);
  rt.RunFrame(0.02f);
  rt.SendAppFocus(false);
  rt.SendAppPause(true);
  rt.RunFrame(0.02f);
  const std::vector<std::string> want = {"starter:start", "framer:frame", "focuser:blur",
                                         "pauser:pause",  "pauser:pause", "framer:frame"};
  EXPECT_EQ(calls, want);
  // A module added now is offered every live component, on no list of the runtime's too.
  rt.activeScene().CreateObject("sparks").AddComponent<ParticleSystem>();
  auto& view = rt.AddModule(std::make_unique<ViewModule>());
  EXPECT_EQ(view.particleSystems().size(), 1u);
}

// A component that keeps its object across scene loads as it is created (an advert or music
// component) takes its object out of the loading scene; the object after it is still created.
class Survivor : public ComponentOf<Survivor> {
 public:
  void OnCreate() override { runtime().KeepAcrossScenes(object()); }
};

TEST_F(Fixture, AnObjectLeavingTheLoadingSceneSkipsNoOtherObject) {
  rt.AddScene("s", [](Scene& s) {
    s.CreateObject("a").AddComponent<Recorder>().tag = "a";
    s.CreateObject("kept").AddComponent<Survivor>();
    s.CreateObject("b").AddComponent<Recorder>().tag = "b";
  });
  rt.LoadSceneNow(0);
  EXPECT_EQ(calls, (std::vector<std::string>{"a:create", "a:enable", "b:create", "b:enable"}));
}

TEST_F(Fixture, HandleReadsUnsetAfterDestroyAtEndOfFrame) {
  rt.AddScene("A", [](Scene& s) { s.CreateObject("o"); });
  rt.LoadSceneNow(0);
  Handle<SceneObject> h = rt.FindObject("o");
  ASSERT_TRUE(h);
  rt.Destroy(*h);
  EXPECT_TRUE(h);  // still there until the end of the frame
  rt.RunFrame(0.016f);
  EXPECT_FALSE(h);
}

// Disables another component in its frame update (or itself), as game code does.
class Switcher : public ComponentOf<Switcher> {
 public:
  Handle<Component> target;
  void OnFrame() override {
    g_calls->push_back("switcher:frame");
    if (Component* t = target.Get()) t->SetEnabled(false);
  }
};

// A component that keeps its object across scenes on creation, as the advertisement controller
// does, takes the object off the scene's list while the scene's objects are being created.
class KeptOnCreate : public ComponentOf<KeptOnCreate> {
 public:
  void OnCreate() override { runtime().KeepAcrossScenes(object()); }
};

TEST_F(Fixture, AnObjectKeptAcrossScenesOnCreationLeavesTheNextOneCreated) {
  rt.AddScene("A", [](Scene& s) {
    s.CreateObject("controller").AddComponent<KeptOnCreate>();
    s.CreateObject("next").AddComponent<Recorder>().tag = "next";
    s.CreateObject("last").AddComponent<Recorder>().tag = "last";
  });
  rt.LoadSceneNow(0);
  const std::vector<std::string> want = {"next:create", "next:enable", "last:create",
                                         "last:enable"};
  EXPECT_EQ(calls, want);
}

TEST_F(Fixture, FrameCallsFollowSceneOrderWhateverTheOrderOfEnabling) {
  rt.AddScene("A", [](Scene& s) {
    s.CreateObject("keep").AddComponent<Recorder>().tag = "survivor";
    s.CreateObject("a").AddComponent<Recorder>().tag = "a";
    SceneObject& b = s.CreateObject("b");
    b.AddComponent<Recorder>().tag = "b";
    b.SetActive(false);
    s.CreateObject("c").AddComponent<Recorder>().tag = "c";
  });
  rt.LoadSceneNow(0);
  rt.KeepAcrossScenes(*rt.FindObject("keep"));
  rt.RunFrame(0.001f);
  // b comes back, and a gets a second component: both keep their places in scene order.
  rt.FindObject("a")->AddComponent<Recorder>().tag = "a2";
  rt.activeScene().FindIncludingInactive("b")->SetActive(true);
  rt.RunFrame(0.001f);
  calls.clear();
  rt.RunFrame(0.001f);
  const std::vector<std::string> want = {"a:frame",        "a2:frame",     "b:frame", "c:frame",
                                         "survivor:frame", "a:late",       "a2:late", "b:late",
                                         "c:late",         "survivor:late"};
  EXPECT_EQ(calls, want);
}

TEST_F(Fixture, AComponentSwitchedOffDuringTheFramePassMissesItsCall) {
  Switcher* first = nullptr;
  Recorder* later = nullptr;
  rt.AddScene("A", [&](Scene& s) {
    first = &s.CreateObject("first").AddComponent<Switcher>();
    later = &s.CreateObject("later").AddComponent<Recorder>();
    later->tag = "later";
  });
  rt.LoadSceneNow(0);
  first->target = later;
  rt.RunFrame(0.001f);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "later:frame"), 0);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "later:disable"), 1);
  // Switching itself off leaves the pass going for the others.
  later->SetEnabled(true);
  first->target = first;
  calls.clear();
  rt.RunFrame(0.001f);
  const std::vector<std::string> want = {"switcher:frame", "later:frame", "later:late"};
  EXPECT_EQ(calls, want);
}

TEST_F(Fixture, MovingBelowAnInactiveObjectDisablesAndBackEnables) {
  rt.AddScene("A", [](Scene& s) {
    s.CreateObject("hidden").SetActive(false);
    s.CreateObject("o").AddComponent<Recorder>().tag = "r";
  });
  rt.LoadSceneNow(0);
  rt.RunFrame(0.001f);
  SceneObject& hidden = *rt.activeScene().FindIncludingInactive("hidden");
  SceneObject& o = *rt.FindObject("o");
  calls.clear();
  o.SetParent(&hidden);
  EXPECT_FALSE(o.activeInHierarchy());
  EXPECT_TRUE(o.activeSelf());
  rt.RunFrame(0.001f);
  EXPECT_EQ(calls, std::vector<std::string>{"r:disable"});
  calls.clear();
  hidden.SetActive(true);
  EXPECT_TRUE(o.activeInHierarchy());
  o.SetParent(nullptr);
  EXPECT_EQ(calls, std::vector<std::string>{"r:enable"});
}

// Look-ups by type answer as dynamic_cast does, whichever way a type was declared: a type
// declared through ComponentOf, one derived from it through ComponentOf or plainly, an
// abstract base and an interface the component implements.
class Shown : public Component {
 public:
  virtual int Kind() const = 0;
};
class Marker {
 public:
  virtual ~Marker() = default;
};
class Plate : public ComponentOf<Plate, Shown> {
 public:
  int Kind() const override { return 1; }
};
class Badge : public ComponentOf<Badge, Plate>, public Marker {};
class PlainBadge : public Badge {};
class Lamp : public ComponentOf<Lamp> {};

template <class T>
std::vector<bool> FoundOn(const std::vector<SceneObject*>& objects) {
  std::vector<bool> found;
  for (const SceneObject* o : objects) found.push_back(o->GetComponent<T>() != nullptr);
  return found;
}

TEST_F(Fixture, LookUpsByTypeFindDerivedTypesAndOnlyThem) {
  Scene& scene = rt.activeScene();
  std::vector<SceneObject*> objects;
  for (const char* name : {"plate", "badge", "plain", "lamp"})
    objects.push_back(&scene.CreateObject(name));
  objects[0]->AddComponent<Plate>();
  objects[1]->AddComponent<Badge>();
  objects[2]->AddComponent<PlainBadge>();
  objects[3]->AddComponent<Lamp>();
  using Found = std::vector<bool>;
  EXPECT_EQ(FoundOn<Plate>(objects), (Found{true, true, true, false}));
  EXPECT_EQ(FoundOn<Badge>(objects), (Found{false, true, true, false}));
  EXPECT_EQ(FoundOn<PlainBadge>(objects), (Found{false, false, true, false}));
  EXPECT_EQ(FoundOn<Lamp>(objects), (Found{false, false, false, true}));
  EXPECT_EQ(FoundOn<Shown>(objects), (Found{true, true, true, false}));
  EXPECT_EQ(FoundOn<Marker>(objects), (Found{false, true, true, false}));
  EXPECT_EQ(FoundOn<const Badge>(objects), (Found{false, true, true, false}));
  // The pointer found is the component itself, adjusted to the type asked for.
  auto& badge = objects[1]->GetComponent<Badge>()->object();
  EXPECT_EQ(&badge, objects[1]);
  EXPECT_EQ(static_cast<Marker*>(objects[2]->GetComponent<PlainBadge>()),
            objects[2]->GetComponent<Marker>());
  std::vector<Plate*> plates;
  scene.FindComponents(plates, true);
  EXPECT_EQ(plates.size(), 3u);
}

}  // namespace
