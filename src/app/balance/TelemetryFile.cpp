/*
 * Turns the game's telemetry text into one RecordedRace per race and stops at the first fault with
 * a TelemetryFileError. ReadTelemetry goes line by line: the header fixes where each needed column
 * stands, then each data line is split into cells, wrapped in a Row and handed to AddRow. AddRow
 * opens a new race or checks the row against the last one, then appends its time and both cars'
 * samples. Rows are compared with the last race in the vector alone, so the rows of a race must
 * stand together and in step order.
 */
#include "app/balance/TelemetryFile.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <string_view>

namespace app::balance {

namespace {

// The columns the reader needs, in the game's order; other columns are passed over.
enum Column : size_t {
  kRace,
  kStep,
  kTime,
  // Each car takes six columns in the order of CarColumn, so player_speed is 3, opponent_speed 3 +
  // 6 = 9 and mode 9 + 6 = 15. A new car column has to go into CarColumn, both sixes and kNames.
  kPlayerFirst,  // speed, rpm, gear, nitro, nitro_on, distance of the player's car
  kOpponentFirst = kPlayerFirst + 6,
  kMode = kOpponentFirst + 6,
  kRaceDistance,
  kPlayerCar,
  kPlayerStages,
  kOpponentCar,
  kColumns
};

// Indexed by Column, so the order must match the enum; ReadHeader looks the columns up by these
// names and the fault messages quote them.
constexpr std::string_view kNames[kColumns] = {"race",
                                               "step",
                                               "time",
                                               "player_speed",
                                               "player_rpm",
                                               "player_gear",
                                               "player_nitro",
                                               "player_nitro_on",
                                               "player_distance",
                                               "opponent_speed",
                                               "opponent_rpm",
                                               "opponent_gear",
                                               "opponent_nitro",
                                               "opponent_nitro_on",
                                               "opponent_distance",
                                               "mode",
                                               "race_distance",
                                               "player_car",
                                               "player_stages",
                                               "opponent_car"};

// Offsets of a car's columns from its first.
enum CarColumn : size_t { kSpeed, kRpm, kGear, kNitro, kNitroOn, kDistance };

// The cells of a line: separated by commas; a cell in double quotes may hold commas, and a
// doubled quote inside it stands for one.
void SplitCells(std::string_view line, int number, std::vector<std::string>& cells) {
  // A quoted cell has to close on its own line. A line that ends in a comma has an empty last
  // cell, so "a," gives two cells, and an empty line gives one empty cell.
  cells.clear();
  std::string cell;
  size_t i = 0;
  for (;;) {
    cell.clear();
    if (i < line.size() && line[i] == '"') {
      for (++i;; ++i) {
        if (i >= line.size()) throw TelemetryFileError(number, "a double quote is not closed");
        if (line[i] == '"') {
          if (i + 1 < line.size() && line[i + 1] == '"') {
            cell += '"';
            ++i;
            continue;
          }
          ++i;
          break;
        }
        cell += line[i];
      }
      if (i < line.size() && line[i] != ',') {
        throw TelemetryFileError(number, "text after a quoted cell");
      }
    } else {
      // A quote counts only as the first character of a cell; later ones are kept as text. For the
      // last cell find gives npos, which min turns into the end of the line.
      const size_t end = std::min(line.find(',', i), line.size());
      cell.assign(line.substr(i, end - i));
      i = end;
    }
    cells.push_back(cell);
    if (i >= line.size()) return;
    ++i;  // the comma
  }
}

// One data row, its cells in the reader's column order.
class Row {
 public:
  // Keeps references to the caller's cells and column positions, so a Row is good only until the
  // next line is split.
  Row(int line, const std::vector<std::string>& cells, const std::array<size_t, kColumns>& at)
      : line_(line), cells_(cells), at_(at) {}

  int line() const { return line_; }
  const std::string& Text(Column c) const { return cells_[at_[c]]; }

  float Number(size_t c) const {
    const std::string& text = cells_[at_[c]];
    float v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    // The number has to use up the whole cell, so "12x" is refused. The finite test is needed
    // because from_chars accepts "inf" and "nan".
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(v)) {
      Fault(c, "a number");
    }
    return v;
  }

