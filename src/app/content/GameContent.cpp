#include "app/content/GameContent.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "app/content/JsonFieldReader.h"
#include "platform/backend/Backend.h"

namespace app {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

json ReadJsonFile(const fs::path& folder, std::string_view name) {
  std::string file(name);
  std::ifstream in(folder / fs::path(file), std::ios::binary);
  if (!in) throw ContentError(file, "", "cannot be read (missing from " + folder.string() + ")");
  std::ostringstream text;
  text << in.rdbuf();
  try {
    return json::parse(text.str());
  } catch (const json::parse_error& e) {
    // The library's message names line and column.
    std::string what = e.what();
    if (auto p = what.find("parse error"); p != std::string::npos) what = what.substr(p);
    throw ContentError(file, "", "is not valid JSON: " + what);
  }
}

void AddWarnings(GameContent& content, const JsonFieldReader& reader) {
  content.warnings.insert(content.warnings.end(), reader.warnings().begin(),
                          reader.warnings().end());
}

// The templates themselves are checked field by field when they are built (scene assembly);
// a duplicate id is a fault of the list, found here.
void ReadVehicles(const json& root, std::string_view listName, std::string_view file,
                  std::vector<VehicleSource>& out) {
  const json& list = root.at(std::string(listName));
  std::vector<std::pair<std::string, std::string>> ids;  // carId, path of its entry
  for (size_t i = 0; i < list.size(); ++i) {
    std::string path = std::string(listName) + "[" + std::to_string(i) + "].car";
    const json& car = list[i].at("car");
    if (!car.is_object()) throw ContentError(std::string(file), path, "expected an object");
    auto id = car.find("carId");
    if (id != car.end() && id->is_string()) {
      const std::string& carId = id->get_ref<const std::string&>();
      for (const auto& [other, where] : ids)
        if (other == carId)
          throw ContentError(std::string(file), path + ".carId",
                             "carId \"" + carId + "\" is already used by " + where);
      ids.emplace_back(carId, path);
    }
    out.push_back({car, path});
  }
}

void CheckLevels(const GameData& data, std::string_view file) {
  for (size_t i = 0; i < data.levels.size(); ++i) {
    const platform::Vec2 l = data.levels[i].limits;
    if (l.x > l.y) {
      std::ostringstream what;
      what << "the lower bound " << l.x << " is above the upper bound " << l.y;
      throw ContentError(std::string(file), "levels[" + std::to_string(i) + "].limits", what.str());
    }
  }
}

void ReadGameFile(GameContent& content) {
  const std::string file(kGameFile);
  json root = ReadJsonFile(content.folder, kGameFile);
  JsonFieldReader reader(root, file);
  for (const char* list : {"cars", "opponentCars"}) {
    reader.Require(list, 1);
    reader.Require(std::string(list) + "[].car");
    reader.Ignore(std::string(list) + "[].car");  // read by the template builder
  }
  reader.Read(content.data);
  AddWarnings(content, reader);
  ReadVehicles(root, "cars", file, content.carVehicles);
  ReadVehicles(root, "opponentCars", file, content.opponentVehicles);
  CheckLevels(content.data, file);
  const std::string& store = content.data.storePageUrl;
  if (!store.empty() && !platform::IsOpenableAddress(store))
    content.warnings.push_back(file + ": storePageUrl: \"" + store +
                               "\" is not an http or https address; it will not be opened");
}

// {"name": "English", "tables": {"New Table": {"select": "Select", ...}}}
LocaleTexts ReadLocale(const fs::path& folder, const std::string& code) {
  const std::string file = "localization/" + code + ".json";
  json root = ReadJsonFile(folder, file);
  if (!root.is_object()) throw ContentError(file, "", "expected an object");
  LocaleTexts locale;
  locale.code = code;
  auto name = root.find("name");
  if (name == root.end()) throw ContentError(file, "name", "required field is missing");
  if (!name->is_string()) throw ContentError(file, "name", "expected text");
  locale.name = name->get<std::string>();
  auto tables = root.find("tables");
  if (tables == root.end()) throw ContentError(file, "tables", "required field is missing");
  if (!tables->is_object()) throw ContentError(file, "tables", "expected an object");
  for (auto t = tables->begin(); t != tables->end(); ++t) {
    const std::string tablePath = "tables." + t.key();
    if (!t->is_object()) throw ContentError(file, tablePath, "expected an object of texts");
    auto& table = locale.tables[t.key()];
    for (auto e = t->begin(); e != t->end(); ++e) {
      if (!e->is_string()) throw ContentError(file, tablePath + "." + e.key(), "expected text");
      table[e.key()] = e->get<std::string>();
    }
  }
  return locale;
}

void ReadLocalization(GameContent& content) {
  const std::string file(kLocalesFile);
  json codes = ReadJsonFile(content.folder, kLocalesFile);
  if (!codes.is_array() || codes.empty())
    throw ContentError(file, "", "expected a list of at least one language code");
  for (size_t i = 0; i < codes.size(); ++i) {
    const std::string path = "[" + std::to_string(i) + "]";
    if (!codes[i].is_string()) throw ContentError(file, path, "expected a language code");
    std::string code = codes[i].get<std::string>();
    // The code becomes a file name: it must not reach outside the folder.
    if (!IsValidLocaleCode(code))
      throw ContentError(file, path,
                         "\"" + code + "\" is not a language code (letters, digits, - and _)");
    for (const auto& l : content.locales)
      if (l.code == code) throw ContentError(file, path, "\"" + code + "\" is listed twice");
    content.locales.push_back(ReadLocale(content.folder, code));
  }
}

}  // namespace

bool IsValidLocaleCode(std::string_view code) {
  return !code.empty() && code.size() <= 32 && std::all_of(code.begin(), code.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
  });
}

GameContent LoadGameContent(const fs::path& folder) {
  GameContent content;
  content.folder = folder;
  ReadGameFile(content);
  ReadLocalization(content);
  return content;
}

}  // namespace app
