#pragma once
// Writes one JSON text, value by value, members in the order they are added:
//   JsonBuilder b;                       // the root is an object
//   b.Int("currentScore", 5);
//   b.BeginList("purchasedCars"); b.Text("", "police"); b.End();
//   std::string text = b.Finish(JsonStyle::Compact);
// Inside a list the names are left out. Floats are written as the shortest decimal that reads
// back as the same float (0.1, not 0.100000001490116); text that is not valid UTF-8 is written
// with replacement characters rather than failing.
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/JsonDocument.h"

namespace platform {

class JsonBuilder {
 public:
  JsonBuilder();
  ~JsonBuilder();
  JsonBuilder(const JsonBuilder&) = delete;
  JsonBuilder& operator=(const JsonBuilder&) = delete;

  void Int(std::string_view name, int64_t v);
  void Float(std::string_view name, float v);
  void Bool(std::string_view name, bool v);
  void Text(std::string_view name, std::string_view v);
  void BeginObject(std::string_view name);
  void BeginList(std::string_view name);
  void End();

  std::string Finish(JsonStyle style) const;

  // One text as a JSON string literal, quotes and escapes included (for log lines).
  static std::string Quoted(std::string_view text);

 private:
  nlohmann::ordered_json& Add(std::string_view name, nlohmann::ordered_json&& value);

  std::unique_ptr<nlohmann::ordered_json> root_;
  std::vector<nlohmann::ordered_json*> stack_;
};

}  // namespace platform
