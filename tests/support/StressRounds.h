#pragma once
// The size of the long-running tests: a short run in every test run (CI), the full one under
// `make stress` (which sets DRAGRACE_STRESS).
#include <cstdlib>

namespace testsupport {

inline int StressRounds(int shortRun, int fullRun) {
  const char* stress = std::getenv("DRAGRACE_STRESS");
  return stress != nullptr && stress[0] != '\0' && stress[0] != '0' ? fullRun : shortRun;
}

}  // namespace testsupport
