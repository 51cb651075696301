#pragma once
// The time-slip view of the results screen: beside the breakdown of the money, a "Time slip"
// button opens each car's slip (reaction, 60 ft, quarter, half, three quarters, finish, trap
// speed, the shifts) with the player's best, and a chart of speed and revs of both cars
// against time with every up-shift marked perfect, early or late. A new best finish is
// announced on the results ("New best!").
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "race/TimeSlipChart.h"

namespace game {

class GameManager;
class RaceTelemetry;

class TimeSlipView : public platform::ComponentOf<TimeSlipView> {
 public:
  static constexpr std::string_view kTypeName = "TimeSlipView";
  // The chart's drawing area, canvas units (the area node's fixed size).
  static constexpr float kChartWidth = 400;
  static constexpr float kChartHeight = 230;

  platform::Handle<GameManager> gameManager;
  platform::Handle<RaceTelemetry> telemetry;
  platform::Handle<platform::Button> openButton;    // on the results
  platform::Handle<platform::Text> newBestText;     // on the results, for a new best finish
  platform::Handle<platform::SceneObject> panel;    // the view, hidden until opened
  platform::Handle<platform::Button> closeButton;   // back to the breakdown
  platform::Handle<platform::Text> rowNames;        // the slip's rows: names,
  platform::Handle<platform::Text> playerColumn;    // the player's values
  platform::Handle<platform::Text> opponentColumn;  // and the opponent's
  platform::Handle<platform::Text> legend;
  platform::Handle<platform::SceneObject> chartArea;
  bool open = false;
  int32_t chartPieces = 0;  // line pieces and marks drawn in the chart

  void Describe(platform::Fields f) override;
  void OnStart() override;

  void Open();
  void Close();

 private:
  void PlayerFinished();
  void Fill();
  void FillColumns();
  void DrawChart(const TimeSlipChart& chart);
  void ClearChart();
};

}  // namespace game
