/*
 * Hands out space for a frame's vertices and gets them to the graphics card. After one Init, each
 * frame runs BeginFrame, then Allocate, writing and Commit as often as needed, then the draws,
 * then EndFrame. With persistent mapping the writes land in the buffer itself and fences guard its
 * regions; otherwise they land in staging_ and Commit uploads them.
 */
#include "platform/backend/desktop/StreamBuffer.h"

#include <cstdlib>

namespace platform {

StreamBuffer::~StreamBuffer() {
  for (GLsync& f : fences_)
    if (f != nullptr) glDeleteSync(f);
  if (persistent_ && buffer_) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer_.get());
    glUnmapBuffer(GL_ARRAY_BUFFER);
  }
  std::free(staging_);
}

void StreamBuffer::Init(size_t bytesPerFrame) {
  regionBytes_ = bytesPerFrame;
  buffer_ = MakeBuffer();
  glBindBuffer(GL_ARRAY_BUFFER, buffer_.get());
  persistent_ = epoxy_gl_version() >= 44 || epoxy_has_gl_extension("GL_ARB_buffer_storage");
  if (persistent_) {
    const GLbitfield flags = GL_MAP_WRITE_BIT | GL_MAP_PERSISTENT_BIT | GL_MAP_COHERENT_BIT;
    const auto total = static_cast<GLsizeiptr>(regionBytes_ * kRegions);
    glBufferStorage(GL_ARRAY_BUFFER, total, nullptr, flags);
    mapped_ = static_cast<std::byte*>(glMapBufferRange(GL_ARRAY_BUFFER, 0, total, flags));
    persistent_ = mapped_ != nullptr;
  }
  if (!persistent_) {
    // One region is enough: each frame's upload replaces the whole.
    buffer_ = MakeBuffer();
    glBindBuffer(GL_ARRAY_BUFFER, buffer_.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(regionBytes_), nullptr, GL_STREAM_DRAW);
    staging_ = static_cast<std::byte*>(std::malloc(regionBytes_));
    mapped_ = staging_;
  }
}

void StreamBuffer::BeginFrame() {
  used_ = 0;
  if (!persistent_) return;
  region_ = (region_ + 1) % kRegions;
  if (GLsync& fence = fences_[region_]; fence != nullptr) {
    // The flush bit submits the fence itself, which might otherwise still sit unsent; the limit is
    // one second, in nanoseconds.
    glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, 1'000'000'000);
    glDeleteSync(fence);
    fence = nullptr;
  }
}

std::span<std::byte> StreamBuffer::Allocate(size_t bytes, size_t alignment, size_t& offset) {
  // Rounds up to a multiple of alignment, which must not be zero: with 10 bytes used and alignment
  // 16, start is 16.
  const size_t start = (used_ + alignment - 1) / alignment * alignment;
  if (mapped_ == nullptr || start + bytes > regionBytes_) return {};
  used_ = start + bytes;
  const size_t base = persistent_ ? static_cast<size_t>(region_) * regionBytes_ : 0;
  offset = base + start;
  return {mapped_ + offset, bytes};
}

void StreamBuffer::Commit(size_t offset, size_t bytes) {
  if (persistent_ || bytes == 0) return;
  glBindBuffer(GL_ARRAY_BUFFER, buffer_.get());
  glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes),
                  staging_ + offset);
}

void StreamBuffer::EndFrame() {
  if (persistent_) {
    // Must follow the frame's draws, as a fence covers only commands issued before it.
    fences_[region_] = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  }
}

}  // namespace platform