  // Both bounds are inclusive, and a value too large for an int comes back as an error code. The
  // last argument ends the message: player_gear is "0", not a gear from 1.
  int Whole(size_t c, int least, int most, const char* what) const {
    const std::string& text = cells_[at_[c]];
    int v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || v < least || v > most) {
      Fault(c, what);
    }
    return v;
  }

  // "1/0/2/0/0": the stages bought of each kind in shop order.
  StageSet Stages() const {
    const std::string& text = Text(kPlayerStages);
    StageSet stages = kStock;
    size_t at = 0;
    for (int kind = 0; kind < kUpgradeKinds; ++kind) {
      // Every kind but the last ends at a slash, while the last must run to the end of the text.
      // An extra count therefore leaves text unread and is refused, and a missing one shows as
      // npos.
      const size_t end = kind + 1 < kUpgradeKinds ? text.find('/', at) : text.size();
      int bought = -1;
      const char* last = text.data() + (end == std::string::npos ? text.size() : end);
      const auto r = std::from_chars(text.data() + at, last, bought);
      if (end == std::string::npos || r.ec != std::errc() || r.ptr != last || bought < 0) {
        Fault(kPlayerStages, "five stage counts like 1/0/2/0/0");
      }
      // Stages are stored one below the count bought, so "1/0/2/0/0" becomes 0, -1, 1, -1, -1,
      // where -1 means nothing bought of that kind.
      stages[static_cast<size_t>(kind)] = bought - 1;
      at = end + 1;
    }
    return stages;
  }

  [[noreturn]] void Fault(size_t c, const char* what) const {
    throw TelemetryFileError(
        line_, std::string(kNames[c]) + " is \"" + cells_[at_[c]] + "\", not " + what);
  }

 private:
  int line_;
  const std::vector<std::string>& cells_;
  const std::array<size_t, kColumns>& at_;
};

// Gives for each Column its position in the file's header, so the file may order its columns
// differently. Names must match exactly. A repeated column is a fault only if the reader needs it,
// since it would be unclear which one to read.
std::array<size_t, kColumns> ReadHeader(const std::vector<std::string>& cells) {
  constexpr size_t kMissing = static_cast<size_t>(-1);
  std::array<size_t, kColumns> at;
  at.fill(kMissing);
  for (size_t i = 0; i < cells.size(); ++i) {
    for (size_t c = 0; c < kColumns; ++c) {
      if (cells[i] != kNames[c]) continue;
      if (at[c] != kMissing) {
        throw TelemetryFileError(1, "the column " + cells[i] + " appears twice");
      }
      at[c] = i;
    }
  }
  for (size_t c = 0; c < kColumns; ++c) {
    if (at[c] == kMissing) {
      throw TelemetryFileError(1, "no column " + std::string(kNames[c]) +
                                      " (the header of the game's telemetry file names it)");
    }
  }
  return at;
}

// The first column is kPlayerFirst or kOpponentFirst; adding a CarColumn offset gives the cell,
// and a fault then names the right car's column.
game::TelemetrySample SampleOf(const Row& row, size_t first) {
  game::TelemetrySample s;
  s.speed = row.Number(first + kSpeed);
  s.rpm = row.Number(first + kRpm);
  s.gear = row.Whole(first + kGear, 1, 1000, "a gear from 1");
  s.nitro = row.Number(first + kNitro);
  s.nitroOn = row.Whole(first + kNitroOn, 0, 1, "0 or 1") == 1;
  s.distance = row.Number(first + kDistance);
  return s;
}

// Race numbers may skip, as from 1 to 3, but not fall, so a row of an earlier race that turns up
// later is refused. The race is added with its times still empty, which tells AddRow that this is
// its first row.
void StartRace(const Row& row, int number, std::vector<RecordedRace>& races) {
  if (!races.empty() && number <= races.back().number) {
    throw TelemetryFileError(row.line(), "race " + std::to_string(number) + " follows race " +
                                             std::to_string(races.back().number) +
                                             " (the races count up)");
  }
  const int step = row.Whole(kStep, 1, 1 << 30, "a step from 1");
  if (step != 1) {
    throw TelemetryFileError(row.line(), "race " + std::to_string(number) + " starts at step " +
                                             std::to_string(step) + ", not 1");
  }
  RecordedRace race;
  race.number = number;
  race.line = row.line();
  race.mode = row.Whole(kMode, 1, 3, "a gearbox mode 1, 2 or 3");
  race.raceDistance = row.Number(kRaceDistance);
  if (!(race.raceDistance > 0)) row.Fault(kRaceDistance, "a distance above 0");
  race.playerCar = row.Text(kPlayerCar);
  race.opponentCar = row.Text(kOpponentCar);
  if (race.playerCar.empty()) row.Fault(kPlayerCar, "a car");
  race.stages = row.Stages();
  races.push_back(std::move(race));
}

