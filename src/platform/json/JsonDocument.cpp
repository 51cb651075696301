#include "platform/json/JsonDocument.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>
#include <vector>

namespace platform {

using nlohmann::json;

// ---- JsonValue ----

JsonValue::Kind JsonValue::kind() const {
  if (node_ == nullptr) return Kind::Absent;
  switch (node_->type()) {
    case json::value_t::boolean:
      return Kind::Bool;
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
      return Kind::Integer;
    case json::value_t::number_float:
      return Kind::Fraction;
    case json::value_t::string:
      return Kind::Text;
    case json::value_t::array:
      return Kind::List;
    case json::value_t::object:
      return Kind::Object;
    default:
      return Kind::Null;
  }
}

const char* JsonValue::KindName() const {
  switch (kind()) {
    case Kind::Absent:
      return "nothing";
    case Kind::Null:
      return "null";
    case Kind::Bool:
      return "a bool";
    case Kind::Integer:
      return "an integer";
    case Kind::Fraction:
      return "a number with a fraction";
    case Kind::Text:
      return "text";
    case Kind::List:
      return "a list";
    case Kind::Object:
      return "an object";
  }
  return "an unsupported value";
}

bool JsonValue::AsBool() const { return IsBool() && node_->get<bool>(); }

double JsonValue::AsDouble() const { return IsNumber() ? node_->get<double>() : 0.0; }

std::string_view JsonValue::AsText() const {
  return IsText() ? std::string_view(node_->get_ref<const std::string&>()) : std::string_view{};
}

JsonValue::Fit JsonValue::Whole(int64_t min, int64_t max, int64_t& out) const {
  if (node_ == nullptr) return Fit::NotANumber;
  if (node_->is_number_unsigned()) {
    const auto u = node_->get<uint64_t>();
    if (max < 0 || u > static_cast<uint64_t>(max)) return Fit::OutOfRange;
    out = static_cast<int64_t>(u);
    return static_cast<int64_t>(u) < min ? Fit::OutOfRange : Fit::Fits;
  }
  if (node_->is_number_integer()) {
    const auto i = node_->get<int64_t>();
    if (i < min || i > max) return Fit::OutOfRange;
    out = i;
    return Fit::Fits;
  }
  if (!node_->is_number_float()) return Fit::NotANumber;
  const double d = node_->get<double>();
  if (d != std::floor(d)) return Fit::Fraction;
  // Compared as doubles: the bounds of int64 are not all exact doubles, so stay inside them.
  if (d < static_cast<double>(min) || d > static_cast<double>(max) || d >= 0x1p63 || d < -0x1p63)
    return Fit::OutOfRange;
  out = static_cast<int64_t>(d);
  return out < min || out > max ? Fit::OutOfRange : Fit::Fits;
}

size_t JsonValue::size() const {
  if (node_ == nullptr || !(node_->is_array() || node_->is_object())) return 0;
  return node_->size();
}

JsonValue JsonValue::operator[](size_t index) const {
  if (node_ == nullptr || !node_->is_array() || index >= node_->size()) return JsonValue();
  return JsonValue(&(*node_)[index]);
}

JsonValue JsonValue::Member(std::string_view name) const {
  if (node_ == nullptr || !node_->is_object()) return JsonValue();
  const auto& object = node_->get_ref<const json::object_t&>();
  auto it = object.find(name);
  return it == object.end() ? JsonValue() : JsonValue(&it->second);
}

void JsonValue::VisitMembers(void* fn, void (*call)(void*, std::string_view, JsonValue)) const {
  if (node_ == nullptr || !node_->is_object()) return;
  for (const auto& [name, value] : node_->get_ref<const json::object_t&>())
    call(fn, name, JsonValue(&value));
}

std::string JsonValue::ToText() const {
  if (node_ == nullptr) return {};
  return node_->dump(-1, ' ', false, json::error_handler_t::replace);
}

// ---- parsing ----

namespace {

constexpr size_t kBytesPerMegabyte = size_t{1} << 20;

std::string SizeText(size_t bytes) {
  if (bytes % kBytesPerMegabyte == 0) return std::to_string(bytes / kBytesPerMegabyte) + " MB";
  return std::to_string(bytes) + " bytes";
}

// Builds the tree from the parser's events, keeping the path of the value being read for
// messages, and stops before a list or object would nest deeper than the limit. The parser
// itself keeps its state in a list, not on the call stack.
class TreeBuilder {
 public:
  TreeBuilder(json& root, const std::string& file, size_t maxDepth)
      : root_(root), file_(file), maxDepth_(maxDepth) {}

