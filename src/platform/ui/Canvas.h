#pragma once
// The root of an interface tree. A canvas that has no canvas above it covers the whole
// screen; root canvases are drawn and hit in sort order (higher on top; equal orders by
// scene order, later on top). A canvas below another one is an ordinary element.
#include "platform/core/Component.h"

namespace platform {

class Canvas : public ComponentOf<Canvas> {
 public:
  static constexpr std::string_view kTypeName = "Canvas";

  int32_t sortOrder = 0;
  // Screen pixels per canvas unit (layouts made for one screen size scale to another).
  float scaleFactor = 1.0f;

  void Describe(Fields f) override { f("sortOrder", sortOrder)("scaleFactor", scaleFactor); }

  bool isRootCanvas() const;
  float effectiveScaleFactor() const { return scaleFactor > 0 ? scaleFactor : 1.0f; }
};

// Whether the object carries a canvas and no canvas is above it.
bool IsRootCanvas(const SceneObject& object);

}  // namespace platform
