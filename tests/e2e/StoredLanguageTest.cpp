// The stored language is the menu's language from its very first text on.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/services/SettingsStore.h"
#include "support/RunGame.h"

namespace {

using apptest::RunGame;
using apptest::RunResult;
using apptest::TempDir;

TEST(StoredLanguageTest, TheFirstMenuTextsSpeakTheStoredLanguage) {
  struct Case {
    int index;
    const char* level;
  };
  for (const Case& c : {Case{1, "Stufe 1"}, Case{5, "Уровень 1"}, Case{0, "Level 1"}}) {
    SCOPED_TRACE(c.index);
    TempDir data;
    std::ofstream(data.path() / "settings.json") << "{\"LocaleKey\": {\"int\": " << c.index << "}}";
    const RunResult r = RunGame({"--headless", "--data-dir", data.path().string(), "--script", "-"},
                                std::string("until scene == Menu 10\n"
                                            "expect ui.menuUI.mainMenu.currentLevel == \"") +
                                    c.level + "\"\n");
    EXPECT_EQ(r.status, 0) << r.err;
  }
}

TEST(StoredLanguageTest, AGermanRaceWritesItsResultLinesInGerman) {
  TempDir data;
  // Past the first run (which starts the settings afresh), the player picks German.
  ASSERT_EQ(RunGame({"--headless", "--data-dir", data.path().string(), "--script", "-"},
                    "until scene == Menu 10\nframes 2\n")
                .status,
            0);
  platform::SettingsStore(data.path() / platform::SettingsStore::kFileName, nullptr)
      .SetInt("LocaleKey", 1);
  const RunResult r =
      RunGame({"--headless", "--data-dir", data.path().string(), "--race", "1", "--script", "-"},
              "until race.hasPlayerFinished == true 120\n"
              "until race.hasOpponentFinished == true 120\n"
              // The design's form stays: "1st " / "2nd " before the word for place, a name, the
              // bar, the word for time and " - " before the time.
              "expect ui.inGameUI.gameOver.firstPlayerStats contains \"|       Zeit - \"\n"
              "expect ui.inGameUI.gameOver.secondPlayerStats contains \"|       Zeit - \"\n"
              "print ui.inGameUI.gameOver.firstPlayerStats\n"
              "print ui.inGameUI.gameOver.secondPlayerStats\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("Du         |"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("Time"), std::string::npos) << r.out;
}

}  // namespace
