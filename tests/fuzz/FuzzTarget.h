#pragma once
// One fuzz target per reader of outside input (save file, stored settings, content, language
// files, interface layout, scripts). Built with clang's libFuzzer (tools/fuzz, `make fuzz`)
// each target is a program of its own; in the test build every target instead runs over its
// seed corpus and the regression cases (FuzzReplayTest.cpp), under the sanitizers too.
//
//   DRAGRACE_FUZZ_TARGET(savefile) { ... read input ...; }
//
// A target returns normally for every input; a fault it finds crashes (the sanitizers) or
// traps (a broken promise such as a round trip that changes the text).
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace fuzz {

using Target = void (*)(std::string_view input);

// Every target of the program, by name (the replay test walks them).
std::vector<std::pair<const char*, Target>>& Targets();

struct Registration {
  Registration(const char* name, Target target) { Targets().emplace_back(name, target); }
};

// A promise of the reader that an input broke: stops the run where the fuzzer sees it.
inline void Require(bool holds) {
  if (!holds) __builtin_trap();
}

}  // namespace fuzz

#ifdef DRAGRACE_LIBFUZZER
#define DRAGRACE_FUZZ_TARGET(name)                                               \
  static void FuzzOne_##name(std::string_view input);                            \
  extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {      \
    FuzzOne_##name(std::string_view(reinterpret_cast<const char*>(data), size)); \
    return 0;                                                                    \
  }                                                                              \
  static void FuzzOne_##name(std::string_view input)
#else
#define DRAGRACE_FUZZ_TARGET(name)                                              \
  static void FuzzOne_##name(std::string_view input);                           \
  static const fuzz::Registration kRegistration_##name(#name, &FuzzOne_##name); \
  static void FuzzOne_##name(std::string_view input)
#endif
