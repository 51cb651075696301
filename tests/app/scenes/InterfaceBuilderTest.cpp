// The screen tree built from a holder's field description.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scenes/InterfaceBuilder.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace {

// A component with screen elements of its own, like the sound settings.
struct Toggle : platform::ComponentOf<Toggle> {
  platform::Handle<platform::Button> on;
  platform::Handle<platform::Button> off;
  void Describe(platform::Fields f) override { f("on", on)("off", off); }
};

struct ElementPanel {
  platform::Handle<platform::SceneObject> mainObject;
  platform::Handle<platform::Text> title;
  platform::Handle<platform::Button> close;
  platform::Handle<platform::SceneObject> dialog;
  void Describe(platform::Fields f) {
    f("mainObject", mainObject)("title", title)("close", close)("dialog", dialog);
  }
};

struct ElementHolder : platform::ComponentOf<ElementHolder> {
  int32_t page = 0;
  ElementPanel panel;
  std::vector<ElementPanel> pages{ElementPanel{}, ElementPanel{}};
  platform::Handle<Toggle> toggle;
  platform::Handle<platform::AudioSource> click;
  platform::Handle<platform::Sprite> picture;  // data, not an element: left unset, unreported
  platform::Handle<platform::Image> gauge;
  platform::Handle<platform::Slider> volume;
  void Describe(platform::Fields f) override {
    f("page", page)("panel", panel)("pages", pages)("toggle", toggle)("click", click)(
        "picture", picture)("gauge", gauge)("volume", volume);
  }
};

class InterfaceBuilderTest : public ::testing::Test {
 protected:
  platform::Runtime rt;
  ElementHolder* holder = nullptr;
  platform::SceneObject* root = nullptr;

  void SetUp() override {
    rt.log().SetEchoToStderr(false);
    rt.AddScene("ui", [](platform::Scene&) {});
    rt.LoadSceneNow(0);
    root = &rt.activeScene().CreateObject("UI Manager");
    holder = &root->AddComponent<ElementHolder>();
  }
};

TEST_F(InterfaceBuilderTest, EveryReferenceBecomesAnElementNestedLikeTheRecords) {
  platform::AudioSource& existing =
      rt.activeScene().CreateObject("Click Sound").AddComponent<platform::AudioSource>();
  holder->click = &existing;
  app::InterfaceBuilder builder;
  builder.Register<Toggle>();
  builder.StartHidden("pages.1.dialog");
  builder.Build(*root, *holder);

  EXPECT_NE(root->GetComponent<platform::Canvas>(), nullptr);
  // A record's root is its own node, named after the field, below the holder.
  ASSERT_TRUE(holder->panel.mainObject);
  EXPECT_EQ(holder->panel.mainObject->name(), "panel");
  EXPECT_EQ(holder->panel.mainObject->parent(), root);
  for (ElementPanel* p : {&holder->panel, &holder->pages[0], &holder->pages[1]}) {
    ASSERT_TRUE(p->title && p->close && p->dialog);
    EXPECT_TRUE(p->title->object().IsDescendantOf(*p->mainObject));
    EXPECT_TRUE(p->close->object().IsDescendantOf(*p->mainObject));
    EXPECT_EQ(p->close->object().name(), "close");
    // A button shows its state on an image of its own node.
    ASSERT_NE(p->close->image(), nullptr);
    EXPECT_EQ(&p->close->image()->object(), &p->close->object());
    EXPECT_NE(p->close->object().GetComponent<platform::RectTransform>(), nullptr);
  }
  EXPECT_EQ(holder->pages[1].mainObject->name(), "1");
  EXPECT_EQ(holder->pages[1].mainObject->parent()->name(), "pages");
  // Elements of one panel do not overlap.
  EXPECT_NE(
      holder->panel.title->object().GetComponent<platform::RectTransform>()->anchoredPosition,
      holder->panel.close->object().GetComponent<platform::RectTransform>()->anchoredPosition);
  // Registered components get their own elements too.
  ASSERT_TRUE(holder->toggle);
  EXPECT_TRUE(holder->toggle->on && holder->toggle->off);
  EXPECT_TRUE(holder->toggle->on->object().IsDescendantOf(holder->toggle->object()));
  // What was set stays; what waits to be shown starts hidden; what cannot be built is named.
  EXPECT_EQ(holder->click.Get(), &existing);
  EXPECT_FALSE(holder->pages[1].dialog->activeSelf());
  EXPECT_TRUE(holder->pages[0].dialog->activeSelf());
  EXPECT_FALSE(holder->picture);
  EXPECT_TRUE(builder.unbuilt().empty());
}

// What a player sees of the built elements before any layout: no field names, gauges that
// fill, a slider with its fill and handle, and a canvas that keeps the layout on screen.
TEST_F(InterfaceBuilderTest, ElementsShowTheirStateAndNoFieldNames) {
  app::InterfaceBuilder builder;
  builder.Register<Toggle>();
  builder.Build(*root, *holder);

  const auto* caption = holder->panel.close->object().GetComponentInChildren<platform::Text>(true);
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->text, "");
  ASSERT_TRUE(holder->gauge);
  EXPECT_EQ(holder->gauge->type, platform::ImageType::Filled);
  EXPECT_EQ(holder->gauge->fillMethod, platform::FillMethod::Horizontal);

  ASSERT_TRUE(holder->volume);
  platform::Slider& volume = *holder->volume;
  ASSERT_TRUE(volume.fillRect && volume.handleRect);
  EXPECT_NE(volume.fillRect->object().GetComponent<platform::Image>(), nullptr);
  EXPECT_NE(volume.handleRect->object().GetComponent<platform::Image>(), nullptr);
  volume.SetValue(0.25f);
  EXPECT_FLOAT_EQ(volume.fillRect->anchorMax.x, 0.25f);
  EXPECT_FLOAT_EQ(volume.handleRect->anchorMin.x, 0.25f);

  const platform::Canvas& canvas = *root->GetComponent<platform::Canvas>();
  EXPECT_EQ(canvas.screenMatchMode, platform::ScreenMatchMode::Expand);
  // A portrait phone: the whole landscape layout fits across its width.
  EXPECT_FLOAT_EQ(canvas.ScaleFactorFor({1080, 2400}), 1080.0f / 1280.0f);
}

TEST_F(InterfaceBuilderTest, AnUnregisteredComponentTypeIsReportedAndLeftUnset) {
  app::InterfaceBuilder builder;
  builder.Build(*root, *holder);
  EXPECT_FALSE(holder->toggle);
  EXPECT_EQ(builder.unbuilt(), std::vector<std::string>{"toggle"});
}

}  // namespace
