/*
 * Reads another process's windows from outside. It lists the visible top-level windows of a
 * process id and gathers a dialog's caption, class, static texts, button ids and icon by
 * enumerating its children. Texts come from InternalGetWindowText and icons from screen pixels, so
 * reading sends the windows no messages.
 */
#include "support/ProcessWindows.h"

#include <algorithm>
#include <thread>

#include "framework/ScopedGdiObject.h"

namespace kdtest {
namespace {

std::string WindowText(HWND hwnd) {
  // The text the system keeps for the window, read without sending the window a message: a
  // message to another process's window can block this thread under Wine.
  wchar_t buffer[4096] = {};
  const int n = InternalGetWindowText(hwnd, buffer, 4096);
  if (n <= 0) return {};
  // The first call gives the ANSI length and the second converts; n excludes the terminating NUL,
  // so the string holds the text only.
  const int bytes = WideCharToMultiByte(CP_ACP, 0, buffer, n, nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<size_t>(bytes > 0 ? bytes : 0), '\0');
  if (bytes > 0) WideCharToMultiByte(CP_ACP, 0, buffer, n, text.data(), bytes, nullptr, nullptr);
  return text;
}

std::string ClassOf(HWND hwnd) {
  char name[256] = {};
  GetClassNameA(hwnd, name, sizeof(name));
  return name;
}

BOOL CALLBACK CollectTopLevel(HWND hwnd, LPARAM lp) {
  auto* state = reinterpret_cast<std::pair<DWORD, std::vector<HWND>*>*>(lp);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  // Returning TRUE keeps the enumeration going over every top-level window; hidden windows of the
  // process are left out.
  if (pid == state->first && IsWindowVisible(hwnd)) state->second->push_back(hwnd);
  return TRUE;
}

// Pixels of a w x h area of a DC, after `paint` has drawn into a memory copy.
template <typename Paint>
std::vector<COLORREF> PixelsOf(int w, int h, Paint paint) {
  kd::ScopedGetDC screen(nullptr);
  kd::ScopedCreateDC memory(CreateCompatibleDC(screen.Get()));
  kd::ScopedBitmap bitmap(CreateCompatibleBitmap(screen.Get(), w, h));
  // The bitmap is compatible with the screen DC, so the memory copy takes the screen's format;
  // GetPixel then reads it row by row.
  kd::ScopedSelectObject select(memory.Get(), bitmap.Get());
  paint(memory.Get(), screen.Get());
  std::vector<COLORREF> pixels;
  pixels.reserve(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) pixels.push_back(GetPixel(memory.Get(), x, y));
  return pixels;
}

BoxIcon MatchIcon(HWND iconControl) {
  RECT r{};
  GetWindowRect(iconControl, &r);
  const int w = r.right - r.left, h = r.bottom - r.top;
  if (w <= 0 || h <= 0) return BoxIcon::Unknown;
  // What the screen shows at the control's place is captured, so an icon covered by another window
  // does not match.
  const auto shown = PixelsOf(w, h, [&](HDC memory, HDC screen) { BitBlt(memory, 0, 0, w, h, screen, r.left, r.top, SRCCOPY); });
  const struct {
    BoxIcon kind;
    LPCSTR id;
  } candidates[] = {{BoxIcon::Stop, IDI_HAND},
                    {BoxIcon::Exclamation, IDI_EXCLAMATION},
                    {BoxIcon::Information, IDI_ASTERISK},
                    {BoxIcon::Question, IDI_QUESTION}};
  for (const auto& c : candidates) {
    const auto drawn = PixelsOf(w, h, [&](HDC memory, HDC) {
      kd::ScopedBrush background(CreateSolidBrush(shown[0]));  // the icon's corner is transparent
      RECT all{0, 0, w, h};
      FillRect(memory, &all, background.Get());
      DrawIconEx(memory, 0, 0, LoadIconA(nullptr, c.id), w, h, 0, nullptr, DI_NORMAL);
    });
    // Each standard icon is drawn at the control's size over the captured top-left colour and must
    // equal the capture pixel for pixel; the first equal candidate wins, otherwise Unknown.
    if (drawn == shown) return c.kind;
  }
  return BoxIcon::Unknown;
}

BOOL CALLBACK CollectChild(HWND child, LPARAM lp) {
  auto* dialog = reinterpret_cast<SeenDialog*>(lp);
  const std::string cls = ClassOf(child);
  const LONG style = GetWindowLongA(child, GWL_STYLE);
  if (_stricmp(cls.c_str(), "Static") == 0) {
    if ((style & SS_TYPEMASK) == SS_ICON && (style & WS_VISIBLE)) {
      // The box may not be painted yet (slowly, on a loaded machine): look again for up to 3 s.
      for (int attempt = 0; attempt < 120; ++attempt) {
        dialog->icon = MatchIcon(child);
        if (dialog->icon != BoxIcon::Unknown) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
      }
    } else {
      // Any other static is read as text and kept when it is not empty.
      std::string text = WindowText(child);
      if (!text.empty()) dialog->texts.push_back(std::move(text));
    }
  } else if (_stricmp(cls.c_str(), "Button") == 0) {
    // Each button child is recorded by its control id in enumeration order, whether it is visible
    // or not.
    dialog->buttons.push_back(GetDlgCtrlID(child));
  }
  return TRUE;
}

}  // namespace

const char* ToString(BoxIcon icon) {
  switch (icon) {
    case BoxIcon::None: return "none";
    case BoxIcon::Stop: return "stop";
    case BoxIcon::Exclamation: return "exclamation";
    case BoxIcon::Information: return "information";
    case BoxIcon::Question: return "question";
    // Unknown and any value outside the enum give "unknown".
    case BoxIcon::Unknown: break;
  }
  return "unknown";
}

std::string SeenDialog::MessageText() const {
  std::string longest;
  for (const std::string& t : texts)
    if (t.size() > longest.size()) longest = t;
  return longest;
}

std::vector<HWND> TopLevelWindowsOf(DWORD processId) {
  std::vector<HWND> windows;
  std::pair<DWORD, std::vector<HWND>*> state{processId, &windows};
  EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&state));
  return windows;
}

SeenDialog ReadDialog(HWND hwnd) {
  SeenDialog dialog;
  dialog.hwnd = hwnd;
  dialog.caption = WindowText(hwnd);
  dialog.className = ClassOf(hwnd);
  // EnumChildWindows also visits nested children; a dialog with an unpainted icon can take up to 3
  // s here.
  EnumChildWindows(hwnd, CollectChild, reinterpret_cast<LPARAM>(&dialog));
  return dialog;
}

}  // namespace kdtest
