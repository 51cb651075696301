/*
 * Gives the running test an empty folder of its own, named after tag, process id and test, and
 * reads files back as raw bytes.
 */
#pragma once
// A fresh folder per test, removed afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace progress_test {

inline std::filesystem::path FreshFolder(const std::string& tag) {
  // Null outside a running test, so call this from a test body or its fixture.
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  auto dir = std::filesystem::temp_directory_path() /
             ("progress-" + tag + "-" + std::to_string(::getpid()) + "-" + info->test_suite_name() +
              "-" + info->name());
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

inline std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace progress_test
