#pragma once
// Builds the tree of a JSON text from the parser's events, keeping the path of the value being
// read for messages, and stops before a list or object would nest deeper than the limit. The
// parser itself keeps its state in a list, not on the call stack. The events are the parser's
// names; a false return stops the parse.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/JsonError.h"

namespace platform {

class JsonTreeBuilder {
 public:
  JsonTreeBuilder(nlohmann::json& root, const std::string& file, size_t maxDepth);

  std::optional<JsonError> fault;

  bool null();
  bool boolean(bool v);
  bool number_integer(int64_t v);
  bool number_unsigned(uint64_t v);
  bool number_float(double v, const std::string&);
  bool string(std::string& v);
  template <class Binary>
  bool binary(Binary&) {
    return false;  // JSON text has no binary values
  }

  bool start_object(size_t);
  bool start_array(size_t);
  bool end_object();
  bool end_array();
  bool key(std::string& name);

  template <class ParseError>
  bool parse_error(size_t, const std::string& token, const ParseError& e) {
    return Fault(e.id, token, e.what());
  }

 private:
  struct Frame {
    nlohmann::json* container;
    size_t pathLength;  // of path_, the container's own path
  };

  bool Fault(int id, const std::string& token, std::string what);
  std::string HerePath() const;
  nlohmann::json* Put(nlohmann::json&& value);
  bool Open(nlohmann::json&& container);
  bool Close();

  nlohmann::json& root_;
  const std::string& file_;
  size_t maxDepth_;
  std::vector<Frame> stack_;
  std::string path_;
  std::string key_;
  nlohmann::json* slot_ = nullptr;
};

}  // namespace platform
