#include "app/content/GameContent.h"

#include "app/content/ContentChecks.h"
#include "platform/json/JsonRecordReader.h"
#include "platform/services/Localization.h"

namespace app {

namespace fs = std::filesystem;
using platform::JsonError;
using platform::JsonValue;

namespace {

// The templates themselves are checked field by field when they are built (scene assembly);
// a duplicate id is a fault of the list, found here.
void ReadVehicles(JsonValue root, std::string_view listName, const std::string& file,
                  std::vector<VehicleSource>& out) {
  const JsonValue list = root.Member(listName);
  std::vector<std::pair<std::string_view, std::string>> ids;  // carId, path of its entry
  for (size_t i = 0; i < list.size(); ++i) {
    std::string path = std::string(listName) + "[" + std::to_string(i) + "].car";
    const JsonValue car = list[i].Member("car");
    if (!car.IsObject())
      throw JsonError(file, path, "expected an object, got " + std::string(car.KindName()));
    const JsonValue id = car.Member("carId");
    if (id.IsText()) {
      for (const auto& [other, where] : ids)
        if (other == id.AsText())
          throw JsonError(file, path + ".carId",
                          "carId \"" + std::string(other) + "\" is already used by " + where);
      ids.emplace_back(id.AsText(), path);
    }
    out.push_back({car, std::move(path)});
  }
}

}  // namespace

void ReadGameDocument(GameContent& content, platform::JsonDocument document) {
  const std::string file(kGameFile);
  content.gameDocument = std::move(document);
  const JsonValue root = content.gameDocument.root();
  platform::JsonRecordReader reader(root, file);
  for (const char* list : {"cars", "opponentCars"}) {
    reader.Require(list, 1);
    reader.Require(std::string(list) + "[].car");
    reader.Ignore(std::string(list) + "[].car");  // read by the template builder
  }
  // The store page is an account setting of services.json, the one place every button and
  // the share text read it from.
  reader.Ignore("storePageUrl");
  reader.Read(content.data);
  content.warnings.insert(content.warnings.end(), reader.warnings().begin(),
                          reader.warnings().end());
  if (root.Has("storePageUrl"))
    content.warnings.push_back(file +
                               ": storePageUrl: the store page is set in services.json; ignored");
  ReadVehicles(root, "cars", file, content.carVehicles);
  ReadVehicles(root, "opponentCars", file, content.opponentVehicles);
  CheckGameData(content.data, file);
}

namespace {

// The languages are read as the localization package reads them, with the content's rules:
// at least one language, each with its name and tables. Their warnings reach the log when
// the package reads them at start.
void ReadLocalization(GameContent& content) {
  std::vector<std::string> warnings;
  std::vector<platform::LanguageTexts> languages =
      platform::Localization::ReadLanguages(content.folder, true, warnings);
  if (languages.empty())
    throw JsonError(std::string(kLocalesFile), "", "expected at least one language code");
  for (auto& language : languages) {
    content.locales.push_back(
        {language.locale.code, language.locale.name, std::move(language.tables)});
  }
}

}  // namespace

GameContent LoadGameContent(const fs::path& folder) {
  GameContent content;
  content.folder = folder;
  const std::string file(kGameFile);
  ReadGameDocument(content, platform::JsonDocument::Load(folder / file, file));
  ReadLocalization(content);
  // Without a layout of its own the content shows the shipped look, built in.
  std::error_code noFile;
  content.layout =
      std::filesystem::exists(folder / kInterfaceLayoutFile, noFile)
          ? InterfaceLayout::Load(folder / kInterfaceLayoutFile, content.layoutWarnings)
          : InterfaceLayout::BuiltIn(content.layoutWarnings);
  return content;
}

}  // namespace app
