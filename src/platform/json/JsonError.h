#pragma once
// A fault in a JSON file: which file, where in it (a JSON path such as
// `cars[2].car.gears[0].maxTransferSpeed`; empty for the file as a whole) and what is wrong.
// Every reader of the game's JSON files reports its faults with this one type: content faults
// stop the game with exit status 2, data-folder faults keep the file aside.
#include <stdexcept>
#include <string>

namespace platform {

class JsonError : public std::runtime_error {
 public:
  // No fault yet (an out-parameter to be filled).
  JsonError() : JsonError("", "", "") {}
  JsonError(std::string file, std::string path, std::string fault)
      : std::runtime_error(Compose(file, path, fault)),
        file(std::move(file)),
        path(std::move(path)),
        fault(std::move(fault)) {}

  // "file: path: fault".
  const char* message() const noexcept { return what(); }

  std::string file;
  std::string path;
  std::string fault;

  static std::string Compose(const std::string& file, const std::string& path,
                             const std::string& fault) {
    std::string s = file;
    if (!path.empty()) s += ": " + path;
    return s + ": " + fault;
  }
};

}  // namespace platform
