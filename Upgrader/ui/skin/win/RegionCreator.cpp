#include "ui/skin/win/RegionCreator.h"

#include <algorithm>
#include <memory>

#include "framework/ScopedGdiObject.h"

namespace kd {

namespace {

// 16-bit pixels are compared in device format (their key is a 5-6-5 value), which is what
// GetBitmapBits hands out, in rows padded to a multiple of two bytes.
bool DeviceFormatRuns(HBITMAP bitmap, const BITMAP& bm, COLORREF keyColour, WORD key16, std::vector<PixelRun>& runs) {
  const std::optional<std::size_t> stride =
      RowBytes<std::size_t>(static_cast<std::uint32_t>(bm.bmWidth), bm.bmBitsPixel, 2);
  if (!stride || *stride > 0x7FFFFFFF / static_cast<std::size_t>(bm.bmHeight)) return false;
  const std::size_t total = *stride * static_cast<std::size_t>(bm.bmHeight);
  std::unique_ptr<std::uint8_t[]> bytes(new std::uint8_t[total]);
  const LONG copied = GetBitmapBits(bitmap, static_cast<LONG>(total), bytes.get());
  if (copied <= 0) return false;
  runs = ExtractRuns({bytes.get(), static_cast<std::size_t>(copied), bm.bmWidth, bm.bmHeight, *stride, bm.bmBitsPixel},
                     keyColour, key16);
  return true;
}

// 24- and 32-bit colours reach 32-bit pixels unchanged, and the system copies them several
// times faster this way than in device format. A band of rows at a time keeps the copy small
// and warm in the cache.
bool ColourRuns(HBITMAP bitmap, const BITMAP& bm, COLORREF keyColour, WORD key16, std::vector<PixelRun>& runs) {
  constexpr int kBandRows = 32;
  const std::optional<std::size_t> rowBytes = RowBytes<std::size_t>(static_cast<std::uint32_t>(bm.bmWidth), 32);
  if (!rowBytes || *rowBytes > 0x7FFFFFFF / kBandRows) return false;
  const std::size_t stride = *rowBytes;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = bm.bmWidth;
  info.bmiHeader.biHeight = bm.bmHeight;  // bottom-up: scan line 0 is the bottom row
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  std::unique_ptr<std::uint8_t[]> band(new std::uint8_t[stride * kBandRows]);
  ScopedGetDC screen(nullptr);
  if (!screen.Get()) return false;
  runs.clear();
  for (int top = 0; top < bm.bmHeight; top += kBandRows) {
    const int n = std::min<int>(kBandRows, bm.bmHeight - top);
    // Image rows [top, top + n) are scan lines [height - top - n, height - top), bottom first.
    const UINT first = static_cast<UINT>(bm.bmHeight - top - n);
    if (GetDIBits(screen.Get(), bitmap, first, static_cast<UINT>(n), band.get(), &info, DIB_RGB_COLORS) != n) {
      return false;
    }
    for (int r = 0; r < n; ++r) {
      const std::uint8_t* row = band.get() + static_cast<std::size_t>(n - 1 - r) * stride;
      AppendRowRuns(row, stride, bm.bmWidth, 32, top + r, keyColour, key16, runs);
    }
  }
  return true;
}

}  // namespace

bool BitmapRuns(HBITMAP bitmap, COLORREF keyColour, WORD key16, std::vector<PixelRun>& runs) {
  BITMAP bm{};
  if (!bitmap || GetObjectW(bitmap, sizeof(bm), &bm) != sizeof(bm)) return false;
  if (bm.bmWidth <= 0 || bm.bmHeight <= 0 || !IsSupportedDepth(bm.bmBitsPixel)) return false;
  if (bm.bmBitsPixel != 16 && ColourRuns(bitmap, bm, keyColour, key16, runs)) return true;
  return DeviceFormatRuns(bitmap, bm, keyColour, key16, runs);
}

ScopedRegion RegionFromRuns(const std::vector<PixelRun>& runs) {
  const std::vector<PixelBlock> blocks = MergeRepeatedRows(runs);
  if (blocks.empty()) return {};
  // RGNDATA is a 32-byte header followed by the rectangles; two RECTs make room for the header
  // and keep the whole block aligned for RECT.
  static_assert(sizeof(RGNDATAHEADER) == 2 * sizeof(RECT));
  std::vector<RECT> data(2 + blocks.size());
  RECT* rects = data.data() + 2;
  RECT bound{blocks.front().left, blocks.front().top, blocks.front().right, blocks.front().bottom};
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const PixelBlock& b = blocks[i];
    rects[i] = {b.left, b.top, b.right, b.bottom};
    if (b.left < bound.left) bound.left = b.left;
    if (b.right > bound.right) bound.right = b.right;
    if (b.bottom > bound.bottom) bound.bottom = b.bottom;
  }
  auto* header = reinterpret_cast<RGNDATAHEADER*>(data.data());
  header->dwSize = sizeof(RGNDATAHEADER);
  header->iType = RDH_RECTANGLES;
  header->nCount = static_cast<DWORD>(blocks.size());
  header->nRgnSize = static_cast<DWORD>(blocks.size() * sizeof(RECT));
  header->rcBound = bound;
  return ScopedRegion(
      ExtCreateRegion(nullptr, static_cast<DWORD>(data.size() * sizeof(RECT)), reinterpret_cast<RGNDATA*>(data.data())));
}

ScopedRegion CRegionCreator::CreateRegion(HBITMAP bitmap, COLORREF keyColour, WORD key16) {
  std::vector<PixelRun> runs;
  if (!BitmapRuns(bitmap, keyColour, key16, runs)) return {};
  return RegionFromRuns(runs);
}

}  // namespace kd
