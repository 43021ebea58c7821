#include "ui/skin/win/RegionCreator.h"

namespace kd {

bool ReadDevicePixels(HBITMAP bitmap, std::vector<std::uint8_t>& buffer, PixelRows& rows) {
  BITMAP bm{};
  if (!bitmap || GetObjectW(bitmap, sizeof(bm), &bm) != sizeof(bm)) return false;
  if (bm.bmWidth <= 0 || bm.bmHeight <= 0 || !IsSupportedDepth(bm.bmBitsPixel)) return false;
  // GetBitmapBits hands out rows padded to a multiple of two bytes, whatever the bitmap's own
  // layout (a DIB section pads to four), so the stride is computed, not read.
  const std::size_t stride = (static_cast<std::size_t>(bm.bmWidth) * bm.bmBitsPixel + 15) / 16 * 2;
  const std::size_t total = stride * static_cast<std::size_t>(bm.bmHeight);
  if (total > 0x7FFFFFFF) return false;
  buffer.assign(total, 0);
  const LONG copied = GetBitmapBits(bitmap, static_cast<LONG>(total), buffer.data());
  if (copied <= 0) return false;
  rows = {buffer.data(), static_cast<std::size_t>(copied), bm.bmWidth, bm.bmHeight, stride, bm.bmBitsPixel};
  return true;
}

HRGN RegionFromRuns(const std::vector<PixelRun>& runs) {
  if (runs.empty()) return nullptr;
  // RGNDATA is a 32-byte header followed by the rectangles; two RECTs make room for the header
  // and keep the whole block aligned for RECT.
  static_assert(sizeof(RGNDATAHEADER) == 2 * sizeof(RECT));
  std::vector<RECT> block(2 + runs.size());
  auto* data = reinterpret_cast<RGNDATA*>(block.data());
  RECT bound{runs.front().left, runs.front().y, runs.front().right, runs.front().y + 1};
  RECT* rects = block.data() + 2;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const PixelRun& r = runs[i];
    rects[i] = {r.left, r.y, r.right, r.y + 1};
    if (r.left < bound.left) bound.left = r.left;
    if (r.right > bound.right) bound.right = r.right;
    if (r.y + 1 > bound.bottom) bound.bottom = r.y + 1;
  }
  data->rdh.dwSize = sizeof(RGNDATAHEADER);
  data->rdh.iType = RDH_RECTANGLES;
  data->rdh.nCount = static_cast<DWORD>(runs.size());
  data->rdh.nRgnSize = static_cast<DWORD>(runs.size() * sizeof(RECT));
  data->rdh.rcBound = bound;
  return ExtCreateRegion(nullptr, static_cast<DWORD>(block.size() * sizeof(RECT)), data);
}

HRGN CRegionCreator::CreateRegion(HBITMAP bitmap, COLORREF keyColour, WORD key16) {
  std::vector<std::uint8_t> buffer;
  PixelRows rows;
  if (!ReadDevicePixels(bitmap, buffer, rows)) return nullptr;
  return RegionFromRuns(ExtractRuns(rows, keyColour, key16));
}

}  // namespace kd
