/*
 * Builds the time-slip elements in code under two nodes that already exist. The game-over object
 * gets the opening button and the new-best line, while the "inGameUI" child gets a panel with
 * three text columns, a chart area, a legend and a closing button. A TimeSlipView added to the
 * race controller's object ties them together: each piece that changes during play is stored in
 * one of its fields as it is made. Fixed captions are written here, and the columns, legend and
 * best line start without text for the view to fill.
 */
#include "app/scenes/TimeSlipScreen.h"

#include <string_view>

#include "audio_text/LocalizedText.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "race/GameManager.h"
#include "race/RaceTelemetry.h"
#include "race/TimeSlipView.h"
#include "ui/UIManager.h"

namespace app {

namespace {

using platform::Vec2;

const platform::Color kPanel = platform::Color::Bytes(22, 27, 38);
const platform::Color kButton = platform::Color::Bytes(255, 143, 31);
const platform::Color kTexts = platform::Color::Bytes(238, 241, 246);

// Makes a node of fixed size pinned to one point of its parent. Both anchors are equal, so
// sizeDelta is the size itself and not a margin around the parent. With anchor and pivot {1, 1}
// and position {-30, -100}, the node's top right corner lies 30 left of and 100 below the
// parent's.
platform::SceneObject& Pane(platform::Scene& scene, const char* name, platform::SceneObject* parent,
                            Vec2 anchor, Vec2 pivot, Vec2 size, Vec2 position = {}) {
  platform::SceneObject& node = scene.CreateObject(name, parent);
  auto& rect = node.AddComponent<platform::RectTransform>();
  rect.anchorMin = rect.anchorMax = anchor;
  rect.pivot = pivot;
  rect.sizeDelta = size;
  rect.anchoredPosition = position;
  return node;
}

platform::Text& Words(platform::SceneObject& node, int size, platform::TextAnchor alignment) {
  auto& text = node.AddComponent<platform::Text>();
  text.fontSize = size;
  text.alignment = alignment;
  text.color = kTexts;
  // Keeps the text from catching the pointer, so a press on a button's label reaches the button's
  // own image.
  text.raycastTarget = false;
  return text;
}

// Builds a 184 by 48 button whose image is also its target graphic, with a label stretched over
// it. The English caption is set first, then the label is attached to its localization key.
platform::Button& MakeButton(platform::Scene& scene, const char* name,
                             platform::SceneObject* parent, Vec2 anchor, Vec2 pivot, Vec2 position,
                             std::string_view key, const char* english) {
  platform::SceneObject& node = Pane(scene, name, parent, anchor, pivot, {184, 48}, position);
  auto& image = node.AddComponent<platform::Image>();
  image.color = kButton;
  auto& button = node.AddComponent<platform::Button>();
  button.targetGraphic = &image;
  platform::SceneObject& label = scene.CreateObject("Text", &node);
  label.AddComponent<platform::RectTransform>().StretchToParent();
  platform::Text& text = Words(label, 20, platform::TextAnchor::MiddleCenter);
  // Replaces the light colour that Words set, as dark text reads better on the orange button.
  text.color = platform::Color::Bytes(20, 20, 24);
  text.text = english;
  game::LocalizedText::Attach(text, key);
  return button;
}

}  // namespace

void AddTimeSlipView(platform::Scene& scene, game::UIManager& ui, game::GameManager& gm,
                     game::RaceTelemetry& telemetry) {
  platform::SceneObject* results = ui.inGameUI.gameOver.mainObject.Get();
  platform::SceneObject* screens = ui.object().FindChild("inGameUI");
  // Both parents are checked before the component is added, so an interface without them gets
  // neither a view nor loose elements.
  if (results == nullptr || screens == nullptr) return;
  // The view listens to the race from its start, on the race controller's object; its
  // elements show with the results.
  auto& view = gm.object().AddComponent<game::TimeSlipView>();
  view.gameManager = &gm;
  view.telemetry = &telemetry;

  // On the results: the button beside the breakdown, the best announced above it.
  view.openButton = &MakeButton(scene, "Time Slip Button", results, {1, 1}, {1, 1}, {-30, -100},
                                "slip_button", "Time slip");
  // The line is 36 high and starts 60 below the top, so it ends at 96 and leaves a gap of 4 above
  // the button at 100. Moving one means moving the other.
  platform::SceneObject& best =
      Pane(scene, "New Best", results, {1, 1}, {1, 1}, {320, 36}, {-30, -60});
  platform::Text& bestText = Words(best, 28, platform::TextAnchor::MiddleRight);
  bestText.color = platform::Color::Bytes(60, 220, 100);
  view.newBestText = &bestText;

  // The view over the whole screen, closed with its own button.
  platform::SceneObject& panel = scene.CreateObject("Time Slip", screens);
  panel.AddComponent<platform::RectTransform>().StretchToParent();
  panel.AddComponent<platform::Image>().color = kPanel;
  view.panel = &panel;
  platform::SceneObject& title = Pane(scene, "Title", &panel, {0, 1}, {0, 1}, {400, 40}, {16, -12});
  platform::Text& titleText = Words(title, 28, platform::TextAnchor::MiddleLeft);
  titleText.text = "Time slip";
  game::LocalizedText::Attach(titleText, "slip_title");

  // One row of the table's layout; into points at the view's handle that receives the finished
  // text, so the loop can fill three different fields.
  struct Column {
    const char* name;
    float x;
    float width;
    platform::Handle<platform::Text>* into;
  };
  // The table on the left, in the room a 150 % interface leaves on a small screen.
  for (const Column& c :
       {Column{"Rows", 16, 176, &view.rowNames}, Column{"Player", 196, 110, &view.playerColumn},
        Column{"Opponent", 310, 110, &view.opponentColumn}}) {
    // The columns sit side by side with gaps of 4: the names run from 16 to 192, the player from
    // 196 to 306 and the opponent from 310 to 420. Widening one means shifting those after it.
    platform::SceneObject& node =
        Pane(scene, c.name, &panel, {0, 1}, {0, 1}, {c.width, 380}, {c.x, -62});
    *c.into = &Words(node, 16, platform::TextAnchor::UpperLeft);
  }

  // The chart on the right, its backdrop a little lighter than the panel.
  platform::SceneObject& frame = Pane(
      scene, "Chart", &panel, {1, 1}, {1, 1},
      {game::TimeSlipView::kChartWidth + 24, game::TimeSlipView::kChartHeight + 24}, {-16, -62});
  frame.AddComponent<platform::Image>().color = platform::Color::Bytes(34, 41, 56);
  // Centred in a frame 24 larger each way, which leaves a border of 12 on every side.
  platform::SceneObject& area =
      Pane(scene, "Chart Area", &frame, {0.5f, 0.5f}, {0.5f, 0.5f},
           {game::TimeSlipView::kChartWidth, game::TimeSlipView::kChartHeight});
  view.chartArea = &area;
  // The frame starts at -62 and is kChartHeight + 24 tall, so an offset of kChartHeight + 32 puts
  // the legend 8 below its lower edge.
  platform::SceneObject& legend =
      Pane(scene, "Legend", &panel, {1, 1}, {1, 1}, {game::TimeSlipView::kChartWidth + 24, 52},
           {-16, -62 - game::TimeSlipView::kChartHeight - 32});
  view.legend = &Words(legend, 15, platform::TextAnchor::UpperLeft);

  view.closeButton =
      &MakeButton(scene, "Close", &panel, {1, 0}, {1, 0}, {-16, 16}, "slip_back", "Back");
}

}  // namespace app
