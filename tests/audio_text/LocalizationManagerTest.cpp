// Text lookup by key in "New Table" of the selected language, and the notices that use it.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "audio_text/LocalizationManager.h"
#include "platform/services/Services.h"
#include "support/CarFixture.h"

namespace game::testing {
namespace {

// The localization package of a race scene with an English and a German table.
class Localized : public CarFixture {
 protected:
  std::filesystem::path folder;
  platform::Services* services = nullptr;
  LocalizationManager* texts = nullptr;

  // The base set-up runs first, since the rest needs its runtime and active scene.
  void SetUp() override {
    CarFixture::SetUp();
    // mkdtemp replaces the six X characters in the buffer it is given, so it needs a writable
    // string, and afterwards pattern holds the real folder name.
    std::string pattern = (std::filesystem::temp_directory_path() / "dragrace-texts-XXXXXX");
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    platform::JsonError fault;
    auto made = platform::Services::Create(rt, {folder / "data", folder / "content"}, fault);
    ASSERT_NE(made, nullptr) << fault.fault;
    services = &rt.AddModule(std::move(made));
    // The new folder contains no language files, so the languages are added in code. English comes
    // first and is the one selected at the start.
    platform::Localization& package = services->localization();
    package.AddLocale({"en", "English"}, {{"New Table",
                                           {{"perfect_shift", "Perfect shift"},
                                            {"perfect_start", "Perfect start"},
                                            {"good_start", "Good start"},
                                            {"empty", ""}}},
                                          {"Other Table", {{"only_here", "elsewhere"}}}});
    package.AddLocale({"de", "Deutsch"}, {{"New Table", {{"perfect_shift", "Perfekt"}}}});
    texts = &rt.activeScene().CreateObject("texts").AddComponent<LocalizationManager>();
  }
  void TearDown() override {
    // With an error code the removal does not throw, so a failed clean-up cannot fail the test.
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
};

TEST_F(Localized, LooksUpTheSelectedLanguageAndFailsAsNill) {
  EXPECT_EQ(LocalizationManager::Instance(), texts);
  // Still initialising: the lookup already answers in the selected language.
  EXPECT_NE(texts->GetLocalizedString("perfect_shift"), "Nill");
  Frame();
  struct Case {
    const char* key;
    const char* text;
  };
  // The key only_here exists, but in another table, so the lookup fails just as it does for a
  // missing key.
  for (Case c : {Case{"perfect_shift", "Perfect shift"}, Case{"missing", "Nill"},
                 Case{"only_here", "Nill"}, Case{"empty", ""}}) {
    EXPECT_EQ(texts->GetLocalizedString(c.key), c.text) << c.key;
  }
  ASSERT_TRUE(services->localization().SelectLocale("de"));
  EXPECT_EQ(LocalizationManager::Localized("perfect_shift"), "Perfekt");
  // English has a text for this key, but the lookup does not fall back to it.
  EXPECT_EQ(LocalizationManager::Localized("good_start"), "Nill");  // no such entry there
}

TEST_F(Localized, ASecondManagerLeavesTheFirstRegistered) {
  auto& second = rt.activeScene().CreateObject("more").AddComponent<LocalizationManager>();
  EXPECT_EQ(LocalizationManager::Instance(), texts);
  // The second manager is still alive here, yet it does not move up into the freed place, so the
  // static lookup fails too.
  rt.Destroy(texts->object());
  Frame();
  EXPECT_EQ(LocalizationManager::Instance(), nullptr);  // gone with its object
  EXPECT_EQ(LocalizationManager::Localized("perfect_shift"), "Nill");
  (void)second;
}

TEST_F(Localized, NoticesShowTheLocalizedTexts) {
  Frame();
  car().currentSpeed = 42;  // launch needle -40: perfect with the default range
  Frames(2);
  // The start notice adds an exclamation mark to the table's text, while the shift notice below
  // shows its text unchanged.
  EXPECT_EQ(startPopUp->text, "Perfect start!");
  gm->gameStarted = true;
  car().currentSpeed = 30;
  car().currentTacho = 0;
  car().NextTransmission();
  EXPECT_EQ(popUp->text, "Perfect shift");
}

}  // namespace
}  // namespace game::testing
