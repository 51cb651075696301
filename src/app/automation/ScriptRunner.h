#pragma once
// Runs a parsed script against a session, frame by frame, and gives the exit status:
// 0 every command ran and every expectation held, 1 an expectation failed or a command could
// not be carried out (the message names the line and why).
#include <iosfwd>
#include <vector>

#include "app/Session.h"
#include "app/automation/Paths.h"
#include "app/automation/Script.h"

namespace app {

class ScriptRunner {
 public:
  ScriptRunner(Session& session, std::ostream& out, std::ostream& err);

  int Run(const std::vector<Command>& commands);

 private:
  // false: the game quit while frames were running.
  bool Frames(long long count);
  bool WaitSeconds(double seconds);
  int Until(const Command& c);
  int Pointer(const Command& c);
  int Fail(const Command& c, const std::string& why);

  Session& session_;
  PathResolver paths_;
  std::ostream& out_;
  std::ostream& err_;
};

}  // namespace app
