/*
 * Checks how the data folder is chosen from an option and the environment, and how it is created
 * on disk. Resolve takes the environment as a lookup function, so the cases need not change the
 * real variables of the process.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/services/DataFolder.h"
#include "support/TempFolder.h"

namespace {

using platform::DataFolder::Ensure;
using platform::DataFolder::Resolve;

TEST(DataFolder, ResolvesOptionThenXdgDataHomeThenHome) {
  struct Case {
    const char* option;
    std::map<std::string, std::string> env;
    std::optional<std::filesystem::path> expected;
  };
  // An option is used as given, even when relative. XDG_DATA_HOME counts only when it is an
  // absolute path; otherwise HOME decides, and with neither there is no result.
  const Case cases[] = {
      {"/d", {{"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}}, "/d"},
      {"rel/dir", {{"HOME", "/h"}}, "rel/dir"},
      {"", {{"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}}, "/x/dragrace"},
      {"", {{"XDG_DATA_HOME", ""}, {"HOME", "/h"}}, "/h/.local/share/dragrace"},
      {"", {{"XDG_DATA_HOME", "relative"}, {"HOME", "/h"}}, "/h/.local/share/dragrace"},
      {"", {{"HOME", "/h"}}, "/h/.local/share/dragrace"},
      {"", {}, std::nullopt},
  };
  for (const auto& c : cases) {
    // Like getenv, this gives null for an unset variable, which differs from one set to an empty
    // string.
    auto env = [&](const char* name) -> const char* {
      auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(Resolve(c.option, env), c.expected) << "option \"" << c.option << "\"";
  }
}

TEST(DataFolder, EnsureCreatesParentsAndRefusesAFileInTheWay) {
  services_test::TempFolder dir;
  EXPECT_TRUE(Ensure(dir / "a/b/c"));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "a/b/c"));
  // Calling it again on an existing folder succeeds.
  EXPECT_TRUE(Ensure(dir / "a/b/c"));
  services_test::WriteText(dir / "file", "x");
  std::string error;
  EXPECT_FALSE(Ensure(dir / "file", &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
