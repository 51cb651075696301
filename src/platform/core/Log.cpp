#include "platform/core/Log.h"

namespace platform {

namespace {
const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "info";
}
}  // namespace

Log::~Log() {
  if (file_ != nullptr) std::fclose(file_);
}

void Log::OpenFile(const std::filesystem::path& path) {
  std::lock_guard lock(mutex_);
  if (file_ != nullptr) std::fclose(file_);
  file_ = path.empty() ? nullptr : std::fopen(path.c_str(), "w");
}

void Log::Write(LogLevel level, std::string_view text) {
  std::lock_guard lock(mutex_);
  lines_.emplace_back(text);
  if (echo_) std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), int(text.size()), text.data());
  if (file_ != nullptr) {
    std::fprintf(file_, "[%s] %.*s\n", Prefix(level), int(text.size()), text.data());
    std::fflush(file_);
  }
}

std::string Log::Joined() const {
  std::lock_guard lock(mutex_);
  std::string out;
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (i > 0) out += '\n';
    out += lines_[i];
  }
  return out;
}

std::vector<std::string> Log::Lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

bool Log::Contains(std::string_view text) const {
  std::lock_guard lock(mutex_);
  for (const auto& l : lines_)
    if (l.find(text) != std::string::npos) return true;
  return false;
}

size_t Log::Count() const {
  std::lock_guard lock(mutex_);
  return lines_.size();
}

}  // namespace platform
