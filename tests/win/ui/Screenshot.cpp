/*
 * Takes a picture of the whole display by running ImageMagick's import on the host into a
 * temporary PPM file. It reads that file back through its Windows path into a top-to-bottom RGB
 * buffer and then deletes it. At reads one pixel of that buffer as a COLORREF. SaveScreenArea
 * skips the buffer: import crops the area and writes the PNG directly on the host.
 */
#include "Screenshot.h"

#include <fstream>
#include <sstream>

#include "HostShell.h"

namespace kdtest {
namespace {

// Binary PPM (P6, maxval 255) as ImageMagick writes it.
Screenshot ReadPpm(const std::string& windowsPath) {
  Screenshot shot;
  std::ifstream in(windowsPath, std::ios::binary);
  std::string magic;
  int w = 0, h = 0, maxval = 0;
  // Any header failure returns the empty shot, so Valid() is false. Failures are a format other
  // than P6, a maxval other than 255, or a side outside 1..8192.
  if (!(in >> magic >> w >> h >> maxval) || magic != "P6" || maxval != 255 || w <= 0 || h <= 0 || w > 8192 ||
      h > 8192)
    return shot;
  in.get();  // the one whitespace byte before the pixels
  std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 3);
  if (!in.read(reinterpret_cast<char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()))) return shot;
  shot.width = w;
  shot.height = h;
  shot.rgb = std::move(pixels);
  return shot;
}

}  // namespace

COLORREF Screenshot::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return CLR_INVALID;
  // For example, width 100 and pixel (2,1) give index (1*100+2)*3 = 306.
  const size_t i = (static_cast<size_t>(y) * width + x) * 3;
  return RGB(rgb[i], rgb[i + 1], rgb[i + 2]);
}

Screenshot TakeScreenshot() {
  const std::string path = HostTempPath("shot", ".ppm");
  if (!RunHostShell("import -window root -depth 8 " + path, 20000)) return {};
  Screenshot shot = ReadPpm(WindowsPathOfHost(path));
  DeleteFileA(WindowsPathOfHost(path).c_str());
  return shot;
}

bool SaveScreenArea(const RECT& area, const std::string& pngUnixPath) {
  std::ostringstream crop;
  // Builds the X geometry WxH+X+Y, so RECT {10,20,110,70} becomes "100x50+10+20".
  crop << (area.right - area.left) << "x" << (area.bottom - area.top) << "+" << area.left << "+" << area.top;
  const size_t slash = pngUnixPath.rfind('/');
  // A path without a slash uses ".", so mkdir -p always has a folder to create.
  const std::string folder = slash == std::string::npos ? "." : pngUnixPath.substr(0, slash);
  return RunHostShell("mkdir -p " + folder + " && import -window root -crop " + crop.str() + " +repage " + pngUnixPath,
                      20000);
}

}  // namespace kdtest
