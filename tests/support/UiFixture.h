#pragma once
// A runtime with the interface module, a screen of 1000 x 500 and an empty scene, plus
// helpers to build interface trees in it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiModule.h"

namespace uitest {

using namespace platform;

struct UiFixture : ::testing::Test {
  Runtime rt;
  UiModule& ui;

  UiFixture() : ui(rt.AddModule(std::make_unique<UiModule>(rt, 1000, 500))) {
    rt.AddScene("ui", [](Scene&) {});
    rt.LoadSceneNow(0);
  }

  Scene& scene() { return rt.activeScene(); }

  SceneObject& MakeCanvas(std::string name, int sortOrder = 0) {
    SceneObject& o = scene().CreateObject(std::move(name));
    o.AddComponent<Canvas>().sortOrder = sortOrder;
    return o;
  }

  // An element with a rectangle at (x, y, w, h) in its parent (anchored at the parent's
  // lower-left corner, pivot at its own).
  SceneObject& MakeElement(std::string name, SceneObject& parent, Rect r) {
    SceneObject& o = scene().CreateObject(std::move(name), &parent);
    auto& rt_ = o.AddComponent<RectTransform>();
    rt_.anchorMin = rt_.anchorMax = rt_.pivot = {0, 0};
    rt_.sizeDelta = {r.width, r.height};
    rt_.anchoredPosition = {r.x, r.y};
    return o;
  }

  Image& MakeImage(std::string name, SceneObject& parent, Rect r) {
    return MakeElement(std::move(name), parent, r).AddComponent<Image>();
  }

  // A button with its own image as target graphic.
  Button& MakeButton(std::string name, SceneObject& parent, Rect r) {
    Image& img = MakeImage(std::move(name), parent, r);
    Button& b = img.object().AddComponent<Button>();
    b.targetGraphic = img;
    return b;
  }

  void Frame(float dt = 1.0f / 60) { rt.RunFrame(dt); }
};

}  // namespace uitest
