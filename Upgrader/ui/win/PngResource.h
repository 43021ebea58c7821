#pragma once
// Images with transparency live in the launcher's resources under the custom type "PNG".
#include <windows.h>

#include "framework/Image.h"

namespace kd {

inline constexpr const char* kPngResourceMissing = "fail to loading IDB_LANGUAGE_SELECTION image";

// Loads PNG resource `number` of the application's module into `image`, premultiplied so that
// it composites by its alpha. A missing resource shows kPngResourceMissing (the same text for
// every number); any other failure is silent. On failure the image is empty.
void LoadPngResource(WORD number, CImage& image);

}  // namespace kd
