/*
 * Adds a block of extra settings to the settings page: a row of four switches along the bottom and
 * an interface-size slider near the top. Each switch ties a button to the key of a stored setting,
 * and one panel component on the block receives the buttons and the slider. The slider also goes
 * to a scale component on the screen holder, together with the scene's canvases. The page must
 * already be built, and the menu and race scenes apply the interface layout only afterwards, so
 * that it reaches the new nodes too.
 */
#include "app/scenes/PlayerSettings.h"

#include <algorithm>
#include <string_view>

#include "app/scenes/InterfaceBuilder.h"
#include "audio_text/StoredSettings.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/ControlsMenu.h"
#include "ui/InterfaceScale.h"
#include "ui/PlayerSettingsPanel.h"
#include "ui/SettingSwitch.h"
#include "ui/UIManager.h"

namespace app {

namespace {

const platform::Color kButtonColour = platform::Color::Bytes(38, 45, 60);
const platform::Color kWords = platform::Color::Bytes(238, 241, 246);
const platform::Color kFilled = platform::Color::Bytes(255, 143, 31);

// Both anchors meet in one point, so the size is absolute and the position is the offset of the
// node's centre from that point. Call it once per node, as it adds the RectTransform itself.
platform::RectTransform& Place(platform::SceneObject& node, platform::Vec2 anchor,
                               platform::Vec2 size, platform::Vec2 position) {
  auto& rect = node.AddComponent<platform::RectTransform>();
  rect.anchorMin = rect.anchorMax = anchor;
  rect.pivot = {0.5f, 0.5f};
  rect.sizeDelta = size;
  rect.anchoredPosition = position;
  return rect;
}

platform::Text& Words(platform::SceneObject& node, int size) {
  auto& text = node.AddComponent<platform::Text>();
  text.fontSize = size;
  text.color = kWords;
  text.alignment = platform::TextAnchor::MiddleCenter;
  // A switch's words lie over its button, so taps have to pass through them.
  text.raycastTarget = false;
  return text;
}

// One row of the switch table: nameKey also names the node, and into selects the panel member that
// receives the row's button.
struct Switch {
  game::StoredSettings::IntKey key;
  const char* nameKey;
  const char* english;
  platform::Handle<platform::Button> game::PlayerSettingsPanel::*into;
};

}  // namespace

void AddPlayerSettings(game::UIManager& ui, platform::Runtime& runtime) {
  platform::SceneObject* page = ui.menuUI.settingsMenu.mainObject.Get();
  if (page == nullptr) return;
  platform::Scene& scene = page->scene();
  platform::SceneObject& block = scene.CreateObject("playerSettings", page);
  block.AddComponent<platform::RectTransform>().StretchToParent();
  // Drawn before the controls, whose page covers the settings while it is open.
  if (game::ControlsMenu* controls = ui.menuUI.settingsMenu.controls.Get();
      controls != nullptr && controls->object().parent() == page) {
    const auto& siblings = page->children();
    const auto at = std::find(siblings.begin(), siblings.end(), &controls->object());
    // The parent check above ensures that the search finds the controls. Taking over their index
    // puts the block just ahead of them instead of last.
    block.SetSiblingIndex(static_cast<size_t>(at - siblings.begin()));
  }
  auto& panel = block.AddComponent<game::PlayerSettingsPanel>();

  // A row of switches along the bottom of the page.
  namespace keys = game::StoredSettings;
  using P = game::PlayerSettingsPanel;
  const Switch switches[] = {
      {keys::kGhostCar, "setting_ghost", "Ghost car", &P::ghostSwitch},
      {keys::kColourSafe, "setting_colour_safe", "Colour-safe", &P::colourSafeSwitch},
      {keys::kReducedMotion, "setting_reduced_motion", "Reduced motion", &P::reducedMotionSwitch},
      {keys::kSoundCaptions, "setting_captions", "Sound captions", &P::captionsSwitch}};
  constexpr float kWidth = 280;
  constexpr float kGap = 14;
  // Centres four switches: with a step of 280 + 14 = 294 their centres fall at -441, -147, 147 and
  // 441. The factor 1.5 is half of the count less one, so it changes with the table.
  const float first = -1.5f * (kWidth + kGap);
  for (size_t i = 0; i < std::size(switches); ++i) {
    const Switch& s = switches[i];
    platform::SceneObject& node = scene.CreateObject(s.nameKey, &block);
    Place(node, {0.5f, 0}, {kWidth, 48}, {first + static_cast<float>(i) * (kWidth + kGap), 70});
    auto& image = node.AddComponent<platform::Image>();
    image.color = kButtonColour;
    image.type = platform::ImageType::Sliced;
    auto& button = node.AddComponent<platform::Button>();
    button.targetGraphic = &image;
    platform::SceneObject& label = scene.CreateObject("Text", &node);
    label.AddComponent<platform::RectTransform>().StretchToParent();
    auto& toggle = node.AddComponent<game::SettingSwitch>();
    toggle.key = std::string(s.key.name);
    toggle.absentValue = s.key.defaultValue;
    toggle.nameKey = s.nameKey;
    toggle.englishName = s.english;
    toggle.button = &button;
    toggle.caption = &Words(label, 19);
    panel.*s.into = &button;
  }

  // The interface size: a slider near the top with its value in words above it.
  platform::SceneObject& track = scene.CreateObject("scaleSlider", &block);
  // Measured from the page's top edge, the track covers 115 to 125 and its caption 84 to 108,
  // which leaves 7 between them.
  Place(track, {0.5f, 1}, {430, 10}, {0, -120});
  auto& trackImage = track.AddComponent<platform::Image>();
  trackImage.color = kButtonColour;
  platform::Slider& slider = AddSliderParts(track);
  if (auto* fill =
          slider.fillRect ? slider.fillRect->object().GetComponent<platform::Image>() : nullptr)
    fill->color = kFilled;
  platform::SceneObject& caption = scene.CreateObject("scaleLabel", &block);
  Place(caption, {0.5f, 1}, {430, 24}, {0, -96});
  auto& scale = ui.object().AddComponent<game::InterfaceScale>();
  scale.slider = &slider;
  panel.scaleSlider = &slider;
  scale.sliderLabel = &Words(caption, 15);
  scale.sliderLabel->color = platform::Color::Bytes(170, 178, 192);
  (void)runtime;
  // Every screen of the scene grows alike: the holder's and the overlays' canvases.
  for (const auto& object : scene.objects()) {
    // The list is filled once, here, so a canvas has to exist before this call to be in it.
    if (auto* canvas = object->GetComponent<platform::Canvas>()) scale.canvases.push_back(canvas);
  }
}

}  // namespace app
