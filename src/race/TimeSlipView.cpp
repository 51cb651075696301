/*
 * Shows the slips and the chart of a race on a panel that starts hidden. OnStart wires the buttons
 * and the two finish events; Open and a later opponent finish both go through Fill, which rewrites
 * the text columns and redraws the chart from the telemetry as it stands at that moment. Nothing
 * is cached between fills, so each one starts from an empty chart area. The helpers above the
 * class methods turn times, speeds and shift timings into text and colours shared by the table,
 * the legend and the chart.
 */
#include "race/TimeSlipView.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "audio_text/LocalizationManager.h"
#include "audio_text/StoredSettings.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "progress/GameAssets.h"
#include "race/GameManager.h"
#include "race/RaceTelemetry.h"

namespace game {

namespace {

// Indexed by ChartLine::car, player first. The legend repeats both as hex text (0.56 of 255 is
// 143, or 8F), so a change here needs the same change there.
constexpr platform::Color kCarColours[2] = {{1.0f, 0.56f, 0.12f, 1}, {0.35f, 0.62f, 1.0f, 1}};
constexpr float kSpeedThickness = 3;
constexpr float kRevsThickness = 1.5f;
constexpr float kRevsAlpha = 0.5f;

std::string L(std::string_view key, std::string_view english) {
  return LocalizationManager::LocalizedOr(key, english);
}

// The mark of a shift: a shape as well as a colour, so no one needs to tell the colours apart.
std::string_view MarkGlyph(ShiftTiming timing) {
  switch (timing) {
    case ShiftTiming::Perfect:
      return "\u2605";  // a star
    case ShiftTiming::Early:
      return "\u25C0";  // pointing back: too soon
    case ShiftTiming::Late:
      return "\u25B6";  // pointing on: too late
  }
  // Reached only by a value outside the enum, since the switch covers each named timing.
  return "?";
}

// Kept as markup text because the table and the legend put it into colour tags; MarkColor parses
// the same string for the chart, so the three agree.
std::string_view MarkColour(ShiftTiming timing) {
  switch (timing) {
    case ShiftTiming::Perfect:
      return "#3CDC64";
    case ShiftTiming::Early:
      return "#F0D232";
    case ShiftTiming::Late:
      return "#F05A46";
  }
  return "#FFFFFF";
}

platform::Color MarkColor(ShiftTiming timing) {
  platform::Color c;
  platform::ParseRichTextColor(MarkColour(timing), c);
  return c;
}

std::string Colored(std::string_view colour, std::string_view text) {
  std::string s = "<color=";
  s += colour;
  s += ">";
  s += text;
  s += "</color>";
  return s;
}

std::string Time(float seconds) {
  char buf[32];
  // FormatSlipTime returns a view into buf, so the text is copied before the buffer goes out of
  // scope.
  return std::string(FormatSlipTime(seconds, buf));
}

std::string Speed(float speed) {
  // Covers kNotReached, which is -1; a speed of zero is still printed, as "0.0".
  if (speed < 0) return "-";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(speed));
  return buf;
}

platform::RectTransform& Place(platform::SceneObject& node, platform::Vec2 at, platform::Vec2 pivot,
                               platform::Vec2 size) {
  auto& rect = node.AddComponent<platform::RectTransform>();
  // Both anchors share one point, given as a fraction of the parent, so sizeDelta is the node's
  // full size and chart coordinates can be passed in unchanged.
  rect.anchorMin = rect.anchorMax = at;
  rect.pivot = pivot;
  rect.sizeDelta = size;
  return rect;
}

}  // namespace

void TimeSlipView::Describe(platform::Fields f) {
  f("gameManager", gameManager)("telemetry", telemetry)("openButton", openButton)(
      "newBestText", newBestText)("panel", panel)("closeButton", closeButton)("rowNames", rowNames)(
      "playerColumn", playerColumn)("opponentColumn", opponentColumn)("legend", legend)(
      "chartArea", chartArea)("open", open)("chartPieces", chartPieces);
}

void TimeSlipView::OnStart() {
  if (panel) panel->SetActive(false);
  if (newBestText) newBestText->object().SetActive(false);
  // Each listener below holds this handle and tests it before calling back into the view.
  platform::Handle<TimeSlipView> self(this);
  if (openButton)
    openButton->onClick.AddListener([self] {
      if (self) self->Open();
    });
  if (closeButton)
    closeButton->onClick.AddListener([self] {
      if (self) self->Close();
    });
  GameManager* gm = gameManager.Get();
  if (gm == nullptr) return;
  gm->playerFinishedEvent.AddListener([self] {
    if (self) self->PlayerFinished();
  });
  // The opponent may still be on its way when the view opens: its column follows.
  gm->aiFinishedEvent.AddListener([self] {
    if (self && self->open) self->Fill();
  });
}

