#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Runtime.h"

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

}  // namespace
