#include "app/App.h"

#include <cstdio>

namespace app {
int Main(int, char**) {
  std::puts("dragrace: not assembled yet");
  return 0;
}
}  // namespace app
