// The layout file reaches the built elements by their field paths, and its faults stay
// warnings that leave the automatic placement in force.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/scenes/DefaultInterfaceLayout.h"
#include "app/scenes/InterfaceBuilder.h"
#include "app/scenes/InterfaceLayout.h"
#include "platform/core/Runtime.h"
#include "platform/json/JsonDocument.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "support/FreshFolder.h"
#include "ui/UIManager.h"

namespace {

// Builds the full screen tree for a UIManager, then reads small JSON layouts and applies them to
// that tree, checking the elements through the holder's own references. Reading and applying are
// separate steps that add to one warnings list, so a test sees the faults of both together. The
// tree has to exist before a layout is applied, because entries find their elements by field path.
// The last test needs no tree: it compares the entries read from text with those of the built-in
// table.
struct BuiltScreens {
  platform::Runtime rt;
  platform::SceneObject* holder = nullptr;
  game::UIManager* ui = nullptr;

  BuiltScreens() {
    rt.log().SetEchoToStderr(false);
    rt.AddScene("screens", [](platform::Scene&) {});
    rt.LoadSceneNow(0);
    holder = &rt.activeScene().CreateObject("UI Manager");
    ui = &holder->AddComponent<game::UIManager>();
    // Lists get their length before Build, which makes elements for the entries a list already
    // holds. One dashboard is enough for paths through dashboards.0.
    ui->inGameUI.gameUI.dashboards.resize(1);
    // Two entries give the indexes 0 and 1, so a layout path through graphicsButtons.2 finds
    // nothing in this scene.
    ui->menuUI.settingsMenu.graphicsButtons.resize(2);
    app::InterfaceBuilder().Build(*holder, *ui);
  }
};

// Matches any part of a warning, so a test pins down the telling words and not the whole message.
// An empty list gives false.
bool Mentions(const std::vector<std::string>& warnings, std::string_view words) {
  for (const std::string& w : warnings)
    if (w.find(words) != std::string::npos) return true;
  return false;
}

TEST(InterfaceLayout, PathsReachTheirElementsAndPanelsTakeTheTheme) {
  BuiltScreens screens;
  // The wildcard entry gives nextCar its colours and font size, and the entry naming nextCar adds
  // placement and caption. The two set different fields, so both must show on the same button.
  const auto document = platform::JsonDocument::Parse(R"({"elements": [
    {"path": "menuUI.mainMenu.*", "color": "#102030", "textColor": "#FF0000", "fontSize": 21},
    {"path": "menuUI.mainMenu.nextCar", "anchor": [1, 0.5], "pivot": [1, 0.5],
     "size": [72, 64], "position": [-40, 8], "caption": "Next", "sliced": true},
    {"path": "inGameUI.gameUI.dashboards.0.tachometerArrow", "pivot": [0.5, 0],
     "size": [6, 110], "color": "#FF8A1F"}
  ]})",
                                                      "interface.json");
  std::vector<std::string> warnings;
  // Reading and applying report into the same list, so an empty list means that the JSON was well
  // formed and that the paths were found. The front() call runs only when the check fails, which
  // is when the list has an element.
  app::InterfaceLayout::FromJson(document.root(), warnings).Apply(*screens.holder, warnings);
  EXPECT_TRUE(warnings.empty()) << warnings.front();

  platform::Button* next = screens.ui->menuUI.mainMenu.nextCar.Get();
  ASSERT_NE(next, nullptr);
  const auto* rect = next->object().GetComponent<platform::RectTransform>();
  // The single anchor pair is written to both corners. With the corners equal the element does not
  // stretch, so sizeDelta is the plain size, 72 by 64.
  EXPECT_EQ(rect->anchorMin, (platform::Vec2{1, 0.5f}));
  EXPECT_EQ(rect->anchorMax, (platform::Vec2{1, 0.5f}));
  EXPECT_EQ(rect->sizeDelta, (platform::Vec2{72, 64}));
  EXPECT_EQ(rect->anchoredPosition, (platform::Vec2{-40, 8}));
  const auto* caption = next->object().GetComponentInChildren<platform::Text>(true);
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->text, "Next");
  // Size 21 and the red come from the wildcard's fontSize and textColor, which reach the caption
  // below the button, while the words come from the second entry.
  EXPECT_EQ(caption->fontSize, 21);
  EXPECT_EQ(caption->color, (platform::Color{1, 0, 0, 1}));
  const auto* image = next->object().GetComponent<platform::Image>();
  EXPECT_EQ(image->type, platform::ImageType::Sliced);
  // The last two digits of #102030 are hex 30, which is 48 of 255. The wildcard's color lands on
  // the image, not on the caption.
  EXPECT_NEAR(image->color.b, 48.0f / 255.0f, 1e-4f);

  // A text the game fills keeps its words; only its look changes.
  platform::Text* money = screens.ui->menuUI.mainMenu.currentMoney.Get();
  ASSERT_NE(money, nullptr);
  money->text = "1200";
  EXPECT_EQ(money->fontSize, 21);

  // The needle turns about the pivot given for it and takes the accent colour.
  platform::RawImage* needle = screens.ui->inGameUI.gameUI.dashboards[0].tachometerArrow.Get();
  ASSERT_NE(needle, nullptr);
  EXPECT_EQ(needle->object().GetComponent<platform::RectTransform>()->pivot,
            (platform::Vec2{0.5f, 0}));
  // The middle digits of #FF8A1F are hex 8A, which is 138 of 255.
  EXPECT_NEAR(needle->color.g, 138.0f / 255.0f, 1e-4f);
}

