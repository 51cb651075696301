// The splash scene's loading bar and its hand-over to the menu.
#include <gtest/gtest.h>

#include <memory>

#include "app/Session.h"
#include "app/content/GameContent.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "services/LoadingBar.h"
#include "services/SplashInterstitial.h"
#include "support/RunGame.h"

namespace game {
namespace {

TEST(Splash, TheBarStartsEmptyAndHandsOverToTheMenu) {
  platform::Runtime rt;
  rt.log().SetEchoToStderr(false);
  LoadingBar* bar = nullptr;
  platform::Image* image = nullptr;
  rt.AddScene("splash", [&](platform::Scene& s) {
    auto& node = s.CreateObject("Loading Bar");
    node.AddComponent<platform::RectTransform>();
    image = &node.AddComponent<platform::Image>();
    image->type = platform::ImageType::Filled;
    bar = &node.AddComponent<LoadingBar>();
  });
  rt.AddScene("menu", [](platform::Scene& s) { s.CreateObject("menu marker"); });
  rt.LoadSceneNow(0);
  EXPECT_EQ(bar->imageComp.Get(), image);
  EXPECT_TRUE(bar->rectComponent);
  EXPECT_EQ(image->fillAmount(), 0.0f);
  rt.RunFrame(0.5f);
  EXPECT_EQ(image->fillAmount(), 0.0f);  // nothing fills it while the splash shows

  bar->StartNextScene();
  rt.RunFrame(0.02f);
  EXPECT_EQ(rt.activeScene().buildIndex(), 1);
  EXPECT_NE(rt.FindObject("menu marker"), nullptr);
}

}  // namespace
}  // namespace game

// The game's own splash scene: the bar shows empty, and the menu follows on the first frame.

namespace game {
namespace {

TEST(Splash, TheGameStartsOnTheSplashAndMovesOnToTheMenu) {
  apptest::TempDir data;
  auto content =
      std::make_shared<const app::GameContent>(app::LoadGameContent(DRAGRACE_SOURCE_ASSETS));
  app::Session session(app::SessionSettings{data.path(), 1}, content,
                       std::make_unique<platform::HeadlessBackend>(platform::BackendSettings{}));
  platform::Runtime& rt = session.runtime();
  ASSERT_EQ(rt.activeScene().buildIndex(), 0);
  auto* bar = rt.FindComponent<LoadingBar>();
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(bar->imageComp);
  EXPECT_EQ(bar->imageComp->fillAmount(), 0.0f);
  EXPECT_TRUE(rt.sceneLoadPending());
  // The configuration record writes the game version to the log.
  EXPECT_TRUE(rt.log().Contains("json:{\"gameVersion\":")) << rt.log().Joined();
  session.RunFrame();
  EXPECT_EQ(rt.activeScene().buildIndex(), 1);
  EXPECT_TRUE(SplashInterstitial::Instance);  // the advertisement component stays
}

}  // namespace
}  // namespace game
