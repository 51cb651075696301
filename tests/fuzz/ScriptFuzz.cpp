// Automation scripts: any text is a list of commands within the limits, or a bad line.
#include "FuzzTarget.h"
#include "app/automation/Script.h"

DRAGRACE_FUZZ_TARGET(script) {
  try {
    for (const app::Command& c : app::ParseScript(input)) {
      fuzz::Require(c.seconds >= 0 && c.seconds <= app::kMaxScriptSeconds);
      fuzz::Require(c.frames >= 0 && c.frames <= app::kMaxScriptFrames);
    }
  } catch (const app::ScriptError&) {
  }
}