TEST(InterfaceLayout, FaultsAreWarningsAndLeaveTheRestApplied) {
  BuiltScreens screens;
  platform::Button* previous = screens.ui->menuUI.mainMenu.previousCar.Get();
  ASSERT_NE(previous, nullptr);
  // Taken before the layout is applied, as the value that must survive the faulty size in the
  // second entry.
  const platform::Vec2 automaticSize =
      previous->object().GetComponent<platform::RectTransform>()->sizeDelta;
  // Each entry carries a different kind of fault: an unknown path, a value of the wrong type, an
  // unknown field, an entry that is no object, values out of range and a list index beyond this
  // scene's buttons.
  const auto document = platform::JsonDocument::Parse(R"({"elements": [
    {"path": "menuUI.mainMenu.noSuchButton", "caption": "Lost"},
    {"path": "menuUI.mainMenu.previousCar", "size": "wide", "caption": "Previous"},
    {"path": "menuUI.mainMenu.currentMoney", "caption": "Money", "colour": "#FFFFFF"},
    "not an entry",
    {"path": "menuUI.mainMenu.nextCar", "color": "blue", "fontSize": 0, "fillOrigin": 4},
    {"path": "menuUI.settingsMenu.graphicsButtons.2.button", "caption": "Ultra"}
  ]})",
                                                      "interface.json");
  std::vector<std::string> warnings;
  app::InterfaceLayout::FromJson(document.root(), warnings).Apply(*screens.holder, warnings);

  // A path without an element is reported by the path itself, while faults in the shape of an
  // entry are reported by its index in the array, counted from 0.
  EXPECT_TRUE(Mentions(warnings, "menuUI.mainMenu.noSuchButton: no such screen element"));
  EXPECT_TRUE(Mentions(warnings, "elements[1].size"));
  EXPECT_TRUE(Mentions(warnings, "elements[2].colour: unknown field"));
  EXPECT_TRUE(Mentions(warnings, "is a text the game fills"));
  EXPECT_TRUE(Mentions(warnings, "elements[3]"));
  EXPECT_TRUE(Mentions(warnings, "elements[4].color"));
  EXPECT_TRUE(Mentions(warnings, "elements[4].fontSize: expected a whole number from 1 to 999"));
  EXPECT_TRUE(Mentions(warnings, "elements[4].fillOrigin: expected a whole number from 0 to 3"));
  // This scene keeps fewer quality buttons than the file lays out: not a fault of the file.
  EXPECT_FALSE(Mentions(warnings, "graphicsButtons"));
  // The faulty field is skipped, the sound one in the same entry still applies.
  EXPECT_EQ(previous->object().GetComponent<platform::RectTransform>()->sizeDelta, automaticSize);
  EXPECT_EQ(previous->object().GetComponentInChildren<platform::Text>(true)->text, "Previous");
  EXPECT_NE(screens.ui->menuUI.mainMenu.currentMoney.Get()->text, "Money");

  // A document of the wrong shape is one warning and no layout.
  warnings.clear();
  // The root is an array where an object holding "elements" is expected. The list was cleared
  // first, so the count below covers this document alone.
  EXPECT_TRUE(app::InterfaceLayout::FromJson(
                  platform::JsonDocument::Parse("[]", "interface.json").root(), warnings)
                  .entries()
                  .empty());
  EXPECT_EQ(warnings.size(), 1u);
}

