/*
 * Checks how script paths such as player.carInfo.MaxSpeed are turned into text, and how such texts
 * are compared. Small components describe their fields under names, and the resolver follows those
 * names from a root through records, lists and references to a value or an interface element. The
 * fixture builds one scene holding a race, a car and a nested interface, and keeps raw pointers to
 * them so that a test can change an object and read it again by path. The last test works on the
 * walk below the resolver, which remembers the way to a field and must notice when that way
 * changes.
 */
#include <gtest/gtest.h>

#include "app/automation/CompiledWalk.h"
#include "app/automation/Paths.h"
#include "app/automation/ValueText.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"

using app::CompareOp;

namespace {

TEST(ValueText, FormsOfPrintedValues) {
  EXPECT_EQ(app::FormatInt(-42), "-42");
  EXPECT_EQ(app::FormatFloat(1.0f), "1");
  EXPECT_EQ(app::FormatFloat(0.1f), "0.1");  // shortest form that reads back, not 0.100000001
  // Eight digits are needed here: a shorter decimal would read back as a different float.
  EXPECT_EQ(app::FormatFloat(1.0f / 3.0f), "0.33333334");
  EXPECT_EQ(app::FormatFloat(-2.5f), "-2.5");
  EXPECT_EQ(app::FormatFloat(1e-7f), "1e-07");
  EXPECT_EQ(app::FormatBool(true), "true");
  EXPECT_EQ(app::FormatColor({1, 0.5f, 0, 1}), "1,0.5,0,1");
}

// Both sides come in as text. If both parse as numbers they compare by value, so 1 equals 1.0 and
// 1e3 equals 1000; if either does not, as with 9x, the comparison is by characters. Contains
// respects case, so Menu does not contain menu.
TEST(ValueText, NumbersCompareAsNumbersWhenBothSidesParse) {
  struct Case {
    const char* actual;
    CompareOp op;
    const char* wanted;
    bool holds;
  };
  const Case cases[] = {
      {"10", CompareOp::Greater, "9", true},  // as text "10" < "9"
      {"1", CompareOp::Equal, "1.0", true},
      {"0.1", CompareOp::Equal, "0.1", true},
      {"-3", CompareOp::Less, "-2.5", true},
      {"3", CompareOp::Equal, "+3", true},
      {"5", CompareOp::NotEqual, "5", false},
      {"250", CompareOp::GreaterEqual, "250", true},
      {"250", CompareOp::LessEqual, "249.5", false},
      {"abc", CompareOp::Less, "abd", true},    // text
      {"10", CompareOp::Greater, "9x", false},  // one side is not a number: text
      {"none", CompareOp::Equal, "none", true},
      {"none", CompareOp::Equal, "0", false},
      {"Level 1", CompareOp::Contains, "vel", true},
      {"Menu", CompareOp::Contains, "menu", false},
      {"", CompareOp::Equal, "", true},
      {"1e3", CompareOp::Equal, "1000", true},
  };
  for (const Case& c : cases) {
    // Names the failing case by its operands, as in "10 > 9", since the cases have no names of
    // their own.
    SCOPED_TRACE(std::string(c.actual) + " " + std::string(app::CompareOpText(c.op)) + " " +
                 c.wanted);
    EXPECT_EQ(app::Compare(c.actual, c.op, c.wanted), c.holds);
  }
}

// Small stand-ins with the type names the paths look for.
struct Numbers {
  int32_t MaxSpeed = 250;
  platform::Vec2 range{-50, 50};
  // The quoted names are what a path has to spell; each call returns something callable, so the
  // fields can be chained.
  void Describe(platform::Fields f) { f("MaxSpeed", MaxSpeed)("range", range); }
};

class Car : public platform::ComponentOf<Car> {
 public:
  // Paths find the component by this name, not by the C++ class name, so it must stay as it is
  // even if the class is renamed.
  static constexpr std::string_view kTypeName = "VehicleController";
  Numbers carInfo;
  std::string carId = "police";
  std::vector<std::string> tags{"a", "b"};
  // Passes the members themselves, not copies, which lets a later read see a changed value such as
  // a MaxSpeed of 300.
  void Describe(platform::Fields f) override {
    f("carInfo", carInfo)("carId", carId)("tags", tags);
  }
};

class Label : public platform::ComponentOf<Label> {
 public:
  static constexpr std::string_view kTypeName = "Text";
  std::string text = "GO!";
  platform::Color color{1, 0, 0, 1};
  void Describe(platform::Fields f) override { f("text", text)("color", color); }
};

// Not a component but a plain record, so a path reaches it only through the list in Holder. Both
// handles start unset.
struct Panel {
  platform::Handle<platform::SceneObject> mainObject;
  platform::Handle<Label> countdownText;
  void Describe(platform::Fields f) { f("mainObject", mainObject)("countdownText", countdownText); }
};

class Holder : public platform::ComponentOf<Holder> {
 public:
  static constexpr std::string_view kTypeName = "UIManager";
  std::vector<Panel> panels;
  void Describe(platform::Fields f) override { f("panels", panels); }
};

class Race : public platform::ComponentOf<Race> {
 public:
  static constexpr std::string_view kTypeName = "GameManager";
  bool pause = false;
  float playerTime = 12.5f;
  platform::Handle<Car> playerController;
  // Left unset by the fixture, so that opponent.carId tests a reference that leads nowhere.
  platform::Handle<Car> opponentController;
  void Describe(platform::Fields f) override {
    f("pause", pause)("playerTime", playerTime)("playerController", playerController)(
        "opponentController", opponentController);
  }
};

// Describes a copy made for the description, as read-only views do.
class Summary : public platform::ComponentOf<Summary> {
 public:
  int32_t count = 1;
  void Describe(platform::Fields f) override {
    // The local is gone when Describe returns, so a remembered pointer to it would dangle; a
    // reader has to call Describe again for each read.
    int32_t copy = count;
    f("count", copy);
  }
};

struct PathFixture : ::testing::Test {
  platform::Runtime rt;
  // The runtime is declared before the resolver that holds its address, so it is built first and
  // destroyed last. The other two context entries stay empty.
  app::PathResolver paths{app::PathContext{&rt, {}, {}}};
  // These pointers are set by the scene builder and refer to objects of the scene loaded last.
  Race* race = nullptr;
  Car* car = nullptr;
  Label* label = nullptr;
  platform::SceneObject* panelObject = nullptr;

