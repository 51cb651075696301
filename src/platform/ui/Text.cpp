/*
 * Lists the names of the text anchors with their numbers.
 */
#include "platform/ui/Text.h"

#include <array>

namespace platform {

std::span<const EnumName> EnumNames(TextAnchor) {
  // The numbers follow the enum row by row from the top, as row * 3 + column: MiddleRight is 1 * 3
  // + 2 = 5. A reordered enum needs the same change here.
  static constexpr std::array<EnumName, 9> kNames{{{"UpperLeft", 0},
                                                   {"UpperCenter", 1},
                                                   {"UpperRight", 2},
                                                   {"MiddleLeft", 3},
                                                   {"MiddleCenter", 4},
                                                   {"MiddleRight", 5},
                                                   {"LowerLeft", 6},
                                                   {"LowerCenter", 7},
                                                   {"LowerRight", 8}}};
  return kNames;
}

}  // namespace platform
