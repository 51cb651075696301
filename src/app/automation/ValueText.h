#pragma once
// How automation prints values and compares them: integers in decimal, floats in the
// shortest form that reads back exactly, bools as true/false, and "none" for an unset
// reference, an absent key or a path that does not apply.
#include <cstdint>
#include <string>
#include <string_view>

#include "app/automation/Script.h"
#include "platform/core/Math.h"

namespace app {

inline constexpr std::string_view kNone = "none";

std::string FormatInt(int64_t v);
std::string FormatFloat(float v);
std::string FormatBool(bool v);
std::string FormatVec(const float* v, size_t count);  // "x,y[,z[,w]]"
std::string FormatColor(const platform::Color& c);    // "r,g,b,a"

// Numbers compare as numbers when both sides parse as numbers; everything else as text.
bool Compare(std::string_view actual, CompareOp op, std::string_view wanted);

}  // namespace app
