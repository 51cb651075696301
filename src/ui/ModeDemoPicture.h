#pragma once
// The "How to play" pictures: a short moving picture of one gearbox mode's race, drawn with
// interface elements from the clock of that mode's demo video player (the player runs the
// clip's time; this draws what the clip shows): the start lights, the revs bar with its shift
// band, the gear, the control the player works and a finger working it, and both cars on
// their way to the finish. While no demo plays the picture hides.
//
//   auto& picture = node.AddComponent<game::ModeDemoPicture>();
//   picture.players = {&manualPlayer, &roboticPlayer, &automaticPlayer};
#include <array>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/VideoPlayer.h"

namespace game {

class ModeDemoPicture : public platform::ComponentOf<ModeDemoPicture> {
 public:
  static constexpr std::string_view kTypeName = "ModeDemoPicture";

  enum class Mode { Manual, Robotic, Automatic };

  // What the picture shows at a moment of a mode's clip.
  struct Moment {
    int light = 0;             // the start lights: 0 red, 1 yellow, 2 green (from the start on)
    float revs = 0;            // along the revs bar, 0..1
    int gear = 1;              // first gear is 1
    bool pressing = false;     // the finger holds the control down
    bool raceControl = false;  // the race's control (Shift up, or the pedal) after the start
    float playerX = 0, rivalX = 0;  // along the road, 0 at the start, 1 at the finish
  };
  static Moment At(Mode mode, float seconds);
  // The shift band on the revs bar.
  static constexpr float kBandLow = 0.70f;
  static constexpr float kBandHigh = 0.86f;

  // The demo video players of the three modes (manual, robotic, automatic).
  std::array<platform::Handle<platform::VideoPlayer>, 3> players;

  void Describe(platform::Fields f) override;
  void OnCreate() override;
  void OnLateFrame() override;

 private:
  platform::SceneObject& Part(std::string_view name, platform::Rect rect);
  platform::Image& Box(std::string_view name, platform::Rect rect, platform::Color color,
                       bool rounded = false);
  platform::Image& Symbol(std::string_view name, platform::Rect rect, platform::Color color);
  platform::Text& Words(std::string_view name, platform::Rect rect, int fontSize,
                        platform::TextAnchor alignment);
  void Show(Mode mode, const Moment& moment);
  static void MoveTo(platform::Handle<platform::RectTransform>& part, float x, float y);

  platform::Handle<platform::SceneObject> content_;
  std::array<platform::Handle<platform::Image>, 3> lights_;
  platform::Handle<platform::Image> revs_;
  platform::Handle<platform::Text> gear_;
  platform::Handle<platform::Image> control_;
  platform::Handle<platform::Text> controlCaption_;
  platform::Handle<platform::Image> finger_;
  platform::Handle<platform::RectTransform> fingerRect_;
  platform::Handle<platform::RectTransform> playerCar_;
  platform::Handle<platform::RectTransform> rivalCar_;
  platform::Handle<platform::Text> explanation_;
  int shownMode_ = -1;
  int shownGear_ = 0;
  bool shownRaceControl_ = false;
  int shownControlMode_ = -1;
};

}  // namespace game
