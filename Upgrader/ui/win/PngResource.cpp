#include "ui/win/PngResource.h"

#include <cstring>
#include <span>

#include "framework/MessageBox.h"
#include "framework/ScopedComPtr.h"
#include "framework/ScopedGdiplus.h"
#include "framework/WinApp.h"
#include "ui/AlphaBlend.h"

namespace kd {
namespace {

// A stream over a private copy of the resource bytes; the stream frees the copy.
ScopedComPtr<IStream> StreamOverCopy(const void* bytes, DWORD size) {
  ScopedComPtr<IStream> stream;
  ScopedHGlobal block(GlobalAlloc(GMEM_MOVEABLE, size));
  if (!block) return stream;
  void* dst = GlobalLock(block.Get());
  if (!dst) return stream;
  std::memcpy(dst, bytes, size);
  GlobalUnlock(block.Get());
  if (SUCCEEDED(CreateStreamOnHGlobal(block.Get(), TRUE, stream.Receive()))) {
    (void)block.Take();  // the stream owns it now
  }
  return stream;
}

}  // namespace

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

  ScopedComPtr<IStream> stream = StreamOverCopy(bytes, size);
  if (!stream || FAILED(image.Load(stream.Get()))) {
    image.Destroy();
    return;
  }
  if (image.HasAlpha()) {
    GdiFlush();
    const std::size_t bytesTotal = static_cast<std::size_t>(image.GetPitch()) * image.GetHeight();
    Premultiply(std::span<std::uint8_t>(image.GetBits(), bytesTotal));
  }
}

}  // namespace kd