void TimeSlipView::PlayerFinished() {
  // The race's telemetry heard the finish first and knows whether it was a best.
  const RaceTelemetry* t = telemetry.Get();
  if (newBestText && t != nullptr && t->newBest) {
    newBestText->text = L("new_best", "New best!");
    newBestText->object().SetActive(true);
  }
}

void TimeSlipView::Open() {
  if (!panel) return;
  // Set before filling; from here on the opponent's finish refreshes the view as well.
  open = true;
  panel->SetActive(true);
  Fill();
}

void TimeSlipView::Close() {
  // Stops the opponent's finish from refilling a hidden panel. The texts and chart pieces stay in
  // place until the next Fill.
  open = false;
  if (panel) panel->SetActive(false);
}

void TimeSlipView::Fill() {
  FillColumns();
  const RaceTelemetry* t = telemetry.Get();
  if (t == nullptr) return;
  DrawChart(TimeSlipChart::Build(
      {t->samples(RaceTelemetry::kPlayer), t->samples(RaceTelemetry::kOpponent)},
      {&t->slip(RaceTelemetry::kPlayer), &t->slip(RaceTelemetry::kOpponent)}, t->stepSeconds()));
}

void TimeSlipView::FillColumns() {
  const RaceTelemetry* t = telemetry.Get();
  const GameManager* gm = gameManager.Get();
  if (t == nullptr || gm == nullptr) return;
  const TimeSlip& player = t->slip(RaceTelemetry::kPlayer);
  const TimeSlip& opponent = t->slip(RaceTelemetry::kOpponent);

  std::string names;  // the first line is the columns' header
  std::string columns[2];
  const GameAssets* assets = gm->gameAssets.Get();
  const std::string nickname = assets != nullptr ? assets->valuesToSave.nickname : "";
  // A player who never chose a nickname is shown as "You", not under the default name.
  columns[0] = nickname.empty() || nickname == GameAssets::ValuesToSave::kDefaultNickname
                   ? L("you", "You")
                   : nickname;
  columns[1] = gm->opponentName.empty() ? L("slip_opponent", "Opponent") : gm->opponentName;
  // Copied now because the row calls below turn columns[0] and columns[1] into whole multi-line
  // columns, while the legend needs the bare names.
  const std::string playerName = columns[0];
  const std::string opponentName = columns[1];
  // Each call adds exactly one line to all three texts, which keeps the rows level across separate
  // text fields. An empty cell still gets its line break, and a value containing a line break
  // would shift the rows under it.
  auto row = [&](std::string_view key, std::string_view english, std::string a, std::string b) {
    // Appended in pieces: GCC 12 at -O3 reports a false -Wrestrict overlap in "\n" + string.
    names += '\n';
    names += L(key, english);
    columns[0] += '\n';
    columns[0] += a;
    columns[1] += '\n';
    columns[1] += b;
  };
  row("slip_reaction", "Reaction", Time(player.reactionTime), Time(opponent.reactionTime));
  row("slip_sixty_foot", "60 ft", Time(player.sixtyFootTime), Time(opponent.sixtyFootTime));
  row("slip_quarter", "1/4", Time(player.quarterTime), Time(opponent.quarterTime));
  row("slip_half", "1/2", Time(player.halfTime), Time(opponent.halfTime));
  row("slip_three_quarter", "3/4", Time(player.threeQuarterTime), Time(opponent.threeQuarterTime));
  row("slip_finish", "Finish", Time(player.finishTime), Time(opponent.finishTime));
  row("slip_trap", "Trap speed", Speed(player.trapSpeed), Speed(opponent.trapSpeed));
  // The best time belongs to the player, so the opponent's cell stays empty.
  row("slip_best", "Best", Time(t->bestFinishTime), "");
  // The longer list sets the number of rows: with 5 shifts against 3, the last two rows have a
  // blank cell for the shorter one.
  const size_t shifts = std::max(player.shifts.size(), opponent.shifts.size());
  auto shiftCell = [](const TimeSlip& slip, size_t i) -> std::string {
    if (i >= slip.shifts.size()) return "";
    const SlipShift& s = slip.shifts[i];
    return std::to_string(s.gear) + "  " + Speed(s.speed) + "  " +
           Colored(MarkColour(s.timing), MarkGlyph(s.timing));
  };
  for (size_t i = 0; i < shifts; ++i) {
    row("slip_shift", "Shift", shiftCell(player, i), shiftCell(opponent, i));
    // The row just added is the last line of names, so the number lands behind its label: "Shift
    // 1", "Shift 2".
    names += ' ';
    names += std::to_string(i + 1);
  }
  if (rowNames) rowNames->text = names;
  if (playerColumn) playerColumn->text = columns[0];
  if (opponentColumn) opponentColumn->text = columns[1];
  if (legend) {
    legend->text =
        Colored("#FF8F1F", "\u2501 " + playerName) + "   " +
        Colored("#599EFF", "\u2501 " + opponentName) + "   " + L("slip_speed", "speed") + " / " +
        L("slip_revs", "revs (thin)") + "   " +
        Colored(MarkColour(ShiftTiming::Perfect), "\u2605 " + L("slip_perfect", "perfect")) + "  " +
        Colored(MarkColour(ShiftTiming::Early), "\u25C0 " + L("slip_early", "early")) + "  " +
        Colored(MarkColour(ShiftTiming::Late), "\u25B6 " + L("slip_late", "late"));
  }
}

