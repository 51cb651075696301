// The stored language is the menu's language from its very first text on.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/RunGame.h"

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

}  // namespace
