#pragma once
// The skin's drawing scale, kept as a DPI: 96 draws the art pixel for pixel, 144 at one and a
// half times, 192 at twice. Integer arithmetic throughout, so every window and test computes
// the same pixels for the same scale.
namespace kd::skin {

struct Size {
  int width = 0;
  int height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

// Edges, right and bottom exclusive.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

class SkinScale {
public:
  static constexpr int kBaseDpi = 96;
  // Scales beyond this are refused as nonsense (a 727-pixel window would be 30 000 wide).
  static constexpr int kMaxDpi = 96 * 40;

  constexpr SkinScale() = default;
  // Clamped to [kBaseDpi, kMaxDpi]: the skin never shrinks below its own pixels.
  explicit constexpr SkinScale(int dpi) : m_dpi(dpi < kBaseDpi ? kBaseDpi : dpi > kMaxDpi ? kMaxDpi : dpi) {}

  constexpr int Dpi() const { return m_dpi; }
  constexpr bool IsIdentity() const { return m_dpi == kBaseDpi; }

  // v * dpi / 96, rounded half away from zero.
  int Length(int v) const;
  Size Of(Size size) const;
  // Each edge scaled on its own: rectangles that touch at 96 DPI still touch when scaled.
  Rect Of(Rect rect) const;
  // The height, in pixels, of a font of `points` at this scale, as the dialog manager
  // computes it at a display of this DPI (negative: character height, not cell height).
  int FontHeight(int points) const;

  friend bool operator==(const SkinScale&, const SkinScale&) = default;

private:
  int m_dpi = kBaseDpi;
};

// The scale for a window whose skin is `base` at 96 DPI, on a display of `dpi` whose work area
// is `workArea`: the display's own, capped to the largest that still fits the work area, and
// never below 96 (a work area smaller than the skin leaves it at its own size). A dpi of 0 or
// less, or an empty work area, counts as "unknown" for that input.
SkinScale ScaleForDisplay(int dpi, Size base, Size workArea);

}  // namespace kd::skin
