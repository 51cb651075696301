/*
 * Covers loading language tables from JSON, choosing a language, filling in arguments and
 * delivering texts to subscribers. A package is loaded first, then StartInitialisation notes a
 * frame number and a later AdvanceFrame completes the start. Lookups already work after loading,
 * whereas a LocalizedString holds its first delivery back until completion. Damaged content must
 * give a fault that names the file and the place in it.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/services/Localization.h"
#include "platform/services/LocalizedString.h"
#include "support/TempFolder.h"

namespace {

using platform::Locale;
using platform::Localization;
using platform::LocalizedString;
using services_test::TempFolder;
using services_test::WriteText;

struct LocalizationContent : ::testing::Test {
  TempFolder content;
  platform::Log log;
  Localization package;

  LocalizationContent() {
    log.SetEchoToStderr(false);
    // The order of this list gives the indexes used below: en is 0 and de is 1.
    WriteText(content / "localization/locales.json", R"(["en", "de"])");
    // "empty" is present with no text, so that it can be told apart from a key that does not
    // exist.
    WriteText(content / "localization/en.json", R"({"name": "English", "tables": {"New Table":
      {"select": "Select", "empty": "", "score": "Score {0} of {1}"}}})");
    WriteText(content / "localization/de.json", R"({"name": "Deutsch", "tables": {"New Table":
      {"select": "Wählen", "score": "{0} von {1} Punkten"}}})");
  }
  // Brings the package to the ready state: started in frame 0, completed by frame 1. A failed
  // ASSERT leaves only this helper, not the test that called it.
  void LoadAndInitialise() {
    ASSERT_EQ(package.LoadFromContent(content.path(), &log), std::nullopt);
    package.StartInitialisation(0);
    package.AdvanceFrame(1);
  }
};

TEST_F(LocalizationContent,
       InitialisationCompletesOneFrameLaterWhileLookupsUseTheSelectedLanguage) {
  ASSERT_EQ(package.LoadFromContent(content.path(), &log), std::nullopt);
  int completions = 0;
  package.initialisationCompleted().AddListener([&] { ++completions; });
  ASSERT_EQ(package.availableLocales().size(), 2u);
  EXPECT_EQ(package.selectedLocaleIndex(), 0);

  // Loading alone selects the first language, so this lookup succeeds before initialisation has
  // started.
  EXPECT_EQ(package.GetString("New Table", "select"), "Select");
  package.StartInitialisation(5);
  package.AdvanceFrame(5);
  // Advancing to the frame in which the start was requested is not enough; a later frame number is
  // needed.
  EXPECT_FALSE(package.IsInitialised());
  EXPECT_EQ(completions, 0);

  package.AdvanceFrame(6);
  EXPECT_TRUE(package.IsInitialised());
  EXPECT_EQ(package.GetString("New Table", "select"), "Select");
  package.AdvanceFrame(7);
  // Frame 7 must not announce completion a second time.
  EXPECT_EQ(completions, 1);
}

TEST_F(LocalizationContent, FailedLookupIsDistinctFromAnEmptyText) {
  LoadAndInitialise();
  EXPECT_EQ(package.GetString("New Table", "empty"), "");
  // nullopt means that the table or key was not found, while an existing blank text comes back as
  // an empty string.
  EXPECT_EQ(package.GetString("New Table", "missing"), std::nullopt);
  EXPECT_EQ(package.GetString("Other Table", "select"), std::nullopt);
  ASSERT_NE(package.GetTable("New Table", "de"), nullptr);
  // A table can be read by language code without selecting that language; an unknown code gives a
  // null pointer.
  EXPECT_EQ(package.GetTable("New Table", "de")->at("select"), "Wählen");
  EXPECT_EQ(package.GetTable("New Table", "fr"), nullptr);
}

TEST(LocalizationFormat, ArgumentsReplaceTheirPlaceholders) {
  const std::vector<std::string> args{"7", "x"};
  struct Case {
    const char* pattern;
    const char* expected;
  };
  // With the arguments "7" and "x", {0} and {1} are replaced as often as they occur. An index
  // without an argument stays as written, and doubled braces turn into single ones. Braces that
  // are unclosed or hold no number are left alone, as is a number too large for a 64-bit integer.
  const Case cases[] = {
      {"Level {0}", "Level 7"},
      {"{1}{0}{1}", "x7x"},
      {"{2} stays", "{2} stays"},
      {"{{0}} is literal", "{0} is literal"},
      {"open { and {a} and {0", "open { and {a} and {0"},
      {"{99999999999999999999}", "{99999999999999999999}"},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Localization::FormatArguments(c.pattern, args), c.expected) << c.pattern;
  }
}

TEST_F(LocalizationContent, SelectingAnotherLocaleNotifiesOnceAndSwitchesTheTexts) {
  LoadAndInitialise();
  std::vector<std::string> heard;
  package.selectedLocaleChanged().Add([&](const Locale& l) { heard.push_back(l.code); });

  EXPECT_TRUE(package.SelectLocale(1));
  EXPECT_TRUE(package.SelectLocale(1));  // already selected: no notice
  // With two languages, 2 is one past the end. The refused calls must neither send a notice nor
  // move the selection away from German.
  EXPECT_FALSE(package.SelectLocale(2));
  EXPECT_FALSE(package.SelectLocale(-1));
  EXPECT_FALSE(package.SelectLocale("fr"));
  EXPECT_EQ(heard, std::vector<std::string>{"de"});
  EXPECT_EQ(package.selectedLocale()->name, "Deutsch");
  const std::vector<std::string> args{"3", "10"};
  // The German pattern "{0} von {1} Punkten" takes 3 and 10 in that order.
  EXPECT_EQ(package.GetString("New Table", "score", args), "3 von 10 Punkten");

  EXPECT_TRUE(package.SelectLocale("en"));
  EXPECT_EQ(heard, (std::vector<std::string>{"de", "en"}));
  EXPECT_EQ(package.GetString("New Table", "score", args), "Score 3 of 10");
}

TEST_F(LocalizationContent, LocalizedStringDeliversWhenReadyOnRefreshAndOnLanguageChange) {
  ASSERT_EQ(package.LoadFromContent(content.path(), &log), std::nullopt);
  LocalizedString text("New Table", "score");
  text.arguments = {"1", "5"};
  std::vector<std::string> shown;
  // Subscribing before the package is ready delivers nothing yet; the first text arrives when
  // initialisation completes.
  const auto id = text.Subscribe(package, [&](const std::string& s) { shown.push_back(s); });
  EXPECT_TRUE(shown.empty()) << "delivered before the package was ready";

  package.StartInitialisation(0);
  package.AdvanceFrame(1);
  // Changing an argument does not deliver by itself, otherwise "Score 4 of 5" would appear twice
  // in the list below.
  text.SetArgument(0, 4);
  text.RefreshString();
  package.SelectLocale("de");
  // One text each from completion, from RefreshString and from the language change, which also
  // uses the changed argument.
  EXPECT_EQ(shown, (std::vector<std::string>{"Score 1 of 5", "Score 4 of 5", "4 von 5 Punkten"}));

  text.Unsubscribe(id);
  package.SelectLocale("en");
  text.RefreshString();
  EXPECT_EQ(shown.size(), 3u);
  // Once its only subscriber has left, the string no longer listens to the package either.
  EXPECT_EQ(package.textsChanged().Count(), 0u);
}

TEST_F(LocalizationContent, LocalizedStringOutlivingThePackageIsHarmless) {
  auto owned = std::make_unique<Localization>();
  ASSERT_EQ(owned->LoadFromContent(content.path(), &log), std::nullopt);
  owned->StartInitialisation(0);
  owned->AdvanceFrame(1);
  LocalizedString text("New Table", "select");
  int deliveries = 0;
  // The package is already initialised, so the text is delivered during this call; that is the one
  // delivery counted at the end.
  text.Subscribe(*owned, [&](const std::string&) { ++deliveries; });
  owned.reset();
  text.RefreshString();  // the package is gone: nothing to deliver, nothing touched
  EXPECT_EQ(deliveries, 1);
}

TEST_F(LocalizationContent, MalformedContentNamesFileAndPath) {
  struct Case {
    const char* file;
    const char* text;
    const char* faultFile;
    const char* path;
  };
  // Each row replaces one file of a valid set. An empty path means the file as a whole, [1] the
  // second list element, and a dotted path the nested keys. In the fourth row the list itself is
  // well formed, but fr.json does not exist, so the fault names that file.
  const Case cases[] = {
      {"locales.json", R"({"en": 1})", "locales.json", ""},
      {"locales.json", R"(["en", "../../etc/x"])", "locales.json", "[1]"},
      {"locales.json", R"(["en", "en"])", "locales.json", "[1]"},
      {"locales.json", R"(["en", "fr"])", "fr.json", ""},
      {"de.json", R"({"tables": {"New Table": {"select": 3}}})", "de.json",
       "tables.New Table.select"},
      {"de.json", R"({"name": ["x"]})", "de.json", "name"},
      {"de.json", "not json", "de.json", ""},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    WriteText(folder / "localization/locales.json", R"(["en", "de"])");
    WriteText(folder / "localization/en.json", R"({"tables": {}})");
    WriteText(folder / "localization/de.json", R"({"tables": {}})");
    // Written last so that it overwrites the valid version of the same file.
    WriteText(folder / "localization" / c.file, c.text);
    Localization fresh;
    const auto fault = fresh.LoadFromContent(folder.path(), &log);
    ASSERT_TRUE(fault.has_value()) << c.file << ": " << c.text;
    EXPECT_TRUE(fault->file.ends_with(c.faultFile)) << fault->message();
    EXPECT_EQ(fault->path, c.path) << fault->message();
    // A failed load leaves no languages behind, not even those whose files were fine.
    EXPECT_TRUE(fresh.availableLocales().empty());
  }
}

TEST(Localization, WithoutALanguageListThereAreNoLanguagesAndLookupsFail) {
  TempFolder empty;
  platform::Log log;
  log.SetEchoToStderr(false);
  Localization package;
  // A missing list is not a fault: it is only logged, and initialisation still completes with no
  // language selected.
  EXPECT_EQ(package.LoadFromContent(empty.path(), &log), std::nullopt);
  package.StartInitialisation(0);
  package.AdvanceFrame(1);
  EXPECT_TRUE(package.IsInitialised());
  EXPECT_EQ(package.selectedLocale(), nullptr);
  EXPECT_EQ(package.GetString("New Table", "select"), std::nullopt);
  EXPECT_TRUE(log.Contains("No language list"));
}

}  // namespace