  void SetUp() override {
    // The builder runs on every load, not just once, so a reload creates new objects and points
    // the fixture's members at them.
    rt.AddScene("Level 1", [this](platform::Scene& s) {
      auto& carObject = s.CreateObject("Car");
      carObject.transform().SetPosition({1, 2, 3.5f});
      car = &carObject.AddComponent<Car>();
      race = &s.CreateObject("Race").AddComponent<Race>();
      race->playerController = car;
      auto& ui = s.CreateObject("UI");
      panelObject = &s.CreateObject("Panel", &ui);
      // The label is a child of the panel, so that switching the panel off hides the label without
      // touching the label's own flag.
      label = &s.CreateObject("Countdown", panelObject).AddComponent<Label>();
      auto& holder = ui.AddComponent<Holder>();
      // Two entries, of which only the first is filled: index 1 then tests unset references, and
      // index 7 an entry beyond the end.
      holder.panels.resize(2);
      holder.panels[0].mainObject = panelObject;
      holder.panels[0].countdownText = label;
    });
    rt.LoadSceneNow(0);
  }
};

TEST_F(PathFixture, FieldsOfTheRaceAndReferencesFollowedIntoTheCars) {
  EXPECT_EQ(paths.Value("scene"), "Level 1");
  EXPECT_EQ(paths.Value("sceneIndex"), "0");
  EXPECT_EQ(paths.Value("race.pause"), "false");
  EXPECT_EQ(paths.Value("race.playerTime"), "12.5");
  EXPECT_EQ(paths.Value("race.nothing"), "none");
  EXPECT_EQ(paths.Value("player.carId"), "police");
  EXPECT_EQ(paths.Value("race.playerController.carId"), "police");
  EXPECT_EQ(paths.Value("player.carInfo.MaxSpeed"), "250");
  EXPECT_EQ(paths.Value("player.carInfo.range"), "-50,50");
  EXPECT_EQ(paths.Value("player.carInfo.range.y"), "50");
  EXPECT_EQ(paths.Value("player.carInfo.range.q"), "none");
  EXPECT_EQ(paths.Value("player.carInfo"), "none");  // a record, not a value
  EXPECT_EQ(paths.Value("player.carInfo.MaxSpeed.x"), "none");
  EXPECT_EQ(paths.Value("player.tags"), "a,b");
  EXPECT_EQ(paths.Value("player.position.x"), "1");
  EXPECT_EQ(paths.Value("player.position.z"), "3.5");
  EXPECT_EQ(paths.Value("opponent.carId"), "none");               // unset reference
  EXPECT_EQ(paths.Value("menu._currentCarInMenuIndex"), "none");  // no menu in a race
  EXPECT_EQ(paths.Value("progress.currentMoney"), "none");        // no data asset here
  EXPECT_EQ(paths.Value("prefs.FreeCar"), "none");

  car->carInfo.MaxSpeed = 300;
  EXPECT_EQ(paths.Value("player.carInfo.MaxSpeed"), "300");  // live, not a copy
  // A frame is run after Destroy and before the read, so the test asks for none only once that
  // frame is over.
  rt.Destroy(car->object());
  rt.RunFrame(0.02f);
  EXPECT_EQ(paths.Value("player.carId"), "none");  // gone with its object
}

TEST_F(PathFixture, InterfaceElementsThroughListsAndTheirProperties) {
  EXPECT_EQ(paths.Value("ui.panels.0.countdownText"), "GO!");  // a text reads as its text
  EXPECT_EQ(paths.Value("ui.panels.0.countdownText.text"), "GO!");
  EXPECT_EQ(paths.Value("ui.panels.0.countdownText.color"), "1,0,0,1");
  EXPECT_EQ(paths.Value("ui.panels.0.mainObject"), "true");  // others read as active
  EXPECT_EQ(paths.Value("ui.panels.0.mainObject.activeSelf"), "true");
  EXPECT_EQ(paths.Value("ui.panels.1.mainObject"), "none");
  EXPECT_EQ(paths.Value("ui.panels.7.mainObject"), "none");

  // active takes the parents into account and activeSelf does not: the label now reads false for
  // the first and still true for the second, while the panel itself reads false.
  panelObject->SetActive(false);
  EXPECT_EQ(paths.Value("ui.panels.0.countdownText.active"), "false");  // hidden by a parent
  EXPECT_EQ(paths.Value("ui.panels.0.countdownText.activeSelf"), "true");
  EXPECT_EQ(paths.Value("ui.panels.0.mainObject"), "false");

  std::string why;
  // The path ends at a component, and the result is the scene object that carries it.
  EXPECT_EQ(paths.Element("ui.panels.0.countdownText", why), &label->object());
  // On failure the result is null and why tells the reason, with a different text for an unset
  // reference than for a path that ends in a value.
  EXPECT_EQ(paths.Element("ui.panels.1.mainObject", why), nullptr);
  EXPECT_EQ(why, "ui.panels.1.mainObject is unset");
  EXPECT_EQ(paths.Element("ui.panels.0.countdownText.text", why), nullptr);
  EXPECT_EQ(why, "ui.panels.0.countdownText.text is a value, not an interface element");
}

TEST_F(PathFixture, AReadGoesStraightToTheFieldUntilSomethingOnTheWayChanges) {
  app::CompiledWalk walk;
  // The path has no race in front because the root object is handed to Read directly.
  const std::vector<std::string> carId = app::SplitPath("playerController.carId");
  EXPECT_EQ(walk.Read(race, carId).value, "police");
  // The first read has no remembered way yet, so it has to walk.
  EXPECT_TRUE(walk.walkedAgain());
  car->carId = "taxi";
  EXPECT_EQ(walk.Read(race, carId).value, "taxi");
  // Only the text in the field changed, not the way to it, so the remembered way is still good and
  // the new value is seen.
  EXPECT_FALSE(walk.walkedAgain());

  // The reference points at another car: the walk follows it.
  Car& other = rt.activeScene().CreateObject("Other").AddComponent<Car>();
  other.carId = "other";
  race->playerController = &other;
  EXPECT_EQ(walk.Read(race, carId).value, "other");
  EXPECT_TRUE(walk.walkedAgain());
  race->playerController = nullptr;
  // An unset reference gives no value at all here, whereas the resolver reports the same situation
  // as the text none.
  EXPECT_EQ(walk.Read(race, carId).value, std::nullopt);

  // A list entry is read through the list every time, so a changed list is seen.
  app::CompiledWalk listed;
  const std::vector<std::string> second = app::SplitPath("panels.1.countdownText.text");
  auto* holder = rt.FindComponent<Holder>();
  EXPECT_EQ(listed.Read(holder, second).value, std::nullopt);
  // Fills the entry that was just read as unset; the same walk object must now find the label
  // through it.
  holder->panels[1].countdownText = label;
  EXPECT_EQ(listed.Read(holder, second).value, "GO!");

  // A field handed out as a copy is looked up again on every read, never through the copy.
  app::CompiledWalk viewed;
  auto& summary = rt.activeScene().CreateObject("Summary").AddComponent<Summary>();
  const std::vector<std::string> count{"count"};
  EXPECT_EQ(viewed.Read(&summary, count).value, "1");
  // The second read must give 5; a walk that held on to the first copy could not see this change.
  summary.count = 5;
  EXPECT_EQ(viewed.Read(&summary, count).value, "5");

  // A new scene has new objects: the root is looked for again.
  EXPECT_EQ(paths.Value("race.playerTime"), "12.5");
  rt.LoadSceneNow(0);
  // The reload has already pointed race at the new object, so 3 can be read only if the resolver
  // has let go of the old root, which it used for the 12.5 above.
  race->playerTime = 3;
  EXPECT_EQ(paths.Value("race.playerTime"), "3");
}

}  // namespace
