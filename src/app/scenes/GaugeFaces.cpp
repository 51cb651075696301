#include "app/scenes/GaugeFaces.h"

#include <cmath>
#include <string>

#include "audio_text/LocalizedText.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/GaugeDial.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace app {

namespace {

using platform::Color;
using platform::Vec2;

// The engine speed at full scale (the needle's end), in thousands of revolutions a minute:
// the engine-speed formula gives 14 x 520 at a gear's top speed.
constexpr float kFullScaleRevs = 7.28f;
// The red zone: the last degrees before full scale, where the engine note dips.
constexpr float kRedZoneDegrees = 20;
// The dial reaches a little past the needle's tip.
constexpr float kDialOverNeedle = 1.22f;

const Color kFace = Color::Bytes(16, 19, 27, 225);
const Color kAccent = Color::Bytes(255, 138, 31);
const Color kAccentLight = Color::Bytes(255, 196, 120);
const Color kRedZone = Color::Bytes(229, 57, 53);
const Color kShiftLamp = Color::Bytes(90, 255, 120);
const Color kDark = Color::Bytes(18, 21, 28);

platform::RectTransform& RectOf(platform::SceneObject& node) {
  auto* rect = node.GetComponent<platform::RectTransform>();
  return rect != nullptr ? *rect : node.AddComponent<platform::RectTransform>();
}

platform::Text& Label(platform::SceneObject& parent, const char* name, std::string words, Vec2 at,
                      Vec2 size, int fontSize, Color color) {
  platform::SceneObject& node = parent.scene().CreateObject(name, &parent);
  auto& rect = node.AddComponent<platform::RectTransform>();
  rect.anchorMin = rect.anchorMax = rect.pivot = {0.5f, 0.5f};
  rect.anchoredPosition = at;
  rect.sizeDelta = size;
  auto& text = node.AddComponent<platform::Text>();
  text.text = std::move(words);
  text.fontSize = fontSize;
  text.color = color;
  text.alignment = platform::TextAnchor::MiddleCenter;
  text.raycastTarget = false;
  return text;
}

// Words of a face in the player's language (the interface table translates them).
void Words(platform::Text& text) {
  game::LocalizedText::Attach(text, text.text, game::LocalizedText::kInterfaceTable);
}

// A lamp that says SHIFT, on the shift light's node when it has no look of its own; in the
// colour-safe look arrows stand beside the word.
void ShiftLamp(platform::SceneObject* light, platform::SceneObject& dial, float radius,
               game::ColourSafeGauges& safe) {
  if (light == nullptr || light->GetComponent<platform::Graphic>() != nullptr) return;
  light->SetParent(&dial, false);
  auto& rect = RectOf(*light);
  rect.anchorMin = rect.anchorMax = rect.pivot = {0.5f, 0.5f};
  rect.anchoredPosition = {0, radius * 1.13f};
  rect.sizeDelta = {radius * 0.62f, radius * 0.2f};
  auto& lamp = light->AddComponent<platform::Image>();
  lamp.type = platform::ImageType::Sliced;
  lamp.color = kShiftLamp;
  lamp.raycastTarget = false;
  Words(Label(*light, "Caption", "SHIFT", {}, {radius * 0.62f, radius * 0.2f},
              static_cast<int>(std::lround(radius * 0.13f)), kDark));
  for (float side : {-1.0f, 1.0f}) {
    platform::Text& arrow = Label(*light, "Shape", "\u25B2", {side * radius * 0.25f, 0},
                                  {radius * 0.12f, radius * 0.2f},
                                  static_cast<int>(std::lround(radius * 0.13f)), kDark);
    safe.ShowOnlyWhenSafe(arrow.object());
  }
}

// The dial behind a needle: made where the needle turns, and the needle moved onto it so it
// is drawn over the face.
platform::SceneObject* Dial(platform::RawImage* needle, Vec2 limits,
                            std::initializer_list<platform::DialBand> bands) {
  if (needle == nullptr) return nullptr;
  platform::SceneObject& arrow = needle->object();
  platform::SceneObject* parent = arrow.parent();
  auto* arrowRect = arrow.GetComponent<platform::RectTransform>();
  if (parent == nullptr || arrowRect == nullptr) return nullptr;
  const float radius = std::max(20.0f, arrowRect->sizeDelta.y * kDialOverNeedle);

  platform::SceneObject& node = parent->scene().CreateObject(arrow.name() + " Dial", parent);
  auto& rect = node.AddComponent<platform::RectTransform>();
  rect.anchorMin = arrowRect->anchorMin;
  rect.anchorMax = arrowRect->anchorMax;
  rect.pivot = {0.5f, 0.5f};
  // The needle's pivot is where it turns: the dial's middle goes there.
  rect.anchoredPosition = arrowRect->anchoredPosition;
  rect.sizeDelta = {radius * 2, radius * 2};
  auto& dial = node.AddComponent<platform::GaugeDial>();
  dial.color = kFace;
  dial.raycastTarget = false;
  dial.startAngle = limits.y;
  dial.endAngle = limits.x;
  dial.scaleMax = kFullScaleRevs;
  const float towardsRest = limits.y > limits.x ? 1.0f : -1.0f;
  dial.bands.push_back({limits.x, limits.x + towardsRest * kRedZoneDegrees, kRedZone, 0.8f});
  for (const platform::DialBand& b : bands) dial.bands.push_back(b);

  // The numbers, thousands of revolutions, inside the ticks.
  const int fontSize = static_cast<int>(std::lround(radius * 0.17f));
  for (int k = 0; k <= static_cast<int>(kFullScaleRevs); ++k) {
    const float a = dial.AngleAt(static_cast<float>(k)) * platform::kDegToRad;
    const Vec2 at{-std::sin(a) * radius * 0.6f, std::cos(a) * radius * 0.6f};
    Label(node, "Revs", std::to_string(k), at, {radius * 0.3f, radius * 0.22f}, fontSize,
          Color::Bytes(235, 240, 246));
  }
  Words(Label(node, "Unit", "x1000 rpm", {0, radius * 0.28f}, {radius, radius * 0.16f},
              static_cast<int>(std::lround(radius * 0.1f)), Color::Bytes(150, 158, 172)));

  // The needle on the face, turning about the face's middle.
  arrow.SetParent(&node, false);
  arrowRect->anchorMin = arrowRect->anchorMax = {0.5f, 0.5f};
  arrowRect->anchoredPosition = {0, 0};
  return &node;
}

// A read-out moved onto the dial's face, at a place of the face and in a size of its own.
void OntoFace(platform::Text* text, platform::SceneObject& dial, float radius, Vec2 at,
              float fontShare, float widthShare) {
  if (text == nullptr) return;
  text->object().SetParent(&dial, false);
  auto& rect = RectOf(text->object());
  rect.anchorMin = rect.anchorMax = rect.pivot = {0.5f, 0.5f};
  rect.anchoredPosition = at * radius;
  rect.sizeDelta = {radius * widthShare, radius * fontShare * 1.3f};
  text->fontSize = static_cast<int>(std::lround(radius * fontShare));
  text->alignment = platform::TextAnchor::MiddleCenter;
  // The face says what it shows; a caption the layout put above the read-out goes.
  if (platform::SceneObject* caption = text->object().FindChild("Label")) caption->SetActive(false);
}

// The speed in large figures in the face's lower half with its unit below, and the gear in
// large type under it in the accent colour.
void ReadOuts(game::UIHelp::Dashboard& d, platform::SceneObject& dial, float radius) {
  OntoFace(d.speedometerText.Get(), dial, radius, {0, -0.3f}, 0.3f, 1.1f);
  if (d.speedometerText)
    Words(Label(dial, "Speed Unit", "km/h", Vec2{0, -0.5f} * radius, {radius, radius * 0.14f},
                static_cast<int>(std::lround(radius * 0.11f)), Color::Bytes(150, 158, 172)));
  OntoFace(d.currentGearText.Get(), dial, radius, {0, -0.74f}, 0.24f, 0.6f);
  if (platform::Text* gear = d.currentGearText.Get()) gear->color = kAccent;
}

}  // namespace

