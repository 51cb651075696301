/*
 * Strips "(Clone)" from a copy of the name wherever it stands.
 */
#include "ui/CorrectName.h"

namespace game::GameHelp {

std::string CorrectName(std::string_view currentName) {
  static constexpr std::string_view kCloneSuffix = "(Clone)";
  std::string name(currentName);
  for (size_t at = name.find(kCloneSuffix); at != std::string::npos;
       at = name.find(kCloneSuffix, at)) {
    // The search resumes at the same position, which catches adjacent suffixes:
    // "Car(Clone)(Clone)" becomes "Car".
    name.erase(at, kCloneSuffix.size());
  }
  return name;
}

}  // namespace game::GameHelp
