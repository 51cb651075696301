// Sharing the game's line and store page, one share at a time.
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "services/Sharing.h"
#include "support/ServicesFixture.h"

namespace game::testing {
namespace {

struct Share : ServicesFixture {
  platform::Button* button = nullptr;
  Sharing* sharing = nullptr;

  void SetUp() override {
    Start();
    // Nothing here links the button to Sharing, which finds it by itself, so the button is created
    // first.
    button = &Object("Share Btn").AddComponent<platform::Button>();
    sharing = &Object("Sharing").AddComponent<Sharing>();
    rt.RunFrame(0.02f);
  }
  int shares() { return services->share().shareCount(); }
};

TEST_F(Share, TheButtonSharesTheLineWithTheStorePage) {
  EXPECT_EQ(sharing->shareButton.Get(), button);
  button->onClick.Invoke();
  EXPECT_EQ(shares(), 1);
  EXPECT_EQ(services->share().lastSubject(), "Vellicor\n");
  EXPECT_EQ(services->share().lastText(), Sharing::ShareMessage(services->account().storePageUrl));
  EXPECT_TRUE(services->share().lastText().starts_with("Choose to be fast or last!\n"));
}

TEST_F(Share, ABurstOfTapsSharesOnce) {
  // Where sharing never takes the focus (a desktop), taps 30 to 300 ms apart are one burst.
  for (int tap = 0; tap < 4; ++tap) {
    button->onClick.Invoke();
    // Ten frames put 0.2 s between taps, so the fourth comes 0.6 s after the first. A wait counted
    // from the first tap alone could run out within the burst and let a second share through.
    for (int i = 0; i < 10; ++i) rt.RunFrame(0.02f);
  }
  EXPECT_EQ(shares(), 1);
  for (int i = 0; i < 30; ++i) rt.RunFrame(0.02f);  // quiet for 0.6 s
  EXPECT_FALSE(sharing->isProcessing);
  button->onClick.Invoke();
  EXPECT_EQ(shares(), 2);
}

TEST_F(Share, TheNextShareWaitsForTheFocusToComeBack) {
  button->onClick.Invoke();
  rt.SendAppFocus(false);  // the share sheet covers the game
  // 1.2 s pass without focus, twice the quiet time that frees the button in the burst test, and
  // the next tap is still refused. Time alone doesn't end a share once the focus has gone.
  for (int i = 0; i < 60; ++i) rt.RunFrame(0.02f);
  button->onClick.Invoke();
  EXPECT_EQ(shares(), 1);
  rt.SendAppFocus(true);
  for (int i = 0; i < 30; ++i) rt.RunFrame(0.02f);
  EXPECT_FALSE(sharing->isProcessing);
  button->onClick.Invoke();
  EXPECT_EQ(shares(), 2);
}

TEST_F(Share, OnlyAPlainWebAddressGoesIntoTheText) {
  struct Case {
    const char* address;
    const char* text;
  };
  // The first two rows are accepted. The others are an empty address, another scheme, a space, a
  // line break and a missing host; each leaves the line with its newline and no address.
  const Case cases[] = {
      {"https://store.example/app?id=1",
       "Choose to be fast or last!\nhttps://store.example/app?id=1"},
      {"http://store.example/x", "Choose to be fast or last!\nhttp://store.example/x"},
      {"", "Choose to be fast or last!\n"},
      {"javascript:alert(1)", "Choose to be fast or last!\n"},
      {"https://store.example/a b", "Choose to be fast or last!\n"},
      {"https://store.example/\n<script>", "Choose to be fast or last!\n"},
      {"https:///path", "Choose to be fast or last!\n"},
  };
  for (const Case& c : cases) {
    // Adds the address to a failure message, since the rows share one assertion.
    SCOPED_TRACE(c.address);
    EXPECT_EQ(Sharing::ShareMessage(c.address), c.text);
  }
}

}  // namespace
}  // namespace game::testing
