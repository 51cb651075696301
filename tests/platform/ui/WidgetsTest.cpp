#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/ui/Slider.h"
#include "platform/ui/VideoPlayer.h"
#include "support/UiFixture.h"

namespace uitest {
namespace {

// Writes one float field by name, as the content loader does through a description.
class FloatWriter final : public FieldVisitorBase {
 public:
  FloatWriter(std::string_view name, float value) : name_(name), value_(value) {}
  void Value(std::string_view name, float& v) override {
    if (name == name_) v = value_;
  }

 private:
  std::string_view name_;
  float value_;
};

TEST(ImageFill, FillAmountStaysWithinZeroAndOne) {
  const struct {
    float given, shown;
  } cases[] = {{-0.5f, 0}, {0, 0}, {0.3f, 0.3f}, {1, 1}, {1.7f, 1}, {INFINITY, 1}, {NAN, 0}};
  for (const auto& c : cases) {
    Image img;
    img.SetFillAmount(c.given);
    EXPECT_FLOAT_EQ(img.fillAmount(), c.shown) << "set " << c.given;

    Image loaded;
    FloatWriter w("fillAmount", c.given);
    loaded.Describe(Fields(w));
    EXPECT_FLOAT_EQ(loaded.fillAmount(), c.shown) << "loaded " << c.given;
  }
}

using SliderTest = UiFixture;

TEST_F(SliderTest, ValueIsBoundedAndChangesAreReported) {
  SceneObject& canvas = MakeCanvas("canvas");
  SceneObject& o = MakeImage("volume", canvas, {100, 0, 400, 50}).object();  // its track
  Slider& s = o.AddComponent<Slider>();
  std::vector<float> seen;
  s.onValueChanged.AddListener([&seen](float v) { seen.push_back(v); });

  s.SetValue(0.25f);
  s.SetValue(0.25f);  // unchanged: no report
  s.SetValue(3);
  s.SetValue(-1);
  s.SetValueWithoutNotify(0.5f);
  EXPECT_EQ(seen, (std::vector<float>{0.25f, 1, 0}));
  EXPECT_FLOAT_EQ(s.value(), 0.5f);

  // Dragging: the pointer's place across the slider sets the value.
  seen.clear();
  ui.PointerPress({200, 25});
  ui.PointerMove({400, 25});
  ui.PointerMove({900, 25});
  ui.PointerRelease({900, 25});
  Frame();
  EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.75f, 1}));

  s.minValue = 0;
  s.maxValue = 10;
  s.wholeNumbers = true;
  s.SetNormalizedValue(0.44f);
  EXPECT_FLOAT_EQ(s.value(), 4);
  s.maxValue = 2;  // bounds that shrink under the value pull it in
  EXPECT_FLOAT_EQ(s.value(), 2);
}

struct VideoTest : UiFixture {
  VideoClip& clip;
  VideoPlayer& player;
  std::vector<float> ends;  // game time of each loop-point report

  VideoTest()
      : clip([this]() -> VideoClip& {
          auto c = std::make_unique<VideoClip>("demo", 1.0f, 10.0f);
          VideoClip& ref = *c;
          rt.AddResource("demo", std::move(c));
          return ref;
        }()),
        player(scene().CreateObject("video").AddComponent<VideoPlayer>()) {
    player.clip = clip;
    player.loopPointReached.AddListener([this](VideoPlayer&) { ends.push_back(rt.time().time()); });
  }

  void Frames(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) Frame(dt);
  }
};

TEST_F(VideoTest, LoopingClipReportsEachEndOnGameTime) {
  player.isLooping = true;
  player.Play();
  EXPECT_FALSE(player.isPrepared());  // preparing finishes with the next frame
  Frames(1);
  EXPECT_TRUE(player.isPrepared());
  EXPECT_TRUE(player.isPlaying());
  EXPECT_EQ(player.frame(), 1);
  Frames(4);
  EXPECT_EQ(player.frame(), 5);

  // Paused game: the video stands still and reports nothing.
  rt.time().SetTimeScale(0);
  Frames(30);
  EXPECT_EQ(player.frame(), 5);
  EXPECT_TRUE(ends.empty());

  rt.time().SetTimeScale(1);
  Frames(16);
  ASSERT_EQ(ends.size(), 2u);
  EXPECT_NEAR(ends[0], 1.0f, 1e-4);
  EXPECT_NEAR(ends[1], 2.0f, 1e-4);
  EXPECT_TRUE(player.isPlaying());
  EXPECT_EQ(player.frameCount(), 10);
}

