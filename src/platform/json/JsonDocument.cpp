/*
 * Turns a file or a text into a JsonDocument that owns its tree. Load reads the file into memory
 * under the byte limit and hands the text to Parse, which fills the tree through ParseJsonText.
 * The file name is settled before anything is opened, so that read faults and parse faults carry
 * the same one.
 */
#include "platform/json/JsonDocument.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "platform/json/JsonTextParser.h"

namespace platform {

using nlohmann::json;

namespace {

std::string SystemError(std::string_view what, int err) {
  return std::string(what) + " (" + std::strerror(err) + ")";
}

std::string ReadLimited(const std::filesystem::path& path, const std::string& file,
                        size_t maxBytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw JsonError(file, "", SystemError("cannot be read", errno));
  struct Closer {
    // Closes the descriptor on each way out, including the throws below.
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat info {};
  // Asks the open descriptor, not the path, so the type and size belong to the very file that is
  // read even if the path is replaced meanwhile.
  if (::fstat(fd, &info) != 0) throw JsonError(file, "", SystemError("cannot be read", errno));
  if (!S_ISREG(info.st_mode)) throw JsonError(file, "", "cannot be read (not a regular file)");
  const std::string tooLarge = "is larger than " + JsonSizeText(maxBytes);
  if (static_cast<uintmax_t>(info.st_size) > maxBytes) throw JsonError(file, "", tooLarge);
  std::string text;
  text.reserve(static_cast<size_t>(info.st_size));
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    // A signal interrupted the read before any data arrived; this is not a fault, so it is tried
    // again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw JsonError(file, "", SystemError("cannot be read", errno));
    if (n == 0) break;
    // The file may grow while it is read.
    if (text.size() + static_cast<size_t>(n) > maxBytes) throw JsonError(file, "", tooLarge);
    text.append(buffer, static_cast<size_t>(n));
  }
  return text;
}

}  // namespace

JsonDocument::JsonDocument() : tree_(std::make_unique<json>(json::object())) {}
// The destructor and moves are defined here because the header only declares the json type, and
// unique_ptr needs it complete to delete the tree.
JsonDocument::~JsonDocument() = default;
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;

JsonDocument JsonDocument::Parse(std::string_view text, std::string file,
                                 const JsonLimits& limits) {
  JsonDocument doc;
  doc.file_ = std::move(file);
  ParseJsonText(text, doc.file_, limits, *doc.tree_);
  return doc;
}

JsonDocument JsonDocument::Load(const std::filesystem::path& path, std::string file,
                                const JsonLimits& limits) {
  if (file.empty()) file = path.string();
  const std::string text = ReadLimited(path, file, limits.maxBytes);
  return Parse(text, std::move(file), limits);
}

JsonValue JsonDocument::root() const { return JsonValue(tree_.get()); }

}  // namespace platform
