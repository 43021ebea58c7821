#include "ui/win/PngResource.h"

#include <cstdint>
#include <span>

#include "framework/MessageBox.h"
#include "framework/WinApp.h"
#include "ui/PngDecode.h"

namespace kd {

void LoadPngResource(WORD number, CImage& image) {
  image.Destroy();
  HMODULE module = AfxGetResourceHandle();
  HRSRC info = FindResourceW(module, MAKEINTRESOURCEW(number), L"PNG");
  if (!info) {
    AfxMessageBox(kPngResourceMissing, MB_OK | MB_ICONERROR);
    return;
  }
  const DWORD size = SizeofResource(module, info);
  HGLOBAL loaded = LoadResource(module, info);  // resources are never freed
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  if (!bytes || size == 0) return;

  // Decoded straight from the mapped resource: the decoder reads only these `size` bytes.
  const auto decoded = DecodePng(std::span(static_cast<const std::uint8_t*>(bytes), size));
  if (!decoded) return;
  image.Create(decoded->width, decoded->height, decoded->hasAlpha, decoded->bgra);
}

}  // namespace kd
