#pragma once

namespace app {
// The whole program: command line, content, scenes, the frame loop; returns the exit status.
int Main(int argc, char** argv);
}  // namespace app
