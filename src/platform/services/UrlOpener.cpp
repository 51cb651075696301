/*
 * Checks a web address, records it and, in Launch mode, hands it to the launcher if one is set or
 * else to a spawned opener process. Spawned process ids stay in children_ until ReapChildren or
 * WaitForChildren collects them.
 */
#include "platform/services/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/core/WebAddress.h"

extern char** environ;

namespace platform {

// Collects only what has finished; an opener still running is not waited for.
UrlOpener::~UrlOpener() { ReapChildren(); }

bool UrlOpener::Open(std::string_view url) {
  const std::string address(url);
  if (!IsWebAddress(url)) {
    log_.Warning("Refused to open \"" + address + "\": only http and https addresses are opened.");
    return false;
  }
  // Recorded before the launch, so the list also holds addresses whose launch then fails.
  opened_.push_back(address);
  if (mode_ == Mode::RecordOnly) {
    log_.Info("Open web address (not launched in this run): " + address);
    return true;
  }
  std::string why;
  const bool started = launcher_ ? launcher_(address, why) : Spawn(address, why);
  if (started) {
    log_.Info("Opening web address: " + address);
  } else {
    log_.Error("Could not open \"" + address + "\": " + (why.empty() ? "no reason given" : why));
  }
  return started;
}

// The address is argv[1] of the opener, no shell between: nothing in it is ever run.
bool UrlOpener::Spawn(const std::string& url, std::string& why) {
  ReapChildren();
  // argv needs writable character pointers, hence the local copies.
  std::string program = kOpenerProgram;
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t child = 0;
  // posix_spawnp returns the error number itself, so strerror takes rc and not errno.
  const int rc = ::posix_spawnp(&child, kOpenerProgram, nullptr, nullptr, argv, environ);
  if (rc != 0) {
    why = program + " could not be started (" + std::strerror(rc) + ")";
    return false;
  }
  children_.push_back(child);
  return true;
}

void UrlOpener::ReapChildren() {
  if (children_.empty()) return;
  std::erase_if(children_, [](pid_t child) {
    int status = 0;
    const pid_t r = ::waitpid(child, &status, WNOHANG);
    // A result of 0 means still running, so the entry stays. ECHILD means there is no such child
    // left to wait for; keeping that entry would retry it forever.
    return r == child || (r < 0 && errno == ECHILD);
  });
}

void UrlOpener::WaitForChildren() {
  for (pid_t child : children_) {
    int status = 0;
    // A signal can interrupt the wait, which is then simply repeated.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }
  children_.clear();
}

}  // namespace platform
