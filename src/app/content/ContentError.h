#pragma once
// A fault in the game content: which file, where in it (a JSON path such as
// `cars[2].car.gears[0].maxTransferSpeed`) and what is wrong. Stops the game before its
// first frame with exit status 2.
#include <stdexcept>
#include <string>

namespace app {

class ContentError : public std::runtime_error {
 public:
  ContentError(std::string file, std::string path, std::string what)
      : std::runtime_error(Compose(file, path, what)),
        file(std::move(file)),
        path(std::move(path)),
        what(std::move(what)) {}

  // "file: path: what" (the member `what` hides std::exception::what()).
  const char* message() const noexcept { return std::runtime_error::what(); }

  std::string file;
  std::string path;  // empty: the file as a whole
  std::string what;

 private:
  static std::string Compose(const std::string& file, const std::string& path,
                             const std::string& what) {
    std::string s = file;
    if (!path.empty()) s += ": " + path;
    s += ": " + what;
    return s;
  }
};

}  // namespace app
