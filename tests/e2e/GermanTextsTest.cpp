// A German player's screens hold no English: every text of the menu and of a race with its
// results and time slip, shown or waiting to be shown, is free of the English words of the
// language tables (where German says it otherwise) and of the "Nill" of a missing entry.
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/Session.h"
#include "app/automation/Script.h"
#include "app/automation/ScriptRunner.h"
#include "app/content/GameContent.h"
#include "app/scenes/DirectRaceEntry.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"
#include "support/RunGame.h"

namespace {

using Content = std::shared_ptr<const app::GameContent>;

// Runs three sessions one after another over one data folder: the first stores the language
// choice, the second opens the settings page, the third drives a race through to its time slip.
// The words to look for come from the content's own language tables, and the Text components of
// the active scene and of the kept objects are matched against them. The choice has to be stored
// before the menu and race sessions start, and each session ends before the next one opens the
// folder.
std::unique_ptr<app::Session> StartSession(const std::filesystem::path& data,
                                           const Content& content) {
  return std::make_unique<app::Session>(
      app::SessionSettings{data, 1}, content,
      std::make_unique<platform::HeadlessBackend>(platform::BackendSettings{}));
}

// A failing script is recorded as a fatal failure, but ASSERT_EQ only leaves this helper; the
// calling test goes on to its next step.
void Play(app::Session& session, const std::string& script) {
  std::ostringstream out, err;
  app::ScriptRunner runner(session, out, err);
  ASSERT_EQ(runner.Run(app::ParseScript(script)), 0) << err.str();
}

// English words of the tables that German writes otherwise, four letters or more.
std::vector<std::string> EnglishOnly(const app::GameContent& content) {
  // Both stay null if the content lacks the language; the word list is then empty, which the
  // test's minimum of 50 words catches.
  const app::LocaleTexts* en = nullptr;
  const app::LocaleTexts* de = nullptr;
  for (const auto& l : content.locales) {
    if (l.code == "en") en = &l;
    if (l.code == "de") de = &l;
  }
  std::vector<std::string> words;
  if (en == nullptr || de == nullptr) return words;
  for (const auto& [table, entries] : en->tables) {
    const auto german = de->tables.find(table);
    for (const auto& [key, english] : entries) {
      // The end check comes first, so a table German lacks is never dereferenced. Entries without
      // a translation are left out too, since there is nothing to compare.
      if (german == de->tables.end() || !german->second.contains(key)) continue;
      const std::string& translated = german->second.at(key);
      size_t letters = 0;
      for (unsigned char c : english) letters += std::isalpha(c) != 0;
      // An English text that also stands inside its translation is no evidence of a leak: "Start"
      // is dropped if German says "Starten".
      if (letters >= 4 && translated.find(english) == std::string::npos) words.push_back(english);
    }
  }
  return words;
}

// Accepts a hit only with no letter on either side, and moves on by one after a rejected one:
// "Gas" in "Gaspedal Gas" fails at 0 and matches at 9.
bool ContainsWord(const std::string& text, const std::string& word) {
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
    const bool before = at == 0 || !std::isalpha(static_cast<unsigned char>(text[at - 1]));
    const size_t end = at + word.size();
    const bool after = end >= text.size() || !std::isalpha(static_cast<unsigned char>(text[end]));
    if (before && after) return true;
  }
  return false;
}

// Every text of the active scene and of the kept objects, shown or not.
void ExpectNoEnglish(app::Session& session, const std::vector<std::string>& english,
                     const std::string& where) {
  size_t texts = 0;
  for (platform::Scene* scene :
       {&session.runtime().activeScene(), &session.runtime().survivors()}) {
    for (const auto& object : scene->objects()) {
      for (const auto& component : object->components()) {
        const auto* text = dynamic_cast<const platform::Text*>(component.get());
        if (text == nullptr) continue;
        ++texts;
        EXPECT_EQ(text->text.find("Nill"), std::string::npos) << where << ": " << object->name();
        for (const std::string& word : english) {
          EXPECT_FALSE(ContainsWord(text->text, word))
              << where << ": " << object->name() << " says \"" << text->text << "\"";
        }
      }
    }
  }
  // Keeps the check from passing on a scene where hardly any text was found.
  EXPECT_GT(texts, 20u) << where;
}

TEST(GermanTextsTest, NoScreenOfAGermanPlayerShowsEnglish) {
  apptest::TempDir data;
  const Content content =
      std::make_shared<const app::GameContent>(app::LoadGameContent(DRAGRACE_SOURCE_ASSETS));
  const std::vector<std::string> english = EnglishOnly(*content);
  ASSERT_GT(english.size(), 50u);
  {
    // Past the first run, the player picks German.
    auto first = StartSession(data.path(), content);
    Play(*first, "until scene == Menu 10\nframes 2\n");
    // Written once the menu is up, so that the first run's fresh settings do not replace it.
    first->services().settings().SetInt("LocaleKey", 1);
  }
  auto menu = StartSession(data.path(), content);
  Play(*menu,
       "until scene == Menu 10\n"
       "frames 3\n"
       "click ui.menuUI.mainMenu.settingsButton\n"
       "frames 2\n");
  ExpectNoEnglish(*menu, english, "menu");
  menu.reset();

  auto race = StartSession(data.path(), content);
  // Takes the session into a race without going through the menu pages.
  race->runtime().AddModule(std::make_unique<app::DirectRaceEntry>(content, 1, 0));
  Play(*race,
       "until player.startDriving == true 30\n"
       "wait 2\n"
       "click ui.inGameUI.gameUI.dashboards.0.nextGearButton\n"
       "until race.hasPlayerFinished == true 120\n"
       "until race.hasOpponentFinished == true 120\n"
       "until ui.inGameUI.gameOver.mainObject == true 10\n"
       "click slip.openButton\n"
       "frames 2\n");
  ExpectNoEnglish(*race, english, "race");
}

}  // namespace
