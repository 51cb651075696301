#pragma once
// A fault in a content file read by the engine layer: the file, the JSON path inside it
// (empty: the file as a whole) and what is wrong. The application turns it into its content
// error (exit status 2).
#include <string>

namespace platform {

struct ContentFault {
  std::string file;
  std::string path;
  std::string what;

  std::string Message() const {
    std::string s = file;
    if (!path.empty()) s += ": " + path;
    return s + ": " + what;
  }
};

}  // namespace platform