// Dialog words, full-screen backdrops, gauge tracks, symbols and the selected look.
TEST(InterfaceLayout, DialogsBackdropsGaugesAndSymbols) {
  BuiltScreens screens;
  ASSERT_FALSE(screens.ui->menuUI.settingsMenu.graphicsButtons.empty());
  // The last entry is wrong on purpose: currentMoney is a text, so it takes no fill method, and
  // "Nothing" names no symbol. The others must still apply.
  const auto document = platform::JsonDocument::Parse(R"({"elements": [
    {"path": "inGameUI.gameOver.rateUsPanel", "caption": "Enjoying the game?", "fontSize": 20},
    {"path": "menuUI.selectModes", "backdrop": "#10141CD9"},
    {"path": "menuUI.selectModes.roboticLockImg", "sprite": "Padlock", "color": "#FFFFFF"},
    {"path": "inGameUI.gameUI.dashboards.0.nitrometerArrow", "size": [12, 80],
     "fillMethod": "Vertical", "track": "#FFFFFF33"},
    {"path": "menuUI.settingsMenu.graphicsButtons.0.button", "color": "#102030",
     "selectedColor": "#FF8A1F"},
    {"path": "inGameUI.gameOver.raceProfit", "label": "Race", "labelAlignment": "MiddleLeft"},
    {"path": "menuUI.mainMenu.currentMoney", "fillMethod": "Vertical", "sprite": "Nothing"}
  ]})",
                                                      "interface.json");
  std::vector<std::string> warnings;
  app::InterfaceLayout::FromJson(document.root(), warnings).Apply(*screens.holder, warnings);
  // Applying twice (a second pass) makes nothing twice.
  app::InterfaceLayout::FromJson(document.root(), warnings).Apply(*screens.holder, warnings);

  platform::SceneObject& dialog = *screens.ui->inGameUI.gameOver.rateUsPanel;
  const auto* words = dialog.GetComponentInChildren<platform::Text>(true);
  ASSERT_NE(words, nullptr);
  EXPECT_EQ(words->text, "Enjoying the game?");
  EXPECT_EQ(words->fontSize, 20);

  // The path names the selectModes record and not a field in it, and the backdrop goes below that
  // record's mainObject.
  platform::SceneObject& modes = *screens.ui->menuUI.selectModes.mainObject;
  ASSERT_FALSE(modes.children().empty());
  // The backdrop has to be the first child, ahead of the panel's own elements, and the count below
  // proves that the second pass reused it.
  platform::SceneObject& backdrop = *modes.children().front();
  EXPECT_EQ(backdrop.name(), "Backdrop");
  EXPECT_TRUE(backdrop.GetComponent<platform::RectTransform>()->coverScreen);
  EXPECT_EQ(std::count_if(modes.children().begin(), modes.children().end(),
                          [](const auto* c) { return c->name() == "Backdrop"; }),
            1);

  const auto* lock = screens.ui->menuUI.selectModes.roboticLockImg->GetComponent<platform::Image>();
  ASSERT_NE(lock, nullptr);
  ASSERT_NE(lock->sprite.Get(), nullptr);
  EXPECT_EQ(lock->sprite->shape, platform::SpriteShape::Padlock);
  EXPECT_FALSE(lock->raycastTarget);

  platform::Image& nitro = *screens.ui->inGameUI.gameUI.dashboards[0].nitrometerArrow;
  EXPECT_EQ(nitro.fillMethod, platform::FillMethod::Vertical);
  const auto& siblings = nitro.object().parent()->children();
  const auto at = std::find(siblings.begin(), siblings.end(), &nitro.object());
  // Guards the step back to at - 1 below: were the gauge the first child, there would be no
  // sibling before it to read.
  ASSERT_NE(at, siblings.begin());
  const platform::SceneObject& track = **(at - 1);
  // The track is a sibling just before the gauge, named after the gauge's field with "Track"
  // added, and it takes the gauge's size.
  EXPECT_EQ(track.name(), "nitrometerArrowTrack");
  EXPECT_EQ(track.GetComponent<platform::RectTransform>()->sizeDelta, (platform::Vec2{12, 80}));

  // The selected colour shows as given: the image is white, its colour is the states'.
  platform::Button& low = *screens.ui->menuUI.settingsMenu.graphicsButtons[0].button;
  EXPECT_NEAR(low.colors().selectedColor.g, 138.0f / 255.0f, 1e-4f);
  EXPECT_EQ(low.image()->color, platform::Color::White());
  // With a selectedColor in the entry, color goes to the button's normal state instead of its
  // image. Hex 30 is again 48 of 255.
  EXPECT_NEAR(low.colors().normalColor.b, 48.0f / 255.0f, 1e-4f);

  platform::SceneObject& race = screens.ui->inGameUI.gameOver.raceProfit->object();
  // The label is a child of its own, so its words stay apart from the text that raceProfit shows.
  const platform::SceneObject* label = race.FindChild("Label");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetComponent<platform::Text>()->alignment, platform::TextAnchor::MiddleLeft);
  EXPECT_EQ(label->GetComponent<platform::RectTransform>()->anchorMax, (platform::Vec2{1, 1}));

  EXPECT_TRUE(Mentions(warnings, "currentMoney: menuUI.mainMenu.currentMoney is not a gauge"));
  EXPECT_TRUE(Mentions(warnings, "sprite: expected a symbol"));
}

}  // namespace

