// The launcher's PNG resources as the skin draws them (LoadPngResource) against the same bytes
// decoded by the system's GDI+ and premultiplied as the launcher used to: every pixel equal.
#include <gtest/gtest.h>

#include <cstdio>
#include <span>
#include <vector>

#include "GdiplusPng.h"
#include "res/resource.h"
#include "ui/win/PngResource.h"

namespace kdtest {
namespace {

BOOL CALLBACK CollectId(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR ids) {
  if (IS_INTRESOURCE(name))
    reinterpret_cast<std::vector<WORD>*>(ids)->push_back(static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name)));
  return TRUE;
}

// Looks up the "PNG" resource in this program's own module (nullptr) and spans exactly
// SizeofResource bytes of it; a missing ID gives an empty span, so the caller's ASSERT_FALSE stops
// before anything reads through a null pointer.
std::span<const std::uint8_t> ResourceBytes(WORD id) {
  HRSRC info = FindResourceW(nullptr, MAKEINTRESOURCEW(id), L"PNG");
  if (!info) return {};
  return {static_cast<const std::uint8_t*>(LockResource(LoadResource(nullptr, info))), SizeofResource(nullptr, info)};
}

TEST(PngDecoders, EveryPngResourceLoadsPixelForPixelAsGdiplusDecodesIt) {
  // This program carries the launcher's skin resources; every "PNG" among them is compared.
  std::vector<WORD> ids;
  EnumResourceNamesW(nullptr, L"PNG", CollectId, reinterpret_cast<LONG_PTR>(&ids));
  // Comparing against a fixed, ordered list means a PNG added to or dropped from the resources
  // fails here until the test is updated; the order must match the order the enumeration yields.
  EXPECT_EQ(ids, (std::vector<WORD>{IDB_COMBO_NORMAL, IDB_LANGUAGE_SELECTION, IDB_COMBO_HOVER, IDB_LIST_ITEM,
                                    IDB_LIST_SELECTED, IDB_COMBO_DROPPED}));
  for (WORD id : ids) {
    SCOPED_TRACE(id);
    const auto bytes = ResourceBytes(id);
    ASSERT_FALSE(bytes.empty());
    const auto reference = DecodeWithGdiplus(bytes);
    ASSERT_TRUE(reference.has_value());
    kd::CImage ours;
    kd::LoadPngResource(id, ours);
    ASSERT_FALSE(ours.IsNull());
    ASSERT_EQ(ours.GetWidth(), reference->width);
    ASSERT_EQ(ours.GetHeight(), reference->height);
    EXPECT_EQ(ours.HasAlpha(), reference->hasAlpha);

    int differing = 0, transparent = 0, partial = 0;
    for (int y = 0; y < reference->height; ++y) {
      for (int x = 0; x < reference->width; ++x) {
        // The reference buffer is packed rows of 4 bytes per pixel with no padding, so pixel (2,1)
        // of a 130-wide image starts at byte (1*130+2)*4 = 528.
        const std::uint8_t* r = reference->bgra.data() + (static_cast<std::size_t>(y) * reference->width + x) * 4;
        // Packs the B, G, R, A bytes into one 0xAARRGGBB word so it can be compared directly with
        // GetStoredPixel; bytes {0x10,0x20,0x30,0x80} give 0x80302010.
        const std::uint32_t expected = r[0] | (r[1] << 8) | (r[2] << 16) | (static_cast<std::uint32_t>(r[3]) << 24);
        const std::uint32_t got = ours.GetStoredPixel(x, y);
        // Only the first five mismatches are printed, to keep the log short; the count still
        // covers every pixel.
        if (got != expected && ++differing <= 5)
          ADD_FAILURE() << "pixel " << x << "," << y << std::hex << ": ours " << got << ", GDI+ " << expected;
        // These counts show in the summary whether an image exercises fully transparent and partly
        // transparent pixels at all.
        transparent += r[3] == 0;
        partial += r[3] != 0 && r[3] != 255;
      }
    }
    EXPECT_EQ(differing, 0);
    std::printf("PNG %u: %d x %d, %d pixels equal (%d transparent, %d partly transparent)\n", id, reference->width,
                reference->height, reference->width * reference->height - differing, transparent, partial);
  }
}

}  // namespace
}  // namespace kdtest
