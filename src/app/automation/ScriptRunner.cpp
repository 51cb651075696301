/*
 * Carries out parsed commands one after another on the thread that calls Run, advancing the
 * session's frames as commands ask for them. Wait, frames and until run frames; the other commands
 * act at once between two frames, so their effects on later frames need one of those three after
 * them. Values and elements are looked up through the path resolver at the moment of the command.
 * A nonzero status from any command ends the run and becomes the exit status.
 */
#include "app/automation/ScriptRunner.h"

#include <ostream>

#include "app/automation/ValueText.h"
#include "platform/core/TerminalText.h"
#include "platform/ui/Button.h"

namespace app {

namespace {
// Unscaled time advances by float frame times: allow for their rounding.
constexpr double kTimeSlack = 1e-6;
}  // namespace

// The runner keeps references to the session and both streams, and the settings callback captures
// the session as well, so all three must outlive it.
ScriptRunner::ScriptRunner(Session& session, std::ostream& out, std::ostream& err)
    : session_(session),
      paths_(PathContext{&session.runtime(), session.dataDir(),
                         [&session](std::string_view key) { return session.StoredSetting(key); }}),
      out_(out),
      err_(err) {}

// Returns the failing status, so callers can write "return Fail(...)". The reason may hold game
// text and is made fit for the terminal here.
int ScriptRunner::Fail(const Command& c, const std::string& why) {
  err_ << "line " << c.line << ": " << platform::TerminalSafe(why) << std::endl;
  return 1;
}

// Quit is looked at before each frame and once after the last, so a quit in the final frame also
// gives false.
bool ScriptRunner::Frames(long long count) {
  for (long long i = 0; i < count; ++i) {
    if (session_.quit()) return false;
    session_.RunFrame();
  }
  return !session_.quit();
}

bool ScriptRunner::WaitSeconds(double seconds) {
  // The session's clock: it runs on while the application is in the background.
  const double end = session_.elapsed() + seconds - kTimeSlack;
  // Without the slack, a wait of 1 s whose frames add up to 0.9999998 would run one frame too
  // many; with it, the end is 0.999999 and the loop stops.
  while (session_.elapsed() < end) {
    if (session_.quit()) return false;
    session_.RunFrame();
  }
  return !session_.quit();
}

// The order of the checks matters. The value is compared first, so a condition that becomes true
// on the last frame, or on the frame in which the game quits, still succeeds. A time-out of 0
// therefore reads the value once and runs no frame.
int ScriptRunner::Until(const Command& c) {
  const double deadline = session_.elapsed() + c.seconds - kTimeSlack;
  for (;;) {
    std::string actual = paths_.Value(c.path);
    if (Compare(actual, c.op, c.value)) return 0;
    if (session_.elapsed() >= deadline) {
      return Fail(c, "until timed out after " + FormatFloat(static_cast<float>(c.seconds)) +
                         " s: " + c.path + " = " + actual + ", wanted " +
                         std::string(CompareOpText(c.op)) + " " + c.value);
    }
    if (session_.quit())
      return Fail(c, "the game quit before " + c.path + " " + std::string(CompareOpText(c.op)) +
                         " " + c.value);
    session_.RunFrame();
  }
}

// Expects a Click, Press or Release command; the default branch below is Release.
int ScriptRunner::Pointer(const Command& c) {
  std::string why;
  platform::SceneObject* element = paths_.Element(c.path, why);
  if (element == nullptr) return Fail(c, why);
  // Tested ahead of the switch, so it applies to all three commands.
  if (!element->activeInHierarchy()) return Fail(c, c.path + " is not visible");
  platform::UiModule& ui = session_.ui();
  switch (c.kind) {
    case CommandKind::Click: {
      // A click needs a button on the element itself. Press and release hand over the scene object
      // and let the interface module decide.
      auto* button = element->GetComponent<platform::Button>();
      if (button == nullptr) return Fail(c, c.path + " is not a button");
      if (!button->interactable() || !button->isActiveAndEnabled())
        return Fail(c, c.path + " is not interactable");
      if (!ui.Tap(*button)) return Fail(c, c.path + " did not take the tap");
      return 0;
    }
    case CommandKind::Press:
      if (!ui.Press(*element)) return Fail(c, c.path + " takes no press");
      return 0;
    default:
      if (!ui.Release(*element)) return Fail(c, c.path + ": no press is held");
      return 0;
  }
}

int ScriptRunner::Run(const std::vector<Command>& commands) {
  for (const Command& c : commands) {
    // Reached when an earlier command's frames ended the game. The remaining commands are reported
    // as not run with status 0, whereas a quit during an until is a failure.
    if (session_.quit()) {
      err_ << "line " << c.line << ": not run, the game has quit" << std::endl;
      return 0;
    }
    int status = 0;
    switch (c.kind) {
      case CommandKind::Wait:
        // The result is not needed: the check at the top of the loop notices a quit before the
        // next command.
        WaitSeconds(c.seconds);
        break;
      case CommandKind::Frames:
        Frames(c.frames);
        break;
      case CommandKind::Until:
        status = Until(c);
        break;
      case CommandKind::Click:
      case CommandKind::Press:
      case CommandKind::Release:
        status = Pointer(c);
        break;
      case CommandKind::Key:
        session_.keys().Key(c.path, c.down);
        break;
      case CommandKind::Print:
        // Values may be content text: no control character reaches the terminal.
        out_ << c.path << " = " << platform::TerminalSafe(paths_.Value(c.path), true) << std::endl;
        break;
      case CommandKind::Expect: {
        std::string actual = paths_.Value(c.path);
        if (!Compare(actual, c.op, c.value)) {
          err_ << "expect failed: line " << c.line << ": " << c.path << " = "
               << platform::TerminalSafe(actual, true) << ", wanted " << CompareOpText(c.op) << " "
               << platform::TerminalSafe(c.value) << std::endl;
          // Ends the run below, so commands after a failed expect are not carried out.
          status = 1;
        }
        break;
      }
      case CommandKind::AppPause:
        session_.SetInBackground(true);
        break;
      case CommandKind::AppResume:
        session_.SetInBackground(false);
        break;
      case CommandKind::Screenshot: {
        std::string error;
        if (!session_.backend().Screenshot(c.path, error))
          status = Fail(c, "screenshot failed: " + error);
        break;
      }
      case CommandKind::Quit:
        // Ends the script with success; later commands are left out without a message.
        return 0;
    }
    if (status != 0) return status;
  }
  return 0;
}

}  // namespace app