namespace {

// A dialog's buttons moved below the dialog hide with it; a parent that would make a cycle
// or does not exist is a warning and the element stays where it was.
TEST(InterfaceLayout, ParentMovesAnElementBelowAnotherOne) {
  BuiltScreens screens;
  // The order matters. Once the first entry has put upgradeBtn below needToUpgrade, the second
  // would put the dialog below its own child, so it is refused. The third names a parent that does
  // not exist.
  const auto document = platform::JsonDocument::Parse(R"({"elements": [
    {"path": "inGameUI.gameOver.upgradeBtn", "parent": "inGameUI.gameOver.needToUpgrade"},
    {"path": "inGameUI.gameOver.needToUpgrade", "parent": "inGameUI.gameOver.upgradeBtn"},
    {"path": "inGameUI.gameOver.cancelBtn", "parent": "inGameUI.gameOver.nothingHere"}
  ]})",
                                                      "interface.json");
  std::vector<std::string> warnings;
  app::InterfaceLayout::FromJson(document.root(), warnings).Apply(*screens.holder, warnings);

  auto& over = screens.ui->inGameUI.gameOver;
  platform::SceneObject& dialog = *over.needToUpgrade;
  platform::SceneObject& upgrade = over.upgradeBtn->object();
  EXPECT_EQ(upgrade.parent(), &dialog);
  // Hiding the dialog alone must take the moved button with it.
  dialog.SetActive(false);
  EXPECT_FALSE(upgrade.activeInHierarchy());
  EXPECT_TRUE(Mentions(warnings, "inGameUI.gameOver.needToUpgrade.parent"));
  EXPECT_TRUE(Mentions(warnings, "inGameUI.gameOver.cancelBtn.parent"));
  EXPECT_NE(over.cancelBtn->object().parent(), nullptr);
}

// The table built into the program is what reading the shipped text gives; a file with that
// text takes the table, any other file is read, even one of the same size.
TEST(InterfaceLayout, TheBuiltInLookIsTheShippedFileAsRead) {
  const std::string_view shipped = app::DefaultInterfaceLayoutText();
  std::vector<std::string> readWarnings, builtInWarnings;
  // The parsed document is a temporary that ends with this statement, so the layout has to keep
  // its own copies of what it read.
  const auto read = app::InterfaceLayout::FromJson(
      platform::JsonDocument::Parse(shipped, "interface.json").root(), readWarnings);
  const auto builtIn = app::InterfaceLayout::BuiltIn(builtInWarnings);
  // Without this, two empty layouts would pass the comparison below.
  ASSERT_FALSE(read.entries().empty());
  EXPECT_TRUE(read.entries() == builtIn.entries());
  EXPECT_EQ(readWarnings, builtInWarnings);

  const auto folder = progress_test::FreshFolder("layout");
  auto load = [&](const std::string& text) {
    // The stream is a temporary, so the file is written and closed before Load opens it. Binary
    // mode keeps line ends as they are, since a changed byte would stop the file from matching the
    // shipped text.
    std::ofstream(folder / "interface.json", std::ios::binary) << text;
    std::vector<std::string> warnings;
    return app::InterfaceLayout::Load(folder / "interface.json", warnings).entries();
  };
  EXPECT_TRUE(load(std::string(shipped)) == builtIn.entries());
  std::string changed(shipped);
  const size_t caption = changed.find("\"caption\": \"");
  ASSERT_NE(caption, std::string::npos);
  // The searched text is 12 characters long, so caption + 12 is the first character after the
  // opening quote. Swapping one letter keeps the size, and the choice between Q and R makes sure
  // that it really changes.
  changed[caption + 12] = changed[caption + 12] == 'Q' ? 'R' : 'Q';
  const auto entries = load(changed);
  // Equal counts show that the changed file was read in full, so the difference found next lies in
  // an entry's content.
  ASSERT_EQ(entries.size(), builtIn.entries().size());
  EXPECT_FALSE(entries == builtIn.entries());
  std::filesystem::remove_all(folder);
}

}  // namespace
