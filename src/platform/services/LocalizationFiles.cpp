// The language files of a content folder, read into the localization package (its lookups:
// Localization.cpp).
#include <set>

#include "platform/core/Log.h"
#include "platform/json/JsonDocument.h"
#include "platform/json/JsonRecordReader.h"
#include "platform/services/Localization.h"

namespace platform {

namespace {

// Codes become file names, so they are kept to plain letters, digits, '-' and '_'.
bool IsPlainCode(std::string_view code) {
  // The length limit is 1 to 32 characters. Dots and slashes fail the test below, so "../de" is
  // refused while "pt-BR" passes.
  if (code.empty() || code.size() > 32) return false;
  for (char c : code) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

// The members of a language file other than its tables.
struct LanguageHead {
  std::string name;
  // Only the name is described here; the tables have free member names and are walked by hand in
  // ReadLanguageDocument.
  void Describe(Fields f) { f("name", name); }
};

}  // namespace

// {"name": "English", "tables": {"New Table": {"key": "text", ...}, ...}}
LanguageTexts Localization::ReadLanguageDocument(const JsonDocument& doc, const std::string& code,
                                                 bool namesRequired,
                                                 std::vector<std::string>& warnings) {
  const std::string& file = doc.file();
  JsonRecordReader reader(doc.root(), file);
  if (namesRequired) {
    reader.Require("name");
    reader.Require("tables");
  }
  // The tables are read below, so the record reader is told to pass over this member.
  reader.Ignore("tables");
  LanguageHead head;
  // Set before reading, so a file without a name keeps its code as the name when names aren't
  // required.
  head.name = code;
  reader.Read(head);
  warnings.insert(warnings.end(), reader.warnings().begin(), reader.warnings().end());

  LanguageTexts language{{code, head.name}, {}};
  const JsonValue tables = doc.root().Member("tables");
  // A missing "tables" member passes this check; only a present value of another kind is a fault.
  if (tables.present() && !tables.IsObject())
    throw JsonError(file, "tables", "expected an object, got " + std::string(tables.KindName()));
  tables.ForEachMember([&](std::string_view tableName, JsonValue entries) {
    // Faults name the exact place, for example "tables.New Table.key" for an entry that isn't
    // text.
    const std::string tablePath = "tables." + std::string(tableName);
    if (!entries.IsObject())
      throw JsonError(file, tablePath,
                      "expected an object of texts, got " + std::string(entries.KindName()));
    StringTable table;
    entries.ForEachMember([&](std::string_view key, JsonValue text) {
      if (!text.IsText())
        throw JsonError(file, tablePath + "." + std::string(key),
                        "expected text, got " + std::string(text.KindName()));
      // emplace keeps an entry that is already there, so a repeated key would not replace the
      // first text.
      table.emplace(key, text.AsText());
    });
    language.tables.emplace(tableName, std::move(table));
  });
  return language;
}

std::vector<std::string> Localization::ReadLocaleList(const JsonDocument& list) {
  const std::string& listFile = list.file();
  if (!list.root().IsList())
    throw JsonError(
        listFile, "",
        "expected a list of language codes, got " + std::string(list.root().KindName()));
  std::vector<std::string> codes;
  // Used only to find repeats; codes keeps the order of the file, which a sorted set would lose,
  // and that order is the language index.
  std::set<std::string, std::less<>> seen;
  for (size_t i = 0; i < list.root().size(); ++i) {
    // Built in pieces: GCC 12 at -O3 reports a false -Wrestrict overlap in "[" + string.
    std::string path = "[";
    // The third entry gives "[2]", the position a fault reports.
    path += std::to_string(i);
    path += ']';
    const JsonValue entry = list.root()[i];
    if (!entry.IsText())
      throw JsonError(listFile, path,
                      "expected a language code, got " + std::string(entry.KindName()));
    std::string code(entry.AsText());
    // The code becomes a file name: it must not reach outside the folder.
    if (!IsPlainCode(code))
      throw JsonError(listFile, path,
                      "\"" + code + "\" is not a language code (letters, digits, - and _)");
    // A repeat is a fault because GetTable finds a language by its code and stops at the first
    // match, so a second one could never be reached. The set takes its own copy, which leaves code
    // intact for the move below.
    if (!seen.insert(code).second)
      throw JsonError(listFile, path, "\"" + code + "\" is listed twice");
    codes.push_back(std::move(code));
  }
  return codes;
}

std::vector<LanguageTexts> Localization::ReadLanguages(const std::filesystem::path& contentFolder,
                                                       bool namesRequired,
                                                       std::vector<std::string>& warnings) {
  // Relative to the content folder: the same string is joined to the folder for opening and passed
  // on as the name that faults show.
  const std::string listFile = std::string(kFolder) + "/" + std::string(kLocalesFile);
  std::vector<LanguageTexts> languages;
  // The list document is a temporary, but the codes returned are strings of their own, so the loop
  // doesn't depend on it. The first fault in any file throws and ends the whole reading.
  for (const std::string& code :
       ReadLocaleList(JsonDocument::Load(contentFolder / listFile, listFile))) {
    const std::string file = std::string(kFolder) + "/" + code + ".json";
    languages.push_back(ReadLanguageDocument(JsonDocument::Load(contentFolder / file, file), code,
                                             namesRequired, warnings));
  }
  return languages;
}

std::optional<JsonError> Localization::LoadFromContent(const std::filesystem::path& contentFolder,
                                                       Log* log) {
  const std::filesystem::path listFile = contentFolder / kFolder / kLocalesFile;
  // With an error code exists doesn't throw; a failed check counts as a missing list.
  std::error_code ec;
  if (!std::filesystem::exists(listFile, ec)) {
    if (log != nullptr) log->Warning("No language list " + listFile.string() + "; no texts.");
    return std::nullopt;
  }
  std::vector<std::string> warnings;
  // Filled apart from the package: if the third file is malformed, the two already read are
  // discarded and no language has been added.
  std::vector<LanguageTexts> loaded;
  try {
    loaded = ReadLanguages(contentFolder, false, warnings);
  } catch (const JsonError& e) {
    // Warnings gathered before the fault are not logged.
    return e;
  }
  if (log != nullptr)
    for (const std::string& w : warnings) log->Warning(w);
  // Adds in list order, so in an empty package the first code becomes the selected language.
  // Languages are appended, not replaced, so a second load would add them again.
  for (auto& language : loaded) AddLocale(std::move(language.locale), std::move(language.tables));
  return std::nullopt;
}

}  // namespace platform
