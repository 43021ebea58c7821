// The main window's art built at a display scale under Wine: the background and its outline,
// the buttons' eleven faces, the combo box's five PNG faces and the language label, at 144 and
// at 192 DPI, from the art loaded once as the launcher loads it. Prints the median of the rounds
// for each part and for the whole, per scale. Exits 1 when a piece cannot be built; the times
// are reported, not judged.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "common/WallClock.h"
#include "framework/ScopedGdiObject.h"
#include "res/resource.h"
#include "ui/skin/win/RegionCreator.h"
#include "ui/skin/win/ScaledArt.h"
#include "ui/win/PngResource.h"
#include "ui/win/SkinLayout.h"

namespace {

constexpr int kRounds = 21;

using kdbench::NowMs;

struct Art {
  kd::ScopedBitmap background;
  std::vector<kd::ScopedBitmap> faces;
  std::vector<std::unique_ptr<kd::CImage>> images;  // the combo's faces, then the label
};

bool Load(Art& art) {
  const HMODULE module = GetModuleHandleW(nullptr);
  art.background.Reset(LoadBitmapW(module, MAKEINTRESOURCEW(IDB_BG)));
  std::vector<int> ids;
  for (const kd::skin::ButtonLayout& b : kd::skin::kButtons) {
    for (int id : {b.normal, b.hover, b.pressed}) {
      if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    }
  }
  for (int id : ids) art.faces.emplace_back(LoadBitmapW(module, MAKEINTRESOURCEW(id)));
  std::vector<WORD> pngs;
  for (const kd::skin::ComboFace& f : kd::skin::kComboFaces) pngs.push_back(f.png);
  pngs.push_back(IDB_LANGUAGE_SELECTION);
  for (WORD id : pngs) {
    art.images.push_back(std::make_unique<kd::CImage>());
    kd::LoadPngResource(id, *art.images.back());
  }
  bool loaded = art.background && art.faces.size() == 11 && art.images.size() == 6;
  for (const auto& f : art.faces) loaded = loaded && f;
  for (const auto& i : art.images) loaded = loaded && !i->IsNull();
  return loaded;
}

double Median(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

int main() {
  Art art;
  if (!Load(art)) {
    std::printf("the skin's art did not load\n");
    return 1;
  }
  bool built = true;
  for (int dpi : {144, 192}) {
    const kd::skin::SkinScale scale(dpi);
    std::vector<double> background, outline, faces, images, whole;
    for (int round = 0; round < kRounds; ++round) {
      const double start = NowMs();
      kd::ScopedBitmap bg =
          kd::ScaleKeyedBitmap(art.background.Get(), scale, kd::skin::kOutlineKey, kd::skin::kOutlineKey16);
      const double scaledBackground = NowMs();
      kd::ScopedRegion region(
          kd::CRegionCreator().CreateRegion(bg.Get(), kd::skin::kOutlineKey, kd::skin::kOutlineKey16));
      const double cut = NowMs();
      std::vector<kd::ScopedBitmap> scaledFaces;
      for (const kd::ScopedBitmap& face : art.faces) {
        scaledFaces.push_back(kd::ScaleKeyedBitmap(face.Get(), scale, kd::skin::kOutlineKey, kd::skin::kOutlineKey16));
      }
      const double scaledFacesDone = NowMs();
      std::vector<std::unique_ptr<kd::CImage>> scaledImages;
      for (const auto& image : art.images) {
        scaledImages.push_back(std::make_unique<kd::CImage>());
        built = kd::ScaleImage(*image, scale, *scaledImages.back()) && built;
      }
      const double end = NowMs();
      built = built && bg && region;
      for (const auto& f : scaledFaces) built = built && f;
      background.push_back(scaledBackground - start);
      outline.push_back(cut - scaledBackground);
      faces.push_back(scaledFacesDone - cut);
      images.push_back(end - scaledFacesDone);
      whole.push_back(end - start);
    }
    const kd::skin::Size size = scale.Of(kd::skin::Size{727, 486});
    std::printf(
        "%d DPI (background %d x %d), median of %d: background %.2f ms, outline %.2f ms, 11 button faces "
        "%.2f ms, 6 PNG images %.2f ms; in all %.2f ms\n",
        dpi, size.width, size.height, kRounds, Median(background), Median(outline), Median(faces), Median(images),
        Median(whole));
  }
  if (!built) std::printf("a piece of the scaled art could not be built\n");
  return built ? 0 : 1;
}
