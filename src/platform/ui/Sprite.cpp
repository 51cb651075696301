/*
 * Names the sprite shapes in enum order; the table is static because the returned span only points
 * at it.
 */
#include "platform/ui/Sprite.h"

#include <array>

namespace platform {

std::span<const EnumName> EnumNames(SpriteShape) {
  static constexpr std::array<EnumName, 6> kNames{
      {{"Rectangle", 0}, {"Padlock", 1}, {"Tick", 2}, {"Frame", 3}, {"Disc", 4}, {"Triangle", 5}}};
  return kNames;
}

}  // namespace platform
