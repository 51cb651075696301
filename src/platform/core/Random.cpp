/*
 * Scales draws from engine_ to a requested range, at most one draw a call.
 */
#include "platform/core/Random.h"

namespace platform {

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // The high half of the product maps a 32-bit draw onto 0..span-1: Range(1, 7) with draw
  // 0x80000000 gives r = 3, so 4.
  uint64_t r = (static_cast<uint64_t>(engine_()) * span) >> 32;
  return static_cast<int>(minInclusive + static_cast<int64_t>(r));
}

float Random::Value() {
  // 24 bits give every float step of [0, 1] with both ends reachable.
  uint32_t bits = engine_() >> 8;
  return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
}

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

}  // namespace platform
