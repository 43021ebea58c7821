#include "ui/skin/win/KarduneCombo.h"

#include <algorithm>

#include "framework/TextConvert.h"
#include "ui/skin/FaceSelection.h"
#include "ui/skin/ShownText.h"
#include "ui/skin/win/ScaledArt.h"

namespace kd {
namespace {

void DrawShownText(HDC dc, const char* text, RECT rect) {
  const std::string_view part = ShownPart(text);
  DrawTextA(dc, part.data(), static_cast<int>(part.size()), &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

// The code a text shows, in UTF-16: what the control tells those who ask for its text.
std::wstring ShownCode(const char* text) { return NarrowToWide(ShownPart(text)); }

// Copies `text` into a buffer of `capacity` characters, cut to fit with its terminator; the
// characters copied. Nothing is written when there is no room at all.
LRESULT CopyText(const std::wstring& text, wchar_t* buffer, std::size_t capacity) {
  if (!buffer || capacity == 0) return 0;
  const std::size_t n = std::min(text.size(), capacity - 1);
  std::copy_n(text.data(), n, buffer);
  buffer[n] = L'\0';
  return static_cast<LRESULT>(n);
}

// Draws with the control's font (the dialog's), if it has one, and restores the DC.
class TextSetup {
public:
  TextSetup(HWND hwnd, HDC dc)
      : dc_(dc),
        font_(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(hwnd, WM_GETFONT, 0, 0))),
        colour_(SetTextColor(dc, CKarduneCombo::kTextColour)),
        mode_(SetBkMode(dc, TRANSPARENT)) {}
  ~TextSetup() {
    SetBkMode(dc_, mode_);
    SetTextColor(dc_, colour_);
  }
  TextSetup(const TextSetup&) = delete;
  TextSetup& operator=(const TextSetup&) = delete;

private:
  const HDC dc_;
  ScopedSelectObject font_;
  const COLORREF colour_;
  const int mode_;
};

}  // namespace

CKarduneCombo::CKarduneCombo(ImageLoader loader) : m_loadImage(loader), m_listBrush(CreateSolidBrush(RGB(0, 0, 0))) {}

void CKarduneCombo::OnAttached() {
  SendMessageW(m_hWnd, CB_SETITEMHEIGHT, 0, m_scale.Length(kItemHeight));
  // The control keeps no strings (its list was made so, and keeps the order of addition), but
  // it answers the item text queries itself (OnTextQuery). With this style the system treats
  // those answers as text: it converts them for ANSI callers and carries the whole text to
  // other processes, where it would otherwise pass the caller's buffer through unconverted and
  // carry, or make room for, only an item data's bytes.
  SetWindowLongPtrW(m_hWnd, GWL_STYLE, GetWindowLongPtrW(m_hWnd, GWL_STYLE) | CBS_HASSTRINGS);
}

void CKarduneCombo::SetFaceImage(int index, WORD resourceId) {
  if (index < 0 || index >= static_cast<int>(m_images.size())) return;
  const auto slot = static_cast<std::size_t>(index);
  if (m_loadImage) m_loadImage(resourceId, m_images[slot]);
  ScaleImage(slot);
}

void CKarduneCombo::SetScale(skin::SkinScale scale) {
  if (scale == m_scale) return;
  m_scale = scale;
  for (std::size_t slot = 0; slot < m_images.size(); ++slot) ScaleImage(slot);
  if (m_hWnd) SendMessageW(m_hWnd, CB_SETITEMHEIGHT, 0, m_scale.Length(kItemHeight));
  Invalidate();
}

void CKarduneCombo::SetFaceHeight(int height) {
  if (!m_hWnd || height <= 0) return;
  constexpr auto kFace = static_cast<WPARAM>(-1);
  SendMessageW(m_hWnd, CB_SETITEMHEIGHT, kFace, height);
  const int margin = static_cast<int>(SendMessageW(m_hWnd, CB_GETITEMHEIGHT, kFace, 0)) - height;
  if (margin > 0 && margin < height) SendMessageW(m_hWnd, CB_SETITEMHEIGHT, kFace, height - margin);
}

int CKarduneCombo::EdgeHeight() const {
  RECT r{};
  if (!m_hWnd || !GetWindowRect(m_hWnd, &r)) return 0;
  const int face = static_cast<int>(SendMessageW(m_hWnd, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
  return std::max(0, static_cast<int>(r.bottom - r.top) - face);
}

void CKarduneCombo::ScaleImage(std::size_t index) {
  m_scaledImages[index].Destroy();
  if (!m_scale.IsIdentity() && !m_images[index].IsNull()) kd::ScaleImage(m_images[index], m_scale, m_scaledImages[index]);
}

const CImage& CKarduneCombo::FaceImage(int index) const {
  const auto slot = static_cast<std::size_t>(index);
  return m_scale.IsIdentity() ? m_images[slot] : m_scaledImages[slot];
}

void CKarduneCombo::AddItem(const char* text) {
  if (!text) return;
  m_items.emplace_back(text);
  if (m_hWnd) SendMessageW(m_hWnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
}

const char* CKarduneCombo::GetItem(int index) const {
  if (index < 0 || index >= static_cast<int>(m_items.size())) return nullptr;
  return m_items[static_cast<std::size_t>(index)].c_str();
}

void CKarduneCombo::SetShownText(const char* text) {
  if (!text) return;
  m_strShownText = text;
  Invalidate();
}

int CKarduneCombo::CurrentFaceIndex() const {
  const bool dropped = m_hWnd && SendMessageW(m_hWnd, CB_GETDROPPEDSTATE, 0, 0) != 0;
  return ComboFaceIndex(dropped, m_bHover != 0, ShowsFocusCue());
}

void CKarduneCombo::Invalidate() {
  if (!m_hWnd) return;
  // The faces are partly transparent: the parent draws its background first.
  if (HWND parent = GetParent(m_hWnd)) {
    RECT r{};
    GetWindowRect(m_hWnd, &r);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    InvalidateRect(parent, &r, TRUE);
  }
  InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CKarduneCombo::Paint(HDC dc) {
  RECT client{};
  GetClientRect(m_hWnd, &client);
  const CImage& face = FaceImage(CurrentFaceIndex());
  if (!face.IsNull()) {
    // The same rectangle of the image, unscaled; never outside the image.
    const int w = std::min<int>(client.right, face.GetWidth());
    const int h = std::min<int>(client.bottom, face.GetHeight());
    face.AlphaBlend(dc, 0, 0, w, h, 0, 0, w, h);
  }
  TextSetup text(m_hWnd, dc);
  const skin::Rect place = m_scale.Of(skin::Rect{kFaceTextRect.left, kFaceTextRect.top, kFaceTextRect.right, kFaceTextRect.bottom});
  DrawShownText(dc, m_strShownText.c_str(), RECT{place.left, place.top, place.right, place.bottom});
}

void CKarduneCombo::DrawItem(const DRAWITEMSTRUCT& item) {
  if (item.itemID == static_cast<UINT>(-1)) return;
  if (!SendMessageW(m_hWnd, CB_GETDROPPEDSTATE, 0, 0)) {
    Invalidate();
    return;
  }
  const char* text = GetItem(static_cast<int>(item.itemID));
  if (!text) return;
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  RECT dst = item.rcItem;
  dst.left -= 1;
  dst.top -= 1;
  dst.right += 1;
  if (!selected) dst.bottom += 1;
  const CImage& back = FaceImage(selected ? kItemSelected : kItemNormal);
  if (!back.IsNull()) {
    back.AlphaBlend(item.hDC, dst.left, dst.top, dst.right - dst.left, dst.bottom - dst.top, 0, 0,
                    std::min(m_scale.Length(kItemWidth), back.GetWidth()),
                    std::min(m_scale.Length(kItemHeight), back.GetHeight()));
  }
  TextSetup setup(m_hWnd, item.hDC);
  RECT textRect = item.rcItem;
  textRect.top -= 1;
  textRect.bottom -= 1;
  DrawShownText(item.hDC, text, textRect);
}

int CKarduneCombo::CompareItem(const COMPAREITEMSTRUCT& item) {
  // The entry being inserted has the id -1. Systems differ in which side of the pair it is
  // on, so the answer depends on the side: the new entry always sorts after the existing one.
  return item.itemID2 == static_cast<UINT>(-1) && item.itemID1 != static_cast<UINT>(-1) ? -1 : 1;
}

void CKarduneCombo::SetHover(bool hover) {
  if ((m_bHover != 0) == hover) return;
  m_bHover = hover ? 1 : 0;
  if (hover) {
    TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, m_hWnd, 0};
    TrackMouseEvent(&track);
  }
  Invalidate();
}

bool CKarduneCombo::OnTextQuery(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) const {
  switch (msg) {
    case WM_GETTEXT:
      result = CopyText(ShownCode(m_strShownText.c_str()), reinterpret_cast<wchar_t*>(lp), wp);
      return true;
    case WM_GETTEXTLENGTH:
      result = static_cast<LRESULT>(ShownCode(m_strShownText.c_str()).size());
      return true;
    case CB_GETLBTEXTLEN:
    case CB_GETLBTEXT: {
      const char* item = GetItem(static_cast<int>(wp));
      if (!item || (msg == CB_GETLBTEXT && !lp)) {
        result = CB_ERR;
        return true;
      }
      const std::wstring code = ShownCode(item);
      // The caller's buffer holds CB_GETLBTEXTLEN + 1 characters, as the message requires.
      result = msg == CB_GETLBTEXTLEN ? static_cast<LRESULT>(code.size())
                                      : CopyText(code, reinterpret_cast<wchar_t*>(lp), code.size() + 1);
      return true;
    }
    default:
      return false;
  }
}

bool CKarduneCombo::OnMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  if (OnTextQuery(msg, wp, lp, result)) return true;
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(m_hWnd, &ps);
      if (dc) Paint(dc);
      EndPaint(m_hWnd, &ps);
      result = 0;
      return true;
    }
    case WM_PRINTCLIENT:
      Paint(reinterpret_cast<HDC>(wp));
      result = 0;
      return true;
    case WM_MOUSEMOVE:
      SetHover(true);
      return false;
    case WM_MOUSELEAVE:
      SetHover(false);
      return false;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_UPDATEUISTATE:
      Invalidate();  // the focus cue comes or goes
      return false;
    case WM_CTLCOLORLISTBOX:
      // The dropped list: dark grey behind text, black elsewhere.
      SetBkColor(reinterpret_cast<HDC>(wp), kListTextBackground);
      result = reinterpret_cast<LRESULT>(m_listBrush.Get());
      return true;
    default:
      return false;
  }
}

void CKarduneCombo::OnReflected(ReflectedMessage& m) {
  switch (m.msg) {
    case WM_DRAWITEM:
      DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(m.lParam));
      m.result = TRUE;
      m.handled = true;
      break;
    case WM_COMPAREITEM:
      m.result = CompareItem(*reinterpret_cast<const COMPAREITEMSTRUCT*>(m.lParam));
      m.handled = true;
      break;
    case WM_MEASUREITEM:
      reinterpret_cast<MEASUREITEMSTRUCT*>(m.lParam)->itemHeight = static_cast<UINT>(m_scale.Length(kItemHeight));
      m.result = TRUE;
      m.handled = true;
      break;
    default:
      break;
  }
}

}  // namespace kd
