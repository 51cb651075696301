// Built only with the desktop backend (DRAGRACE_DESKTOP); the sanitizer build goes without it.
#ifdef DRAGRACE_HAS_DESKTOP

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/backend/desktop/PngFile.h"
#include "support/Picture.h"

using namespace platform;

namespace {

TEST(PngFile, RowsReadBackTopDown) {
  // Two by two, bottom row first: red, green / blue, white.
  const std::vector<uint8_t> pixels{255, 0, 0,   255, 0,   255, 0,   255,
                                    0,   0, 255, 255, 255, 255, 255, 255};
  const auto file = std::filesystem::path(testing::TempDir()) / "desktop_png_test.png";
  std::string error;
  ASSERT_TRUE(WritePngBottomUp(file, 2, 2, pixels, error)) << error;
  const desktoptest::Picture p = desktoptest::LoadPicture(file);
  ASSERT_EQ(p.width, 2);
  ASSERT_EQ(p.height, 2);
  // The frame's bottom row is the file's last: red, green; its top row comes first.
  EXPECT_EQ(p.At(0, 0), (desktoptest::Rgb{255, 0, 0}));
  EXPECT_EQ(p.At(1, 0), (desktoptest::Rgb{0, 255, 0}));
  EXPECT_EQ(p.At(0, 1), (desktoptest::Rgb{0, 0, 255}));
  EXPECT_EQ(p.rgba[0], 0);
  EXPECT_EQ(p.rgba[2], 255);
  std::filesystem::remove(file);
}

TEST(PngFile, RefusesWhatItCannotWrite) {
  std::string error;
  const std::vector<uint8_t> few(4);
  EXPECT_FALSE(WritePngBottomUp("x.png", 2, 2, few, error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(WritePngBottomUp("x.png", 0, 0, {}, error));
  const std::vector<uint8_t> one(4);
  EXPECT_FALSE(WritePngBottomUp("/nonexistent-folder/x.png", 1, 1, one, error));
  EXPECT_NE(error.find("/nonexistent-folder/x.png"), std::string::npos);
}

}  // namespace

#endif  // DRAGRACE_HAS_DESKTOP