// Empties the area so that a redraw does not pile up on the previous chart, and restarts the count
// that DrawChart builds up again.
void TimeSlipView::ClearChart() {
  platform::SceneObject* area = chartArea.Get();
  if (area == nullptr) return;
  for (platform::SceneObject* child : area->children()) runtime().Destroy(*child);
  chartPieces = 0;
}

void TimeSlipView::DrawChart(const TimeSlipChart& chart) {
  ClearChart();
  platform::SceneObject* area = chartArea.Get();
  if (area == nullptr) return;
  platform::Scene& scene = area->scene();
  // Read at each draw, so a changed setting shows at the next fill.
  const bool dashed = StoredSettings::IsOn(runtime(), StoredSettings::kColourSafe);
  for (const ChartLine& line : chart.lines) {
    const bool speed = line.series == ChartLine::kSpeed;
    platform::Color colour = kCarColours[line.car];
    if (!speed) colour.a = kRevsAlpha;
    // Each piece joins a point to the one before it; a line of no points or one point draws
    // nothing.
    for (size_t i = 1; i < line.points.size(); ++i) {
      // Colour-safe: the revs lines are dashed as well as paler and thinner.
      if (!speed && dashed && i % 2 == 0) continue;
      const ChartPoint a = line.points[i - 1];
      const ChartPoint b = line.points[i];
      // Scaled to canvas units first, because the area is not square and length and angle would
      // otherwise be wrong. A step of 0.01 across and 0.02 up becomes 4 by 4.6 units: about 6.1
      // long at 49 degrees.
      const float dx = (b.x - a.x) * kChartWidth;
      const float dy = (b.y - a.y) * kChartHeight;
      const float length = std::sqrt(dx * dx + dy * dy);
      platform::SceneObject& piece = scene.CreateObject("Line", area);
      // The pivot is the middle of the left end, so the piece turns about point a. The extra unit
      // of length overlaps the next piece and hides gaps at the bends.
      Place(piece, {a.x, a.y}, {0, 0.5f}, {length + 1, speed ? kSpeedThickness : kRevsThickness});
      piece.transform().SetLocalEulerAngles(
          {0, 0, std::atan2(dy, dx) * 180.0f / std::numbers::pi_v<float>});
      auto& image = piece.AddComponent<platform::Image>();
      image.color = colour;
      image.raycastTarget = false;
      ++chartPieces;
    }
  }
  // The scales: time along the bottom, the top speed on the left, full revs on the right.
  char buf[32];
  auto label = [&](platform::Vec2 at, platform::Vec2 pivot, platform::TextAnchor alignment,
                   const std::string& words) {
    platform::SceneObject& node = scene.CreateObject("Scale", area);
    Place(node, at, pivot, {120, 20});
    auto& text = node.AddComponent<platform::Text>();
    text.text = words;
    text.fontSize = 14;
    text.color = platform::Color{0.75f, 0.78f, 0.85f, 1};
    text.alignment = alignment;
    text.raycastTarget = false;
    ++chartPieces;
  };
  // The pivots push the labels outside the area: the two on the bottom edge hang below it, the two
  // on the top edge stand above it.
  label({0, 0}, {0, 1}, platform::TextAnchor::UpperLeft, "0 s");
  std::snprintf(buf, sizeof buf, "%.1f s", static_cast<double>(chart.seconds));
  label({1, 0}, {1, 1}, platform::TextAnchor::UpperRight, buf);
  label({0, 1}, {0, 0}, platform::TextAnchor::LowerLeft, Speed(chart.topSpeed));
  label({1, 1}, {1, 0}, platform::TextAnchor::LowerRight,
        std::to_string(static_cast<int>(TimeSlipChart::kFullRevs)) + " " + L("slip_rpm", "rpm"));

  for (const ChartMark& mark : chart.marks) {
    platform::SceneObject& node = scene.CreateObject("Shift Mark", area);
    Place(node, {mark.at.x, mark.at.y}, {0.5f, 0.5f}, {24, 24});
    auto& text = node.AddComponent<platform::Text>();
    // Uses the same glyph and colour as the shift cells in the table, so a mark can be matched to
    // its row.
    text.text = MarkGlyph(mark.timing);
    text.color = MarkColor(mark.timing);
    text.fontSize = 20;
    text.alignment = platform::TextAnchor::MiddleCenter;
    text.raycastTarget = false;
    ++chartPieces;
  }
}

}  // namespace game
