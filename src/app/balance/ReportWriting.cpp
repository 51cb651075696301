/*
 * Turns figures into report text: CSV rows on one side, the SVG frame of a chart on the other.
 * Numbers go through Format, while free text is quoted by CsvField or escaped by Escape before it
 * reaches the stream. ChartFrame::Draw takes its grid from TickStep and its label precision from
 * DecimalsOf.
 */
#include "app/balance/ReportWriting.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "app/balance/DesignerWarnings.h"

namespace app::balance {

namespace {

// Quotes a field only if it holds a comma, a quote or a line break, and doubles the quotes inside:
// 5" wheel becomes "5"" wheel".
std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

}  // namespace

// The buffer limits a result to 511 characters, so text of unknown length is streamed beside it,
// as the axis titles are.
std::string Format(const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return text;
}

std::string SecondsText(float time) {
  // Written as a negated comparison so that NaN counts as no finish too, not just infinity.
  if (!(time < kNoTime)) return "no finish";
  return Format("%.3f s", time);
}

CsvRows::CsvRows(std::ostream& out) : out_(out) {
  out_ << "section,car,opponent,mode,kind,stage,figure,value\n";
}

// Stages are 0-based in the code and 1-based in the CSV: stage 0 is written as 1. The order of the
// cells must match the header row of the constructor.
void CsvRows::Row(const std::string& section, const std::string& car, const std::string& opponent,
                  int mode, int kind, int stage, const std::string& figure, double value) {
  out_ << CsvField(section) << ',' << CsvField(car) << ',' << CsvField(opponent) << ','
       << (mode > 0 ? ModeName(mode) : "") << ',' << (kind >= 0 ? KindName(kind) : "") << ','
       << (stage >= 0 ? std::to_string(stage + 1) : "") << ',' << CsvField(figure) << ',';
  if (std::isfinite(value)) out_ << Format("%.6g", value);
  out_ << '\n';
}

// Rounds the raw step up to the next round number: a span of 240 with count 5 gives 48, whose
// power is 10, and 5 * 10 = 50 is the first multiple that reaches it.
double TickStep(double span, int count) {
  // Also catches NaN, and keeps zero and negative spans away from the logarithm.
  if (!(span > 0)) return 1;
  const double raw = span / count;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0, 10.0}) {
    if (m * power >= raw) return m * power;
  }
  return 10 * power;
}

namespace {

// A step of 0.05 has a logarithm of about -1.3, rounded down to -2, so two decimals; a step of 20
// needs none.
int DecimalsOf(double step, int decimals) {
  return decimals >= 0 ? decimals : std::max(0, static_cast<int>(-std::floor(std::log10(step))));
}

}  // namespace

// Both ranges must have a width above zero, since X and Y divide by it.
void ChartFrame::Draw(std::ostream& out, int xDecimals, int yDecimals, const std::string& xTitle,
                      const std::string& yTitle) const {
  out << Format(
      "<rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" fill=\"none\" "
      "stroke=\"#888\"/>\n",
      left, top, width, height);
  const double xStep = TickStep(xHi - xLo, 5);
  const int xd = DecimalsOf(xStep, xDecimals);
  // Starts at the first multiple of the step inside the range: from 3 with a step of 2, that is 4.
  // The small slack keeps a last tick at xHi that repeated adding has pushed slightly over.
  for (double v = std::ceil(xLo / xStep) * xStep; v <= xHi + 1e-9; v += xStep) {
    out << Format(
        "<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"#eee\"/>"
        "<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"middle\">%.*f</text>\n",
        X(v), top, X(v), top + height, X(v), top + height + 14, xd, v);
  }
  const double yStep = TickStep(yHi - yLo, 5);
  const int yd = DecimalsOf(yStep, yDecimals);
  for (double v = std::ceil(yLo / yStep) * yStep; v <= yHi; v += yStep) {
    out << Format(
        "<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"#eee\"/>"
        "<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"end\">%.*f</text>\n",
        left, Y(v), left + width, Y(v), left - 4, Y(v) + 4, yd, v);
  }
  out << Format("<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"middle\">", left + width / 2,
                top + height + 30)
      << Escape(xTitle) << "</text>\n";
  out << Format("<text transform=\"translate(%.1f %.1f) rotate(-90)\" text-anchor=\"middle\">",
                left - 45, top + height / 2)
      << Escape(yTitle) << "</text>\n";
}

// Works in a single pass over the input, so the & of an inserted entity is not escaped again.
std::string Escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else if (c == '&')
      out += "&amp;";
    else if (c == '"')
      out += "&quot;";
    else
      out += c;
  }
  return out;
}

}  // namespace app::balance
