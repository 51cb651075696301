// The language restored at start, and a sentence with a number that follows the language.
#include <gtest/gtest.h>

#include "audio_text/ChangeDynamicText.h"
#include "audio_text/LocaleSelector.h"
#include "audio_text/LocalizedText.h"
#include "platform/services/Services.h"
#include "support/TempFolder.h"

namespace game {
namespace {

using services_test::TempFolder;
using services_test::WriteText;

// The settings live in the data folder and the language files in the content folder. The
// constructor writes the files first, because the services are created over these folders later,
// in Start or in the test itself.
struct Language : ::testing::Test {
  TempFolder data;
  TempFolder content;
  platform::Runtime rt;
  platform::Services* services = nullptr;

  Language() {
    rt.log().SetEchoToStderr(false);
    // The order of this list gives the indices used below: 0 is English, 1 is German.
    WriteText(content / "localization/locales.json", R"(["en", "de"])");
    WriteText(content / "localization/en.json",
              R"({"tables": {"New Table": {"wins": "{0} wins in a row", "garage": "Garage"}}})");
    WriteText(
        content / "localization/de.json",
        R"({"tables": {"New Table": {"wins": "{0} Siege in Folge", "garage": "Werkstatt"}}})");
    rt.AddScene("menu", [](platform::Scene&) {});
  }
  // The services are added before the scene loads, so they are there when a selector is created in
  // it. The runtime takes over the module, and the fixture keeps only a pointer to it.
  void Start() {
    platform::JsonError fault;
    services = &rt.AddModule(platform::Services::Create(rt, {data.path(), content.path()}, fault));
    rt.LoadSceneNow(0);
  }
  LocaleSelector& AddSelector() {
    return rt.activeScene().CreateObject("Locale Selector").AddComponent<LocaleSelector>();
  }
  platform::Localization& loc() { return services->localization(); }
};

TEST_F(Language, SelectorWaitsForThePackageThenRestoresTheStoredLanguage) {
  struct Case {
    const char* what;
    int stored;  // -1: nothing stored
    int selected;
  };
  // With two languages the valid indices are 0 and 1. Both 7 and -3 fall outside and lead back to
  // 0.
  const Case cases[] = {{"nothing stored", -1, 0},
                        {"second language", 1, 1},
                        {"an index past the list", 7, 0},
                        {"a negative index", -3, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      // The inner block ends this store's life before the services open the same folder. DeleteAll
      // is needed because the cases share the data folder, and the previous one left its choice
      // there.
      platform::SettingsStore store = platform::SettingsStore::InFolder(data.path(), nullptr);
      store.DeleteAll();
      if (c.stored != -1) store.SetInt("LocaleKey", c.stored);
    }
    // A new runtime for each case makes the start-up and the restoring of the language run again
    // from the stored value.
    platform::Runtime fresh;
    fresh.log().SetEchoToStderr(false);
    platform::JsonError fault;
    auto& s =
        fresh.AddModule(platform::Services::Create(fresh, {data.path(), content.path()}, fault));
    fresh.AddScene("menu", [](platform::Scene&) {});
    fresh.LoadSceneNow(0);
    auto& selector = fresh.activeScene().CreateObject("sel").AddComponent<LocaleSelector>();
    EXPECT_TRUE(selector.active);  // waiting for the package
    fresh.RunFrame(0.02f);
    fresh.RunFrame(0.02f);
    EXPECT_FALSE(selector.active);
    EXPECT_EQ(s.localization().selectedLocaleIndex(), c.selected);
    EXPECT_TRUE(s.settings().HasKey("LocaleKey"));
    // The language in use is written back, so a stored 7 is replaced by 0. The fallback of -9
    // equals none of the expected indices and cannot pass for a stored one.
    EXPECT_EQ(s.settings().GetInt("LocaleKey", -9), c.selected);
  }
}

TEST_F(Language, OnlyOneChangeRunsAtATimeAndASwitchedOffSelectorCanStartAgain) {
  Start();
  auto& selector = AddSelector();
  selector.ChangeLocale(1);  // ignored: the start-up change is still waiting
  rt.RunFrame(0.02f);
  rt.RunFrame(0.02f);
  EXPECT_EQ(loc().selectedLocaleIndex(), 0);

  selector.ChangeLocale(1);
  // One frame is enough now, as the package has already finished initialising.
  rt.RunFrame(0.02f);
  EXPECT_EQ(loc().selectedLocaleIndex(), 1);
  EXPECT_EQ(services->settings().GetInt("LocaleKey"), 1);

  // Switched off while it waits, then on again: the change is not blocked.
  platform::Runtime other;
  other.log().SetEchoToStderr(false);
  platform::JsonError fault;
  other.AddModule(platform::Services::Create(other, {data.path(), content.path()}, fault));
  other.AddScene("menu", [](platform::Scene&) {});
  other.LoadSceneNow(0);
  auto& again = other.activeScene().CreateObject("sel").AddComponent<LocaleSelector>();
  // Switching the object off clears the flag along with the waiting change. If the flag stayed
  // set, the selector would take a change to be running and refuse to start another.
  again.object().SetActive(false);
  EXPECT_FALSE(again.active);
  again.object().SetActive(true);
  EXPECT_TRUE(again.active);
  other.RunFrame(0.02f);
  other.RunFrame(0.02f);
  EXPECT_FALSE(again.active);
}

TEST_F(Language, DynamicTextShowsOneUntilGivenAValueAndFollowsTheLanguage) {
  Start();
  AddSelector();
  auto& node = rt.activeScene().CreateObject("wins");
  // The object stays off while the fields are filled in, so the component first becomes active
  // with its string and text already in place.
  node.SetActive(false);
  auto& text = node.AddComponent<platform::Text>();
  auto& dynamic = node.AddComponent<ChangeDynamicText>();
  dynamic.localizedString = platform::LocalizedString("New Table", "wins");
  // These arguments must not reach the screen: the component puts its own value in for {0}, which
  // is 1 until addValue is called.
  dynamic.localizedString.arguments = {"99", "extra"};
  dynamic.textComp = text;
  node.SetActive(true);
  rt.RunFrame(0.02f);
  rt.RunFrame(0.02f);
  EXPECT_EQ(text.text, "1 wins in a row");

  dynamic.addValue(5);
  // The value replaces the old one and is not added to it: 1 followed by addValue(5) shows 5. The
  // text changes at once, without a frame.
  EXPECT_EQ(text.text, "5 wins in a row");
  loc().SelectLocale(1);
  EXPECT_EQ(text.text, "5 Siege in Folge");

  // Switched off it stops listening.
  node.SetActive(false);
  loc().SelectLocale(0);
  EXPECT_EQ(text.text, "5 Siege in Folge");
  node.SetActive(true);
  // Switching on again starts over from 1, so the 5 is not kept, and the text is in the language
  // chosen while it was off.
  EXPECT_EQ(text.text, "1 wins in a row");
}

TEST_F(Language, AFixedCaptionFollowsTheLanguageAndKeepsItsWordsForAMissingKey) {
  Start();
  auto& text = rt.activeScene().CreateObject("caption").AddComponent<platform::Text>();
  LocalizedText::Attach(text, "garage");
  EXPECT_EQ(text.text, "Garage");  // at once, before the package has finished initialising
  rt.RunFrame(0.02f);
  rt.RunFrame(0.02f);
  loc().SelectLocale(1);
  EXPECT_EQ(text.text, "Werkstatt");
  auto& other = rt.activeScene().CreateObject("other").AddComponent<platform::Text>();
  // These words are set before Attach, because they are what must remain when the key has no
  // entry.
  other.text = "Back";
  LocalizedText::Attach(other, "no such key");
  loc().SelectLocale(0);
  EXPECT_EQ(other.text, "Back");
  // The same language change reaches both captions, so the one with the missing key does not hold
  // up the other.
  EXPECT_EQ(text.text, "Garage");
}

}  // namespace
}  // namespace game
