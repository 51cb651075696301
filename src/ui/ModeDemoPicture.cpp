/*
 * Draws a gearbox demo from the play time of a video player. OnCreate builds the parts once under
 * a hidden node. OnLateFrame takes the first player that is playing, turns its time into a Moment
 * with At and hands that to Show, which writes it into the parts. At keeps no state, so a clip
 * that restarts or jumps needs no reset. The order of the players must match the Mode values,
 * since the index is cast to Mode.
 */
#include "ui/ModeDemoPicture.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "audio_text/LocalizationManager.h"
#include "audio_text/LocalizedText.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Sprite.h"

namespace game {

namespace {

// The clip: the countdown, then the race with a shift every kGearSeconds.
constexpr float kRedUntil = 0.6f;
constexpr float kGreenAt = 1.2f;
constexpr float kGearSeconds = 1.3f;
constexpr float kFirstShift = 1.1f;  // seconds after the start
// Three shifts take the car from gear 1 to gear 4, at 1.1, 2.4 and 3.7 seconds of the race.
constexpr int kShifts = 3;
constexpr float kRevsAfterShift = 0.35f;
// The middle of the shift band, (0.70 + 0.86) / 2. It is not derived from kBandLow and kBandHigh,
// so change them together.
constexpr float kLaunchRevs = 0.78f;
constexpr float kRaceSeconds = 4.6f;  // from the start to the player's finish
constexpr float kRivalPace = 0.88f;
// How long a tap on Shift up, and a lift of the pedal to shift, last.
constexpr float kTapSeconds = 0.2f;
// The robotic pedal is up from 0.05 seconds before a shift to 0.25 seconds after it: the first
// lift covers race seconds 1.05 to 1.35.
constexpr float kLiftBefore = 0.05f;
constexpr float kLiftAfter = 0.25f;

// The picture's own coordinates: canvas units from its bottom left corner.
constexpr float kRoadLeft = 40, kRoadRight = 720, kRoadBottom = 136, kLane = 40;
constexpr float kCarWidth = 64, kCarHeight = 26;
constexpr float kFinishX = 680;
constexpr float kBarLeft = 40, kBarBottom = 82, kBarWidth = 360, kBarHeight = 16;
constexpr platform::Rect kControl{560, 36, 160, 76};
constexpr float kFinger = 40;

constexpr platform::Color kCard = platform::Color::Bytes(14, 18, 26, 235);
constexpr platform::Color kRoad = platform::Color::Bytes(42, 48, 60);
constexpr platform::Color kLine = platform::Color::Bytes(255, 255, 255, 60);
constexpr platform::Color kAccent = platform::Color::Bytes(255, 138, 31);
constexpr platform::Color kRival = platform::Color::Bytes(110, 140, 200);
constexpr platform::Color kWheel = platform::Color::Bytes(10, 10, 12);
constexpr platform::Color kTrack = platform::Color::Bytes(255, 255, 255, 46);
constexpr platform::Color kBand = platform::Color::Bytes(91, 227, 125, 110);
constexpr platform::Color kLight = platform::Color::Bytes(238, 241, 246);
constexpr platform::Color kMuted = platform::Color::Bytes(168, 177, 194);
constexpr platform::Color kButton = platform::Color::Bytes(37, 44, 58);
constexpr platform::Color kDark = platform::Color::Bytes(18, 21, 28);
// Indexed by Moment::light, so the order must stay red, yellow, green.
constexpr std::array<platform::Color, 3> kLampColors{platform::Color::Bytes(230, 60, 50),
                                                     platform::Color::Bytes(245, 200, 40),
                                                     platform::Color::Bytes(91, 227, 125)};

// The text keys of the explanations, and their English words where the tables lack them.
constexpr std::array<std::string_view, 3> kExplanationKeys{"demo_manual", "demo_robotic",
                                                           "demo_automatic"};
// This table and the keys are both indexed by the Mode value, so all three must change order
// together.
constexpr std::array<std::string_view, 3> kExplanations{
    "The car speeds up by itself. Hold Gas through the countdown,\n"
    "then tap Shift up each time the revs reach the green band.",
    "Hold Gas through the countdown and the race.\n"
    "Lift off in the green band and the gearbox shifts up.",
    "Hold Gas through the countdown and the race:\n"
    "the gearbox shifts up by itself in the green band."};

// Words of the interface layout in the player's language (the interface table).
std::string Interface(std::string_view english) {
  // The English word is both the key and the fallback, so rewording it also changes which entry is
  // looked up.
  return LocalizationManager::LocalizedInTable("Interface", english, english);
}

// Seconds into the race of shift i (0-based).
float ShiftTime(int i) { return kFirstShift + kGearSeconds * static_cast<float>(i); }

// Shares one sprite per name through the runtime's resources: the first call creates it, later
// calls find it by its key. The shape counts only on creation, so a name must stay with one shape.
platform::Sprite& SymbolSprite(platform::Runtime& rt, platform::SpriteShape shape,
                               std::string_view name) {
  const std::string key = "interface/" + std::string(name);
  if (auto* sprite = rt.LoadResource<platform::Sprite>(key)) return *sprite;
  auto sprite = std::make_unique<platform::Sprite>(key, platform::Vec2{64, 64});
  sprite->shape = shape;
  rt.AddResource(key, std::move(sprite));
  return *rt.LoadResource<platform::Sprite>(key);
}

}  // namespace

// Works out the whole picture from the clip time alone: first the countdown, then the gear, the
// revs within that gear, the finger for the mode and both car positions. At 3.0 seconds the race
// is 1.8 seconds old, so one shift has passed and the gear is 2; the revs are 0.35 + 0.43 * 0.7 /
// 1.3, about 0.58.
ModeDemoPicture::Moment ModeDemoPicture::At(Mode mode, float t) {
  Moment m;
  // Written as a negated test so that NaN also becomes 0.
  if (!(t >= 0)) t = 0;
  if (t < kGreenAt) {
    // The countdown: the player revs to the band with the launch pedal.
    m.light = t < kRedUntil ? 0 : 1;
    m.revs = kLaunchRevs * t / kGreenAt;
    m.pressing = true;
    return m;
  }
  m.light = 2;
  m.raceControl = true;
  const float u = t - kGreenAt;
  int shifts = 0;
  while (shifts < kShifts && u >= ShiftTime(shifts)) ++shifts;
  m.gear = 1 + shifts;
  const float gearStart = shifts == 0 ? 0.0f : ShiftTime(shifts - 1);
  // The last gear has no next shift to aim at, so it borrows the usual gear length and climbs as
  // steeply as the gear before. Past that length the revs go on rising until the cap of 1.
  const float gearEnd = shifts < kShifts ? ShiftTime(shifts) : gearStart + kGearSeconds;
  // First gear starts at 0.468, a drop from the 0.78 of the launch; later gears start at 0.35.
  const float from = shifts == 0 ? kLaunchRevs * 0.6f : kRevsAfterShift;
  const float to = (kBandLow + kBandHigh) / 2;
  m.revs = std::min(from + (to - from) * (u - gearStart) / (gearEnd - gearStart), 1.0f);
  switch (mode) {
    case Mode::Manual:
      // A tap is centred on its shift: the first lasts from race second 1.0 to 1.2, and the gear
      // changes halfway through.
      for (int i = 0; i < kShifts; ++i)
        m.pressing = m.pressing || std::fabs(u - ShiftTime(i)) < kTapSeconds / 2;
      break;
    case Mode::Robotic:
      m.pressing = true;
      for (int i = 0; i < kShifts; ++i)
        if (u >= ShiftTime(i) - kLiftBefore && u < ShiftTime(i) + kLiftAfter) m.pressing = false;
      break;
    case Mode::Automatic:
      m.pressing = true;
      break;
  }
  // Both cars gather speed; the player, shifting on time, pulls ahead and wins.
  const float progress = std::clamp(u / kRaceSeconds, 0.0f, 1.0f);
  // The power above 1 gives a slow start and a fast finish: at half the race time the player has
  // covered about 0.38 of the road and the rival about 0.33.
  m.playerX = std::pow(progress, 1.4f);
  m.rivalX = m.playerX * kRivalPace;
  return m;
}

void ModeDemoPicture::Describe(platform::Fields f) {
  f("manualPlayer", players[0])("roboticPlayer", players[1])("automaticPlayer", players[2]);
}

// Creates a rectangle under whatever content_ points to at that moment. Anchors and pivot sit at
// the bottom left, so x and y are the distance from the parent's corner to this one's.
platform::SceneObject& ModeDemoPicture::Part(std::string_view name, platform::Rect rect) {
  platform::SceneObject* parent = content_.Get();
  platform::SceneObject& part = object().scene().CreateObject(std::string(name), parent);
  auto& r = part.AddComponent<platform::RectTransform>();
  r.anchorMin = r.anchorMax = r.pivot = {0, 0};
  r.anchoredPosition = {rect.x, rect.y};
  r.sizeDelta = {rect.width, rect.height};
  return part;
}

platform::Image& ModeDemoPicture::Box(std::string_view name, platform::Rect rect,
                                      platform::Color color, bool rounded) {
  auto& image = Part(name, rect).AddComponent<platform::Image>();
  image.color = color;
  image.raycastTarget = false;
  if (rounded) image.type = platform::ImageType::Sliced;
  return image;
}

platform::Image& ModeDemoPicture::Symbol(std::string_view name, platform::Rect rect,
                                         platform::Color color) {
  platform::Image& image = Box(name, rect, color);
  image.sprite = &SymbolSprite(runtime(), platform::SpriteShape::Disc, "Disc");
  return image;
}

platform::Text& ModeDemoPicture::Words(std::string_view name, platform::Rect rect, int fontSize,
                                       platform::TextAnchor alignment) {
  auto& text = Part(name, rect).AddComponent<platform::Text>();
  text.fontSize = fontSize;
  text.alignment = alignment;
  text.color = kLight;
  text.raycastTarget = false;
  return text;
}

// Builds the parts and keeps handles to those that change later. content_ has to be set before the
// first Box, since Part reads the parent from it.
void ModeDemoPicture::OnCreate() {
  platform::SceneObject& content = object().scene().CreateObject("Picture", &object());
  content.AddComponent<platform::RectTransform>().StretchToParent();
  content_ = &content;
  auto& card = content.AddComponent<platform::Image>();
  card.color = kCard;
  card.type = platform::ImageType::Sliced;
  card.raycastTarget = false;

  // The road with its two lanes and the finish line.
  Box("Road", {kRoadLeft, kRoadBottom, kRoadRight - kRoadLeft, 2 * kLane}, kRoad);
  Box("Lanes", {kRoadLeft, kRoadBottom + kLane - 1, kRoadRight - kRoadLeft, 2}, kLine);
  Box("Finish", {kFinishX, kRoadBottom, 6, 2 * kLane}, kLight);
  for (int lane = 0; lane < 2; ++lane) {
    platform::SceneObject& car =
        Part(lane == 0 ? "Player car" : "Rival car",
             {kRoadLeft + 10, kRoadBottom + 7 + kLane * static_cast<float>(lane), kCarWidth,
              kCarHeight});
    // Part takes its parent from content_, so it points to the car while the cabin, body and
    // wheels are made, and they then move with it. If it were not put back, the next car and all
    // later parts would hang on this one.
    platform::Handle<platform::SceneObject> saved = content_;
    content_ = &car;
    Box("Cabin", {kCarWidth * 0.3f, kCarHeight - 6, kCarWidth * 0.4f, 9}, kWheel);
    Box("Body", {0, 4, kCarWidth, kCarHeight - 8}, lane == 0 ? kAccent : kRival);
    Symbol("Rear wheel", {8, 0, 14, 14}, kWheel);
    Symbol("Front wheel", {kCarWidth - 22, 0, 14, 14}, kWheel);
    content_ = saved;
    (lane == 0 ? playerCar_ : rivalCar_) = car.GetComponent<platform::RectTransform>();
  }

  // The start lights.
  for (size_t i = 0; i < lights_.size(); ++i)
    lights_[i] = &Symbol("Light", {600 + 36 * static_cast<float>(i), 284, 26, 26}, kLampColors[i]);

  // The revs bar with its shift band, and the gear.
  Box("Revs track", {kBarLeft, kBarBottom, kBarWidth, kBarHeight}, kTrack);
  // Laid out at full width, of which SetFillAmount shows a share: revs of 0.78 end 280.8 units
  // along, in the middle of the band that runs from 252 to 309.6.
  platform::Image& revs = Box("Revs", {kBarLeft, kBarBottom, kBarWidth, kBarHeight}, kAccent);
  revs.type = platform::ImageType::Filled;
  revs.fillMethod = platform::FillMethod::Horizontal;
  revs_ = &revs;
  Box("Shift band",
      {kBarLeft + kBarWidth * kBandLow, kBarBottom - 4, kBarWidth * (kBandHigh - kBandLow),
       kBarHeight + 8},
      kBand);
  platform::Text& revsLabel =
      Words("Revs label", {kBarLeft, kBarBottom + kBarHeight + 2, kBarWidth, 20}, 13,
            platform::TextAnchor::LowerLeft);
  revsLabel.color = kMuted;
  revsLabel.text = "Revs";
  // Show never rewrites this label, so its translation is attached to it; the gear and control
  // texts are looked up in Show instead.
  LocalizedText::Attach(revsLabel, "Revs", LocalizedText::kInterfaceTable);
  gear_ = &Words("Gear", {kBarLeft + kBarWidth + 20, kBarBottom - 8, 130, 32}, 22,
                 platform::TextAnchor::MiddleLeft);

  // The control and the finger on it.
  control_ = &Box("Control", kControl, kButton, true);
  platform::Text& caption =
      Words("Control caption", kControl, 20, platform::TextAnchor::MiddleCenter);
  caption.text = Interface("Gas");
  controlCaption_ = &caption;
  finger_ = &Symbol("Finger", {0, 0, kFinger, kFinger}, kLight);
  fingerRect_ = finger_->object().GetComponent<platform::RectTransform>();

  explanation_ = &Words("Explanation", {30, 222, 550, 98}, 17, platform::TextAnchor::UpperLeft);
  // Only this child node is hidden, not the component's own object, so OnLateFrame can bring it
  // back.
  content.SetActive(false);
}

void ModeDemoPicture::MoveTo(platform::Handle<platform::RectTransform>& part, float x, float y) {
  if (platform::RectTransform* r = part.Get()) r->anchoredPosition = {x, y};
}

void ModeDemoPicture::OnLateFrame() {
  platform::SceneObject* content = content_.Get();
  if (content == nullptr) return;
  for (size_t i = 0; i < players.size(); ++i) {
    const platform::VideoPlayer* player = players[i].Get();
    if (player == nullptr || !player->isPlaying()) continue;
    if (!content->activeSelf()) content->SetActive(true);
    Show(static_cast<Mode>(i), At(static_cast<Mode>(i), player->time()));
    return;
  }
  if (content->activeSelf()) content->SetActive(false);
}

void ModeDemoPicture::Show(Mode mode, const Moment& m) {
  const int modeIndex = static_cast<int>(mode);
  // shownMode_ starts at -1, which no mode equals, so the first call writes the words.
  if (modeIndex != shownMode_) {
    shownMode_ = modeIndex;
    if (platform::Text* words = explanation_.Get())
      words->text =
          LocalizationManager::LocalizedOr(kExplanationKeys[static_cast<size_t>(modeIndex)],
                                           kExplanations[static_cast<size_t>(modeIndex)]);
  }
  for (size_t i = 0; i < lights_.size(); ++i) {
    if (platform::Image* lamp = lights_[i].Get())
      lamp->color.a = static_cast<int>(i) == m.light ? 1.0f : 0.18f;
  }
  if (platform::Image* revs = revs_.Get()) revs->SetFillAmount(m.revs);
  if (m.gear != shownGear_) {
    shownGear_ = m.gear;
    if (platform::Text* gear = gear_.Get())
      gear->text = Interface("Gear") + " " + std::to_string(m.gear);
  }
  // Needs its own remembered mode: shownMode_ was brought up to date above, so comparing with it
  // here would miss a change of mode.
  if (m.raceControl != shownRaceControl_ || modeIndex != shownControlMode_) {
    shownRaceControl_ = m.raceControl;
    shownControlMode_ = modeIndex;
    const bool shiftButton = m.raceControl && mode == Mode::Manual;
    if (platform::Text* caption = controlCaption_.Get())
      caption->text = Interface(shiftButton ? "Shift up" : "Gas");
  }
  if (platform::Image* control = control_.Get()) control->color = m.pressing ? kAccent : kButton;
  if (platform::Text* caption = controlCaption_.Get()) caption->color = m.pressing ? kDark : kLight;
  // The finger rests on the control's corner while it holds it, clear of the caption, and
  // hovers just above it otherwise.
  const float fx = kControl.x + kControl.width - kFinger - 8;
  const float fy = m.pressing ? kControl.y + 6 : kControl.y + kControl.height - 6;
  MoveTo(fingerRect_, fx, fy);
  if (platform::Image* finger = finger_.Get()) finger->color.a = m.pressing ? 0.75f : 0.35f;
  // The way the car's left edge travels: 680 - 64 - 50 = 566. At playerX 1 that edge is at 616 and
  // the nose touches the finish line at 680, while the rival's nose is at about 612.
  const float run = kFinishX - kCarWidth - (kRoadLeft + 10);
  MoveTo(playerCar_, kRoadLeft + 10 + run * m.playerX, kRoadBottom + 7);
  MoveTo(rivalCar_, kRoadLeft + 10 + run * m.rivalX, kRoadBottom + 7 + kLane);
}

}  // namespace game