// The launch gauge belongs under the racing screen's launch-gauge root, which is shown only
// before the start: the root covers the screen like the needle's own parent.
void IntoLaunchRoot(platform::SceneObject& dial, platform::SceneObject* root) {
  if (root == nullptr || root == dial.parent() || root->parent() != dial.parent()) return;
  RectOf(*root).StretchToParent();
  dial.SetParent(root, false);
}

void AddGaugeFaces(game::UIHelp::GameUI& screen, game::ColourSafeGauges& safe) {
  const Vec2 start = screen.perfectStartRange, shift = screen.perfectShiftRange;
  if (platform::SceneObject* launch =
          Dial(screen.tachometerArrow2.Get(), screen.tachometerLimits,
               {{shift.x, shift.y, kAccentLight, 0.9f}, {start.x, start.y, kAccent, 0.8f}})) {
    const auto* rect = launch->GetComponent<platform::RectTransform>();
    ShiftLamp(screen.blinkLightAnim2.Get(), *launch, rect->sizeDelta.y * 0.5f, safe);
    // Bands 1 and 2: the shift band and the start band after the red zone.
    if (auto* face = launch->GetComponent<platform::GaugeDial>()) {
      safe.Stripe(*face, 1);
      safe.Stripe(*face, 2);
    }
    IntoLaunchRoot(*launch, screen.dashboard2.Get());
  }
  for (game::UIHelp::Dashboard& d : screen.dashboards) {
    const Vec2 band = d.perfectShiftRange;
    platform::SceneObject* dial =
        Dial(d.tachometerArrow.Get(), d.tachometerLimits, {{band.x, band.y, kAccent, 0.8f}});
    if (dial == nullptr) continue;
    const float radius = dial->GetComponent<platform::RectTransform>()->sizeDelta.y * 0.5f;
    ShiftLamp(d.blinkLightAnim.Get(), *dial, radius, safe);
    if (auto* face = dial->GetComponent<platform::GaugeDial>()) safe.Stripe(*face, 1);
    ReadOuts(d, *dial, radius);
  }
}

}  // namespace app
