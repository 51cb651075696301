// The splash scene's loading bar and its hand-over to the menu.
#include <gtest/gtest.h>

#include "platform/core/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "services/LoadingBar.h"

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
