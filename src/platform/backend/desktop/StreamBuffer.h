#pragma once
// A vertex buffer the CPU writes into every frame without handing the driver a new copy: one
// buffer mapped once for the program's life (where the driver offers persistent mapping), cut
// into a few frames' worth of space used in turn, each guarded by a fence so nothing is
// overwritten while the graphics card may still read it. Without persistent mapping, each
// frame's data goes up in one upload into the same buffer.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/backend/desktop/GlObjects.h"

namespace platform {

class StreamBuffer {
 public:
  static constexpr int kRegions = 3;

  StreamBuffer() = default;
  StreamBuffer(const StreamBuffer&) = delete;
  StreamBuffer& operator=(const StreamBuffer&) = delete;
  ~StreamBuffer();

  // bytesPerFrame: the most one frame writes. Needs a current context.
  void Init(size_t bytesPerFrame);
  GLuint buffer() const { return buffer_.get(); }
  size_t capacity() const { return regionBytes_; }

  // Starts this frame's region: waits (rarely) until the card is done with it.
  void BeginFrame();
  // Room for bytes in this frame's region: where to write, and the offset in the buffer to
  // draw from; an empty span when the region is full.
  std::span<std::byte> Allocate(size_t bytes, size_t alignment, size_t& offset);
  // What was written at offset is ready to draw from (an upload without persistent mapping).
  void Commit(size_t offset, size_t bytes);
  // Fences the region: the card is done with it once the fence passes.
  void EndFrame();

 private:
  GlBuffer buffer_;
  std::byte* mapped_ = nullptr;  // persistent mapping, or the staging copy
  std::byte* staging_ = nullptr;
  size_t regionBytes_ = 0;
  size_t used_ = 0;
  int region_ = 0;
  bool persistent_ = false;
  GLsync fences_[kRegions] = {};
};

}  // namespace platform