// A column that names what was raced holds the same in every row of the race.
void CheckSameRace(const Row& row, const RecordedRace& race) {
  auto same = [&](bool equal, Column c) {
    if (!equal) {
      throw TelemetryFileError(row.line(), std::string(kNames[c]) + " changes within race " +
                                               std::to_string(race.number));
    }
  };
  same(row.Whole(kMode, 1, 3, "a gearbox mode 1, 2 or 3") == race.mode, kMode);
  // An exact comparison of floats is enough here, because the same text parses to the same value.
  same(row.Number(kRaceDistance) == race.raceDistance, kRaceDistance);
  same(row.Text(kPlayerCar) == race.playerCar, kPlayerCar);
  same(row.Text(kOpponentCar) == race.opponentCar, kOpponentCar);
  same(row.Stages() == race.stages, kPlayerStages);
  const int step = row.Whole(kStep, 1, 1 << 30, "a step from 1");
  // There is one time per row accepted so far, so after three rows the next step must be 4; a gap
  // or a repeat is refused.
  const int expected = static_cast<int>(race.times.size()) + 1;
  if (step != expected) {
    throw TelemetryFileError(row.line(), "step " + std::to_string(step) + " follows step " +
                                             std::to_string(expected - 1) + " of race " +
                                             std::to_string(race.number));
  }
}

void AddRow(const Row& row, std::vector<RecordedRace>& races) {
  const int number = row.Whole(kRace, 1, 1 << 30, "a race from 1");
  if (races.empty() || number != races.back().number) {
    StartRace(row, number, races);
  } else {
    CheckSameRace(row, races.back());
  }
  // Taken only after StartRace, whose push_back may move the races to new storage.
  RecordedRace& race = races.back();
  const float time = row.Number(kTime);
  // Times must rise strictly, and the first must be above 0 because it becomes the step length.
  if (!(time > (race.times.empty() ? 0.0f : race.times.back()))) {
    row.Fault(kTime, race.times.empty() ? "a time above 0" : "a time after the step before");
  }
  // The first row is step 1, so its time is the length of one step. This has to come before the
  // push_back, which ends the empty state tested here.
  if (race.times.empty()) race.step = time;
  race.times.push_back(time);
  race.samples[game::RaceTelemetry::kPlayer].push_back(SampleOf(row, kPlayerFirst));
  race.samples[game::RaceTelemetry::kOpponent].push_back(SampleOf(row, kOpponentFirst));
}

}  // namespace

std::vector<RecordedRace> ReadTelemetry(std::istream& in) {
  std::vector<RecordedRace> races;
  std::vector<std::string> cells;
  std::array<size_t, kColumns> at{};
  size_t width = 0;
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    // Blank lines are counted too, so that the number in a message matches the line in the file.
    ++number;
    // With Windows line ends the last cell would otherwise keep a carriage return, and the last
    // header name would not match.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (number == 1) {
      SplitCells(line, number, cells);
      at = ReadHeader(cells);
      width = cells.size();
      continue;
    }
    if (line.empty()) continue;
    SplitCells(line, number, cells);
    // Equal width also keeps every position in the header's table valid for this row's cells.
    if (cells.size() != width) {
      throw TelemetryFileError(number, std::to_string(cells.size()) +
                                           " cells where the header has " + std::to_string(width));
    }
    AddRow(Row(number, cells, at), races);
  }
  if (number == 0) throw TelemetryFileError(1, "no header line: the file is empty");
  // getline stops the loop alike at the end and on a read error, so without this test a half-read
  // file would pass as a shorter run. A file with only a header gives no races and no error.
  if (in.bad()) throw TelemetryFileError(0, "the file could not be read to its end");
  return races;
}

std::vector<RecordedRace> ReadTelemetryFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw TelemetryFileError(0, std::string("cannot be read: ") + std::strerror(errno));
  return ReadTelemetry(in);
}

}  // namespace app::balance