TEST_F(VideoTest, AClipPlayedOnceStopsAtItsLastFrame) {
  player.Play();
  Frames(12);
  EXPECT_EQ(ends.size(), 1u);
  EXPECT_FALSE(player.isPlaying());
  EXPECT_EQ(player.frame(), 9);

  player.Play();  // from the start again
  Frames(1);
  EXPECT_TRUE(player.isPlaying());
  EXPECT_EQ(player.frame(), 1);
}

TEST_F(VideoTest, ASeekShowsFromTheNextFrame) {
  player.isLooping = true;
  player.Play();
  Frames(4);
  ASSERT_EQ(player.frame(), 4);

  // What the demo page's back button relies on: right after asking for frame 0 the player
  // still reports where it stood.
  player.Pause();
  player.SetFrame(0);
  EXPECT_EQ(player.frame(), 4);
  Frames(1);
  EXPECT_EQ(player.frame(), 0);
  EXPECT_FALSE(player.isPlaying());
  Frames(3);
  EXPECT_EQ(player.frame(), 0);

  // A player asked to go to frame 0 before anything played reports 0 at once.
  VideoPlayer& fresh = scene().CreateObject("fresh").AddComponent<VideoPlayer>();
  fresh.url = "demo";  // the clip found by its resource name
  fresh.Prepare();
  fresh.Pause();
  fresh.SetFrame(0);
  EXPECT_EQ(fresh.frame(), 0);
  Frames(1);
  EXPECT_TRUE(fresh.isPrepared());
  EXPECT_EQ(fresh.frameCount(), 10);
}

TEST_F(VideoTest, ListenerSeekingOnTheLoopEndRestartsTheClip) {
  // The demo page sets a looping video back to frame 0 when it reports its end.
  player.isLooping = true;
  player.loopPointReached.AddListener([](VideoPlayer& vp) { vp.SetFrame(0); });
  player.Play();
  Frames(10);
  ASSERT_EQ(ends.size(), 1u);
  Frames(1);
  EXPECT_EQ(player.frame(), 1);  // sought to 0, then played one frame
}

}  // namespace
}  // namespace uitest

namespace uitest {
namespace {

using TemplateCopy = UiFixture;

TEST_F(TemplateCopy, ACopiedElementPointsAtItsOwnParts) {
  SceneObject& tmpl = rt.templates().CreateObject("Volume");
  tmpl.AddComponent<RectTransform>();
  Image& track = tmpl.AddComponent<Image>();
  Button& button = tmpl.AddComponent<Button>();
  button.targetGraphic = track;
  Slider& slider = tmpl.AddComponent<Slider>();
  SceneObject& fill = rt.templates().CreateObject("Fill", &tmpl);
  slider.fillRect = fill.AddComponent<RectTransform>();

  SceneObject& canvas = MakeCanvas("canvas");
  SceneObject& copy = rt.Instantiate(tmpl, &canvas);
  Button* b = copy.GetComponent<Button>();
  Slider* s = copy.GetComponent<Slider>();
  ASSERT_TRUE(b && s);
  EXPECT_EQ(b->image(), copy.GetComponent<Image>());
  EXPECT_EQ(s->fillRect.Get(), copy.FindChild("Fill")->GetComponent<RectTransform>());

  s->SetValue(0.4f);
  EXPECT_FLOAT_EQ(s->fillRect->anchorMax.x, 0.4f);
  EXPECT_FLOAT_EQ(fill.GetComponent<RectTransform>()->anchorMax.x, 0.5f);  // template untouched
}

}  // namespace
}  // namespace uitest
