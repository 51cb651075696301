// Built only with the desktop backend (DRAGRACE_DESKTOP); the sanitizer build goes without it.
#ifdef DRAGRACE_HAS_DESKTOP

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/backend/desktop/AudioRing.h"

using namespace platform;

namespace {

// Both channels of a frame carry the frame's own number, so a lost or swapped sample shows in the
// value: Ramp(10, 10) holds 10, 10, 11, 11 and so on up to 19, 19.
std::vector<float> Ramp(size_t frames, float start) {
  std::vector<float> v(frames * 2);
  for (size_t i = 0; i < frames; ++i) v[2 * i] = v[2 * i + 1] = start + static_cast<float>(i);
  return v;
}

TEST(AudioRing, WaitsForThePrimingLevelThenPlaysInOrder) {
  // Two channels, room for 64 frames, and a priming level of 16: the first 10 frames stay below
  // it, and the next 10 bring the ring to 20.
  AudioRing ring(2, 64, 16);
  // Filled with -1 so that silence written by Read can be told from samples it never touched.
  std::vector<float> out(2 * 8, -1.0f);
  const auto first = Ramp(10, 0);
  EXPECT_EQ(ring.Write(first.data(), 10), 10u);
  EXPECT_EQ(ring.Read(out.data(), 8), 0u);  // not primed: silence, nothing taken
  EXPECT_EQ(out, std::vector<float>(16, 0.0f));
  EXPECT_EQ(ring.bufferedFrames(), 10u);

  const auto second = Ramp(10, 10);
  ring.Write(second.data(), 10);
  EXPECT_EQ(ring.Read(out.data(), 8), 8u);
  for (size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(out[2 * i], static_cast<float>(i));
    EXPECT_EQ(out[2 * i + 1], static_cast<float>(i));
  }
  // The read refused before priming does not count as an underrun.
  EXPECT_EQ(ring.underrunFrames(), 0u);
}

TEST(AudioRing, RunningDryPadsWithSilenceAndPrimesAgain) {
  AudioRing ring(2, 64, 4);
  const auto data = Ramp(6, 1);
  ring.Write(data.data(), 6);
  std::vector<float> out(2 * 8, -1.0f);
  EXPECT_EQ(ring.Read(out.data(), 8), 6u);
  // Six frames fill samples 0 to 11, so sample 10 is the last frame's left channel and padding
  // starts at 12. The two padded frames are the underrun.
  EXPECT_EQ(out[10], 6.0f);
  EXPECT_EQ(out[12], 0.0f);
  EXPECT_EQ(out[15], 0.0f);
  EXPECT_EQ(ring.underrunFrames(), 2u);
  // Two frames are below the priming level again: silence until four are in.
  ring.Write(data.data(), 2);
  EXPECT_EQ(ring.Read(out.data(), 1), 0u);
  ring.Write(data.data(), 2);
  EXPECT_EQ(ring.Read(out.data(), 1), 1u);
}

TEST(AudioRing, AFullRingDropsWhatDoesNotFitAndWrapsCleanly) {
  AudioRing ring(2, 16, 1);
  ASSERT_EQ(ring.capacityFrames(), 16u);
  const auto data = Ramp(20, 0);
  EXPECT_EQ(ring.Write(data.data(), 20), 16u);
  EXPECT_EQ(ring.freeFrames(), 0u);
  std::vector<float> out(2 * 10);
  ring.Read(out.data(), 10);
  // Wraps around the end of the storage.
  const auto more = Ramp(10, 100);
  // Reading 10 of 16 frames leaves 6, so these 10 fill the ring exactly.
  EXPECT_EQ(ring.Write(more.data(), 10), 10u);
  std::vector<float> rest(2 * 16);
  EXPECT_EQ(ring.Read(rest.data(), 16), 16u);
  EXPECT_EQ(rest[0], 10.0f);  // what was left of the first write
  EXPECT_EQ(rest[10], 15.0f);
  EXPECT_EQ(rest[12], 100.0f);  // then the second write
  EXPECT_EQ(rest[31], 109.0f);
}

TEST(AudioRing, ProducerAndConsumerThreadsSeeEverySampleOnceInOrder) {
  // Neither the 37 frames read at a time nor the 50 written divide 256, so blocks keep straddling
  // the end of the storage.
  AudioRing ring(2, 256, 1);
  constexpr size_t kFrames = 200000;
  std::atomic<bool> ok{true};
  std::thread consumer([&] {
    std::vector<float> out(2 * 37);
    size_t next = 0;
    while (next < kFrames) {
      const size_t n = ring.Read(out.data(), 37);
      // Only the first n frames are data; the rest of the block is padding and must not be
      // checked.
      for (size_t i = 0; i < n; ++i) {
        // Numbers repeat every 4096 frames, which a float holds exactly and which is far more than
        // the ring can store.
        if (out[2 * i] != static_cast<float>(next % 4096) || out[2 * i + 1] != out[2 * i])
          ok = false;
        ++next;
      }
    }
  });
  std::vector<float> chunk(2 * 50);
  size_t sent = 0;
  while (sent < kFrames) {
    const size_t n = std::min<size_t>(50, kFrames - sent);
    for (size_t i = 0; i < n; ++i)
      chunk[2 * i] = chunk[2 * i + 1] = static_cast<float>((sent + i) % 4096);
    // A full ring accepts only part of a chunk, so the rest is offered again from where the last
    // write stopped, two samples per frame.
    size_t done = 0;
    while (done < n) done += ring.Write(chunk.data() + 2 * done, n - done);
    sent += n;
  }
  // The consumer uses the ring and the flag by reference, so it must finish before the result is
  // read and they go out of scope.
  consumer.join();
  EXPECT_TRUE(ok);
}

}  // namespace

#endif  // DRAGRACE_HAS_DESKTOP