  std::optional<JsonError> fault;

  bool null() { return Put(json(nullptr)) != nullptr; }
  bool boolean(bool v) { return Put(json(v)) != nullptr; }
  bool number_integer(json::number_integer_t v) { return Put(json(v)) != nullptr; }
  bool number_unsigned(json::number_unsigned_t v) { return Put(json(v)) != nullptr; }
  bool number_float(json::number_float_t v, const std::string&) { return Put(json(v)) != nullptr; }
  bool string(std::string& v) { return Put(json(std::move(v))) != nullptr; }
  bool binary(json::binary_t&) { return false; }  // JSON text has no binary values

  bool start_object(size_t) { return Open(json::object()); }
  bool start_array(size_t) { return Open(json::array()); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }

  bool key(std::string& name) {
    key_ = name;
    slot_ = &(*stack_.back().container)[name];
    return true;
  }

  bool parse_error(size_t, const std::string& token, const nlohmann::detail::exception& e) {
    constexpr int kNumberOverflow = 406;
    if (e.id == kNumberOverflow) {
      fault = JsonError(file_, HerePath(), "number out of range: " + token);
    } else {
      std::string what = e.what();
      if (auto p = what.find("] "); p != std::string::npos) what = what.substr(p + 2);
      fault = JsonError(file_, "", "is not valid JSON: " + what);
    }
    return false;
  }

 private:
  struct Frame {
    json* container;
    size_t pathLength;  // of path_, the container's own path
  };

  // The path of the value the parser is at: the next entry of a list, the member just named.
  std::string HerePath() const {
    if (stack_.empty()) return {};
    std::string p = path_;
    const json& top = *stack_.back().container;
    if (top.is_array()) {
      // Appended piece by piece: GCC 12 at -O3 reports a false -Wrestrict overlap inside
      // the string insert that `"[" + std::to_string(...)` inlines to.
      p += '[';
      p += std::to_string(top.size());
      p += ']';
    } else {
      if (!p.empty()) p += '.';
      p += key_;
    }
    return p;
  }

