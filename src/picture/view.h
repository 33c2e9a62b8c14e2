// How a picture lies on the screen pixels of the control that shows it: the
// one mapping between the two, for painting, clicks, digits and repaints.
//
// A picture pixel (X, Y) covers the screen square from Origin + (X, Y) * F
// with side F, where F = Scale * Zoom: Scale is the factor the whole window
// is drawn at (1 at rest), Zoom the player's (1 to MaxZoom). A screen pixel
// shows the picture pixel under its centre (nearest pixel), so a picture pixel
// is floor(F) or ceil(F) screen pixels wide and, with F >= 1, never dropped.
// At Scale 1 and Zoom 1 the picture lies unscaled at the top-left corner: the
// identity.
#pragma once

#include <cstdint>

#include "picture/color.h"

namespace tintbox {

class TView {
 public:
  static constexpr double MaxZoom = 8;
  // One zoom step: the cube root of 2, so that three steps double the zoom
  // and 2x, 4x and 8x are reached exactly.
  static constexpr double StepFactor = 1.2599210498948732;
  static constexpr int32_t MaxSteps = 9;  // 1x to 8x

  // The picture's size in its own pixels, and the control's client size in
  // screen pixels; the zoom and the origin stay, as far as the picture stays
  // in view.
  void SetPicture(int32_t AWidth, int32_t AHeight);
  void SetClient(int32_t AWidth, int32_t AHeight);
  // The window's factor; the zoom and the part in view stay.
  void SetScale(double AFactor);

  double Scale() const { return FScale; }
  double Zoom() const { return FZoom; }
  double Factor() const { return FScale * FZoom; }
  bool Zoomed() const { return FZoom > 1; }
  double OriginX() const { return FOriginX; }
  double OriginY() const { return FOriginY; }
  int32_t PictureWidth() const { return FPicW; }
  int32_t PictureHeight() const { return FPicH; }
  int32_t ClientWidth() const { return FClientW; }
  int32_t ClientHeight() const { return FClientH; }

  // The zoom AZoom (held to 1 .. MaxZoom) with the picture point under the
  // screen point (AX, AY) kept there, as far as the picture stays in view:
  // it shows at least as much of itself as at 1x (one as large as the
  // control covers it).
  // At 1x the picture goes back to the top-left corner.
  void ZoomAt(double AZoom, double AX, double AY);
  // ASteps zoom steps in (positive) or out from the zoom now, about the
  // screen point (AX, AY); from a zoom between steps, the first step goes to
  // the next one.
  void StepAt(int32_t ASteps, double AX, double AY);
  // The same about the middle of the control.
  void StepAtCentre(int32_t ASteps);
  // Back to 1x.
  void Reset();
  // Moves the picture by (ADX, ADY) screen pixels, as far as it stays in view.
  void PanBy(double ADX, double ADY);

  // The picture pixel that screen pixel (AX, AY) shows; it may lie outside
  // the picture.
  TPoint PictureAt(int32_t AX, int32_t AY) const;
  // The picture point (in picture pixels, not rounded) under screen point (AX, AY).
  double PictureX(double AX) const { return (AX - FOriginX) / Factor(); }
  double PictureY(double AY) const { return (AY - FOriginY) / Factor(); }
  // The screen point of picture point (AX, AY).
  double ScreenX(double AX) const { return FOriginX + AX * Factor(); }
  double ScreenY(double AY) const { return FOriginY + AY * Factor(); }
  // The screen pixels that show picture pixels of APart (Right, Bottom
  // exclusive), not held to the control.
  TRect ScreenRect(const TRect& APart) const;
  // The picture pixels the control shows, whole or in part, held to the picture.
  TRect VisiblePart() const;

 private:
  // The first screen pixel whose centre lies at or past picture coordinate A
  // on an axis whose picture starts at AOrigin.
  int64_t FirstScreen(double AOrigin, double A) const;
  void Clamp();

  int32_t FPicW = 0, FPicH = 0;
  int32_t FClientW = 0, FClientH = 0;
  double FScale = 1;
  double FZoom = 1;
  double FOriginX = 0, FOriginY = 0;  // where picture pixel (0, 0) begins on the screen
};

}  // namespace tintbox
