#include "progress/GameDataFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <system_error>

#include "progress/RecordJsonReader.h"
#include "progress/RecordJsonWriter.h"

namespace game::GameDataFile {

std::string ToText(const GameAssets::ValuesToSave& valuesToSave) {
  GameAssets::ValuesToSave copy = valuesToSave;
  copy.installedUpgrades.OnBeforeSerialize();
  // A nickname that is not valid UTF-8 is written with replacement characters rather
  // than failing the save.
  return RecordJsonWriter::Write(copy).dump(-1, ' ', false,
                                            nlohmann::ordered_json::error_handler_t::replace);
}

bool FromText(std::string_view text, GameAssets::ValuesToSave& out, std::string& error,
              std::vector<std::string>& duplicateKeys) {
  nlohmann::ordered_json json = nlohmann::ordered_json::parse(text, nullptr, false);
  if (json.is_discarded()) {
    error = "not valid JSON";
    return false;
  }
  GameAssets::ValuesToSave fresh;
  if (!RecordJsonReader::Read(json, fresh, error)) return false;
  fresh.installedUpgrades.OnAfterDeserialize(&duplicateKeys);
  out = std::move(fresh);
  return true;
}

namespace {

// Temporary file, flush to disk, rename over the old one, then make the rename durable.
bool WriteAtomically(const std::filesystem::path& path, std::string_view text, std::string& error) {
  std::filesystem::path temp = path;
  temp += ".tmp-" + std::to_string(::getpid());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  const char* p = text.data();
  size_t left = text.size();
  bool ok = true;
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
      break;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  ok = ok && ::fsync(fd) == 0;
  if (!ok) error = std::strerror(errno);
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = std::strerror(errno);
  }
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    error = std::strerror(errno);
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  const int dir = ::open(path.parent_path().empty() ? "." : path.parent_path().c_str(),
                         O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

bool ReadWhole(const std::filesystem::path& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) return false;
  text = std::move(buffer).str();
  return true;
}

// "GameData.json.unreadable-20261223T133000Z", with "-2", "-3", ... when that name is taken.
std::filesystem::path AsideName(const std::filesystem::path& path) {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  ::gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
  std::filesystem::path base = path;
  base += std::string(".unreadable-") + stamp;
  std::filesystem::path candidate = base;
  std::error_code ec;
  for (int i = 2; std::filesystem::exists(candidate, ec); ++i) {
    candidate = base;
    candidate += "-" + std::to_string(i);
  }
  return candidate;
}

}  // namespace

bool Save(const std::filesystem::path& folder, const GameAssets::ValuesToSave& valuesToSave,
          platform::Log& log) {
  std::string error;
  if (!WriteAtomically(folder / kFileName, ToText(valuesToSave), error)) {
    log.Error("Saving the game data to " + (folder / kFileName).string() + " failed: " + error +
              "; the previous file is unchanged.");
    return false;
  }
  return true;
}

LoadResult Load(const std::filesystem::path& folder, GameAssets::ValuesToSave& valuesToSave,
                platform::Log& log) {
  const std::filesystem::path path = folder / kFileName;
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return LoadResult::NoFile;
  std::string text;
  std::string error;
  std::vector<std::string> duplicates;
  if (!ReadWhole(path, text)) {
    error = "the file could not be opened";
  } else if (FromText(text, valuesToSave, error, duplicates)) {
    for (const auto& key : duplicates) {
      log.Warning("The game data repeats the upgrade key \"" + key +
                  "\"; its first value is kept.");
    }
    return LoadResult::Loaded;
  }
  const std::filesystem::path aside = AsideName(path);
  std::filesystem::rename(path, aside, ec);
  if (ec) {
    log.Error("The game data in " + path.string() + " cannot be read (" + error +
              ") and could not be moved aside: " + ec.message());
  } else {
    log.Warning("The game data in " + path.string() + " cannot be read (" + error +
                "); it is kept as " + aside.filename().string() +
                " and the game starts as on a first run.");
  }
  return LoadResult::Unreadable;
}

}  // namespace game::GameDataFile
