#include "vehicle/GameHelp.h"

#include <algorithm>

namespace game::GameHelp {

bool IsBetween(float value, float bound1, float bound2) {
  return value >= std::min(bound1, bound2) && value <= std::max(bound1, bound2);
}

std::string CorrectName(std::string_view currentName) {
  static constexpr std::string_view kCloneSuffix = "(Clone)";
  std::string name(currentName);
  for (size_t at = name.find(kCloneSuffix); at != std::string::npos;
       at = name.find(kCloneSuffix, at)) {
    name.erase(at, kCloneSuffix.size());
  }
  return name;
}

}  // namespace game::GameHelp
