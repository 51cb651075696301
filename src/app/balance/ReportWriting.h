#pragma once
// The pieces every report of the balance tool is written with: printf-style text, the long-form
// CSV of one figure per row, and the chart's colours, ticks and escaped texts.
#include <ostream>
#include <string>

namespace app::balance {

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A race time as "12.345 s"; "no finish" for none.
std::string SecondsText(float time);

// The CSV of every report: "section,car,opponent,mode,kind,stage,figure,value". mode, kind and
// stage below 0 (mode 0) leave their cell empty; a value that is not finite leaves it empty.
class CsvRows {
 public:
  explicit CsvRows(std::ostream& out);
  void Row(const std::string& section, const std::string& car, const std::string& opponent,
           int mode, int kind, int stage, const std::string& figure, double value);

 private:
  std::ostream& out_;
};

// Line colours of the charts, taken in turn.
inline constexpr const char* kLineColors[] = {"#d62728", "#1f77b4", "#2ca02c", "#ff7f0e",
                                              "#9467bd", "#8c564b", "#e377c2", "#17becf"};

// Round tick steps: 1, 2 or 5 times a power of ten, about `count` of them over the span.
double TickStep(double span, int count);

// The plot area of a chart: maps values to the picture and draws its frame, a grid line with a
// label at every round tick, and the axis titles. Decimals below 0: as many as the ticks need.
struct ChartFrame {
  double left = 0, top = 0, width = 0, height = 0;
  double xLo = 0, xHi = 1, yLo = 0, yHi = 1;

  double X(double v) const { return left + width * (v - xLo) / (xHi - xLo); }
  double Y(double v) const { return top + height * (yHi - v) / (yHi - yLo); }
  void Draw(std::ostream& out, int xDecimals, int yDecimals, const std::string& xTitle,
            const std::string& yTitle) const;
};

// A text for an SVG element or attribute.
std::string Escape(const std::string& text);

}  // namespace app::balance
