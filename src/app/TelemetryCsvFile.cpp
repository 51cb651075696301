#include "app/TelemetryCsvFile.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "race/RaceTelemetry.h"

namespace app {

namespace {

void Append(std::string& row, float value) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, value);
  row.append(buf, r.ptr);
}

void Append(std::string& row, int64_t value) {
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, value);
  row.append(buf, r.ptr);
}

void AppendCar(std::string& row, const game::TelemetrySample& s) {
  row += ',';
  Append(row, s.speed);
  row += ',';
  Append(row, s.rpm);
  row += ',';
  Append(row, static_cast<int64_t>(s.gear));
  row += ',';
  Append(row, s.nitro);
  row += s.nitroOn ? ",1," : ",0,";
  Append(row, s.distance);
}

// A text cell: quoted, with doubled quotes, where it holds a comma, a quote or a line break.
void AppendText(std::string& row, std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
    row += text;
    return;
  }
  row += '"';
  for (char c : text) {
    if (c == '"') row += '"';
    row += c;
  }
  row += '"';
}

// What was raced, the same in every row of the race: the mode, the race distance, the player's
// car with the stages bought of each kind in shop order ("1/0/2/0/0"), the opponent's car.
std::string RaceColumns(const game::RaceTelemetry& race) {
  std::string columns;
  columns += ',';
  Append(columns, static_cast<int64_t>(race.mode()));
  columns += ',';
  Append(columns, race.raceDistance(game::RaceTelemetry::kPlayer));
  columns += ',';
  AppendText(columns, race.carId());
  columns += ',';
  for (size_t kind = 0; kind < race.playerStages().size(); ++kind) {
    if (kind > 0) columns += '/';
    Append(columns, static_cast<int64_t>(std::max(race.playerStages()[kind], -1)) + 1);
  }
  columns += ',';
  AppendText(columns, race.opponentCarId());
  return columns;
}

}  // namespace

std::unique_ptr<TelemetryCsvFile> TelemetryCsvFile::Create(const std::filesystem::path& path,
                                                           std::string& error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out) out << kHeader << '\n';
  if (!out.flush()) {
    error = "cannot write the telemetry file " + path.string() + ": " + std::strerror(errno);
    return nullptr;
  }
  return std::unique_ptr<TelemetryCsvFile>(new TelemetryCsvFile(std::move(out)));
}

void TelemetryCsvFile::WriteRace(const game::RaceTelemetry& race) {
  ++races_;
  const auto player = race.samples(game::RaceTelemetry::kPlayer);
  const auto opponent = race.samples(game::RaceTelemetry::kOpponent);
  const size_t rows = std::min(player.size(), opponent.size());
  const std::string columns = RaceColumns(race);
  for (size_t i = 0; i < rows; ++i) {
    row_.clear();
    Append(row_, static_cast<int64_t>(races_));
    row_ += ',';
    Append(row_, static_cast<int64_t>(i + 1));
    row_ += ',';
    // Six significant digits: 630 steps of 0.02 read 12.6, not the float's 12.599999.
    char time[32];
    const int n = std::snprintf(time, sizeof time, "%.6g", static_cast<double>(race.SampleTime(i)));
    row_.append(time, static_cast<size_t>(std::max(n, 0)));
    AppendCar(row_, player[i]);
    AppendCar(row_, opponent[i]);
    row_ += columns;
    row_ += '\n';
    out_ << row_;
  }
  out_.flush();
}

}  // namespace app
