#pragma once
// Where interface elements land in the window, in pixels with the origin at the bottom left
// (the interface's own convention): window coordinates of the pointer, the corners of a
// turned and scaled element, the part of a filled image that shows, the interface's symbols,
// the look of a disabled control, and the placement of text lines in a rectangle.
#include <array>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace platform {

// A window point (points, origin at the top left, as the window system reports them) to
// screen pixels with the origin at the bottom left. The drawable may have more pixels than
// the window has points (high-density screens).
Vec2 WindowToScreen(Vec2 windowPoint, Vec2 windowSize, Vec2 drawableSize);

// How an element's node turns (angleDeg, counter-clockwise on screen) and scales its
// rectangle about the pivot (fractions of the rectangle).
struct ElementPose {
  Vec2 pivot;  // pixels
  float cos = 1, sin = 0;
  Vec2 scale{1, 1};
  ElementPose() = default;
  ElementPose(const Rect& rect, Vec2 pivotFraction, float angleDeg, Vec2 scale);
  Vec2 Apply(Vec2 p) const;
};

// The four corners (bottom left, bottom right, top right, top left before turning) of a
// turned and scaled rectangle.
std::array<Vec2, 4> ElementCorners(const Rect& rect, Vec2 pivot, float angleDeg, Vec2 scale);

// A point of a filled shape: where it is, as fractions of the rectangle (0..1 each way).
// Triangles, three points each.
using FillTriangles = std::vector<Vec2>;

// The part of a filled image that shows for the amount (0..1): a bar growing from an edge
// (horizontal: origin 0 left, 1 right; vertical: 0 bottom, 1 top) or a sweep about a corner
// (radial 90: 0 bottom left, 1 top left, 2 top right, 3 bottom right), an edge's middle
// (radial 180: 0 bottom, 1 left, 2 top, 3 right) or the centre (radial 360: starting towards
// 0 bottom, 1 right, 2 top, 3 left), clockwise or not.
void FillShape(FillMethod method, int origin, bool clockwise, float amount, FillTriangles& out);

// A rectangle with rounded corners (how sliced images, the panels and buttons, look), as
// triangles in the rectangle's own units. The radius is held to half the shorter side.
void RoundedRectangle(const Rect& rect, float radius, FillTriangles& out);

// The point at a needle angle (degrees, counter-clockwise, 0 straight up) and radius from a
// centre.
Vec2 DialPoint(Vec2 centre, float radius, float angleDeg);

// A ring's piece between two needle angles (either order) and two radii, as triangles in
// pixels; a full disc with inner 0 and a sweep of 360.
void DialSector(Vec2 centre, float inner, float outer, float fromDeg, float toDeg,
                FillTriangles& out);

// A tick across the ring at a needle angle: from inner to outer radius, width pixels wide.
void DialTick(Vec2 centre, float inner, float outer, float angleDeg, float width,
              FillTriangles& out);

// A sprite's shape inside rect (pixels), as triangles in pixels: symbols keep to the
// rectangle's middle square; the frame outlines the rectangle with lines of lineWidth.
void SpriteShapeTriangles(SpriteShape shape, const Rect& rect, float lineWidth, FillTriangles& out);

// How a control that cannot be used now shows its colour: drained to grey and faded, so it
// reads as switched off on a light or a dark background alike, whatever its own colour.
Color DisabledLook(Color color);

// The width of the halo round a label over the scene (whole pixels, 1 to 4), for its font
// size under the interface scale.
int HaloWidth(int fontSize, float scale);

// The offset of a block of text of blockSize inside rect, by alignment: where the block's top
// left corner goes (pixels, origin at the bottom left, so y is the block's top edge).
Vec2 TextBlockOrigin(const Rect& rect, Vec2 blockSize, TextAnchor alignment);
// A line's horizontal offset within the block.
float TextLineOffset(float blockWidth, float lineWidth, TextAnchor alignment);

}  // namespace platform