  json* Put(json&& value) {
    if (stack_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    json& top = *stack_.back().container;
    if (top.is_array()) {
      top.push_back(std::move(value));
      return &top.back();
    }
    *slot_ = std::move(value);
    return slot_;
  }

  bool Open(json&& container) {
    if (stack_.size() >= maxDepth_) {
      fault = JsonError(file_, HerePath(),
                        "nested deeper than " + std::to_string(maxDepth_) + " lists and objects");
      return false;
    }
    const std::string here = HerePath();
    json* node = Put(std::move(container));
    path_ = here;
    stack_.push_back({node, path_.size()});
    return true;
  }

  bool Close() {
    stack_.pop_back();
    // Cut the path back to the parent's; the parent's key is no longer known, which matters
    // only for a fault right after a closing bracket, where the syntax message says where.
    path_.resize(stack_.empty() ? 0 : stack_.back().pathLength);
    key_.clear();
    return true;
  }

  json& root_;
  const std::string& file_;
  size_t maxDepth_;
  std::vector<Frame> stack_;
  std::string path_;
  std::string key_;
  json* slot_ = nullptr;
};

void Build(std::string_view text, const std::string& file, const JsonLimits& limits, json& out) {
  if (text.size() > limits.maxBytes)
    throw JsonError(file, "", "is larger than " + SizeText(limits.maxBytes));
  TreeBuilder builder(out, file, limits.maxDepth);
  const bool ok = json::sax_parse(text.begin(), text.end(), &builder);
  if (builder.fault) throw *builder.fault;
  if (!ok) throw JsonError(file, "", "is not valid JSON");
}

std::string SystemError(std::string_view what, int err) {
  return std::string(what) + " (" + std::strerror(err) + ")";
}

std::string ReadLimited(const std::filesystem::path& path, const std::string& file,
                        size_t maxBytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw JsonError(file, "", SystemError("cannot be read", errno));
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat info {};
  if (::fstat(fd, &info) != 0) throw JsonError(file, "", SystemError("cannot be read", errno));
  if (!S_ISREG(info.st_mode)) throw JsonError(file, "", "cannot be read (not a regular file)");
  const std::string tooLarge = "is larger than " + SizeText(maxBytes);
  if (static_cast<uintmax_t>(info.st_size) > maxBytes) throw JsonError(file, "", tooLarge);
  std::string text;
  text.reserve(static_cast<size_t>(info.st_size));
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw JsonError(file, "", SystemError("cannot be read", errno));
    if (n == 0) break;
    // The file may grow while it is read.
    if (text.size() + static_cast<size_t>(n) > maxBytes) throw JsonError(file, "", tooLarge);
    text.append(buffer, static_cast<size_t>(n));
  }
  return text;
}

// "cars[2].car.gears" -> "cars", 2, "car", "gears".
struct Step {
  std::string name;
  bool isIndex = false;
  size_t index = 0;
};

std::vector<Step> SplitPath(std::string_view path, const std::string& file) {
  std::vector<Step> steps;
  size_t i = 0;
  while (i < path.size()) {
    if (path[i] == '.') {
      ++i;
      continue;
    }
    if (path[i] == '[') {
      const size_t close = path.find(']', i);
      Step s;
      s.isIndex = true;
      const auto r = std::from_chars(path.data() + i + 1, path.data() + close, s.index);
      if (close == std::string_view::npos || r.ptr != path.data() + close)
        throw JsonError(file, std::string(path), "not a path");
      steps.push_back(std::move(s));
      i = close + 1;
      continue;
    }
    const size_t end = path.find_first_of(".[", i);
    const size_t stop = end == std::string_view::npos ? path.size() : end;
    steps.push_back({std::string(path.substr(i, stop - i)), false, 0});
    i = stop;
  }
  return steps;
}

json* Walk(json& node, const Step& step) {
  if (step.isIndex)
    return node.is_array() && step.index < node.size() ? &node[step.index] : nullptr;
  if (!node.is_object()) return nullptr;
  auto it = node.find(step.name);
  return it == node.end() ? nullptr : &*it;
}

}  // namespace

// ---- JsonDocument ----

JsonDocument::JsonDocument() : tree_(std::make_unique<json>(json::object())) {}
JsonDocument::~JsonDocument() = default;
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;

JsonDocument JsonDocument::Parse(std::string_view text, std::string file,
                                 const JsonLimits& limits) {
  JsonDocument doc;
  doc.file_ = std::move(file);
  Build(text, doc.file_, limits, *doc.tree_);
  return doc;
}

JsonDocument JsonDocument::Load(const std::filesystem::path& path, std::string file,
                                const JsonLimits& limits) {
  if (file.empty()) file = path.string();
  const std::string text = ReadLimited(path, file, limits.maxBytes);
  return Parse(text, std::move(file), limits);
}

JsonValue JsonDocument::root() const { return JsonValue(tree_.get()); }

void JsonDocument::Set(std::string_view path, std::string_view valueText) {
  json value;
  Build(valueText, file_, {}, value);
  const std::vector<Step> steps = SplitPath(path, file_);
  json* node = tree_.get();
  for (size_t i = 0; i + 1 < steps.size() && node != nullptr; ++i) node = Walk(*node, steps[i]);
  if (node == nullptr) throw JsonError(file_, std::string(path), "no such place");
  if (steps.empty()) {
    *node = std::move(value);
  } else if (steps.back().isIndex) {
    json* entry = Walk(*node, steps.back());
    if (entry == nullptr) throw JsonError(file_, std::string(path), "no such place");
    *entry = std::move(value);
  } else if (node->is_object()) {
    (*node)[steps.back().name] = std::move(value);
  } else {
    throw JsonError(file_, std::string(path), "no such place");
  }
}

void JsonDocument::Erase(std::string_view path) {
  const std::vector<Step> steps = SplitPath(path, file_);
  if (steps.empty()) throw JsonError(file_, "", "the root cannot be erased");
  json* node = tree_.get();
  for (size_t i = 0; i + 1 < steps.size() && node != nullptr; ++i) node = Walk(*node, steps[i]);
  if (node == nullptr || Walk(*node, steps.back()) == nullptr)
    throw JsonError(file_, std::string(path), "no such place");
  if (steps.back().isIndex)
    node->erase(steps.back().index);
  else
    node->erase(steps.back().name);
}

std::string JsonDocument::Text(JsonStyle style) const {
  if (style == JsonStyle::Compact)
    return tree_->dump(-1, ' ', false, json::error_handler_t::replace);
  return tree_->dump(1, ' ', false, json::error_handler_t::replace) + "\n";
}

}  // namespace platform
