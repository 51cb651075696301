// Every fuzz target over its seed corpus and its regression cases (inputs a fuzzing run once
// crashed on), in the ordinary test build and under the sanitizers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "FuzzTarget.h"

std::vector<std::pair<const char*, fuzz::Target>>& fuzz::Targets() {
  static std::vector<std::pair<const char*, fuzz::Target>> targets;
  return targets;
}

namespace {

namespace fs = std::filesystem;

const fs::path kRepository = fs::path(DRAGRACE_TEST_FIXTURES).parent_path().parent_path();

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// tests/fuzz/seeds.txt: "target path" per line, a path being a file or a folder of files.
std::map<std::string, std::vector<fs::path>> Inputs() {
  std::map<std::string, std::vector<fs::path>> inputs;
  std::ifstream list(kRepository / "tests/fuzz/seeds.txt");
  std::string target, path;
  auto add = [&](const std::string& name, const fs::path& p) {
    if (fs::is_directory(p)) {
      for (const auto& e : fs::recursive_directory_iterator(p))
        if (e.is_regular_file()) inputs[name].push_back(e.path());
    } else {
      inputs[name].push_back(p);
    }
  };
  while (list >> target >> path) {
    if (target.starts_with('#')) {
      std::getline(list, path);
      continue;
    }
    add(target, kRepository / path);
  }
  for (const auto& [name, target] : fuzz::Targets()) {
    const fs::path regressions = kRepository / "tests/fuzz/regressions" / name;
    if (fs::exists(regressions)) add(name, regressions);
  }
  return inputs;
}

TEST(FuzzReplay, EveryTargetReadsItsSeedsAndRegressionCases) {
  const auto inputs = Inputs();
  ASSERT_EQ(fuzz::Targets().size(), 6u);
  for (const auto& [name, target] : fuzz::Targets()) {
    SCOPED_TRACE(name);
    const auto it = inputs.find(name);
    ASSERT_NE(it, inputs.end()) << "no seeds";
    for (const fs::path& file : it->second) {
      SCOPED_TRACE(file.string());
      ASSERT_TRUE(fs::is_regular_file(file));
      target(ReadAll(file));
    }
  }
}

}  // namespace
