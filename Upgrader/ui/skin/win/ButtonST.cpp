/*
 * Drives a bitmap push button whose parent does all the painting. SetFaceBitmaps loads up to four
 * faces into m_faces. ScaleFaces keeps resampled copies in m_scaledFaces when the scale is not the
 * identity, and DrawnFace picks between the two sets. Mouse, focus and reflected draw
 * notifications update the hover, pressed and disabled flags and call RepaintFace, so the parent
 * repaints and calls PaintOnParent. PaintOnParent asks ChooseButtonFace for a slot and copies that
 * face at the button's place. A click on a button with a link target opens that target.
 */
#include "ui/skin/win/ButtonST.h"

#include <shellapi.h>

#include <cstring>

#include "framework/ShellOpen.h"
#include "framework/WinApp.h"
#include "ui/skin/win/ScaledArt.h"
#include "ui/skin/win/SkinKey.h"

namespace kd {
namespace {

void OpenWithShell(const char* target) { ShellOpen("open", target, SEE_MASK_FLAG_NO_UI); }

// The button's rectangle in its parent's client coordinates.
RECT RectInParent(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  // Treats the RECT as two POINTs, so both corners move from screen to parent client coordinates
  // in one call.
  MapWindowPoints(nullptr, GetParent(hwnd), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

}  // namespace

void CButtonST::OnAttached() {
  const LONG_PTR style = GetWindowLongPtrW(m_hWnd, GWL_STYLE);
  // Replaces only the button-type bits with BS_OWNERDRAW, so the system sends WM_DRAWITEM instead
  // of drawing; OnReflected uses it just to track the pressed and disabled states.
  SetWindowLongPtrW(m_hWnd, GWL_STYLE, (style & ~static_cast<LONG_PTR>(BS_TYPEMASK)) | BS_OWNERDRAW);
}

void CButtonST::ClearFaces() {
  for (FaceBitmap& face : m_faces) face = FaceBitmap{};
  for (FaceBitmap& face : m_scaledFaces) face = FaceBitmap{};
}

void CButtonST::SetScale(skin::SkinScale scale) {
  if (scale == m_scale) return;
  m_scale = scale;
  ScaleFaces();
  RepaintFace();
}

void CButtonST::ScaleFaces() {
  for (std::size_t slot = 0; slot < m_faces.size(); ++slot) {
    FaceBitmap& scaled = m_scaledFaces[slot];
    // Resets first, so a slot with no face, or whose scaling fails, ends empty instead of keeping
    // a copy made at an earlier scale.
    scaled = FaceBitmap{};
    const FaceBitmap& loaded = m_faces[slot];
    // At the identity no copies are kept, and DrawnFace reads m_faces instead.
    if (m_scale.IsIdentity() || !loaded.Present()) continue;
    // Faces are copied opaque, so the key colour is only a colour here; the faces carry none.
    scaled.bitmap = ScaleKeyedBitmap(loaded.bitmap.Get(), m_scale, skin::kKeyColour, skin::kKeyColour16);
    if (!scaled.bitmap) continue;  // not drawn, like a face that did not load
    const skin::Size size = m_scale.Of(skin::Size{loaded.width, loaded.height});
    scaled.width = size.width;
    scaled.height = size.height;
  }
}

const FaceBitmap& CButtonST::DrawnFace(int slot) const {
  const auto index = static_cast<std::size_t>(slot);
  return m_scale.IsIdentity() ? m_faces[index] : m_scaledFaces[index];
}

int CButtonST::SetFaceBitmaps(int normalId, int hoverId, int pressedId, int disabledId) {
  // Clearing first leaves slots given kNoBitmap empty instead of holding faces from an earlier
  // call.
  ClearFaces();
  const std::array<std::pair<int, int>, 4> wanted{{
      {kSlotNormal, normalId}, {kSlotHover, hoverId}, {kSlotPressed, pressedId}, {kSlotDisabled, disabledId}}};
  for (const auto& [slot, id] : wanted) {
    if (id == kNoBitmap) continue;
    FaceBitmap& face = m_faces[static_cast<std::size_t>(slot)];
    face.bitmap.Reset(LoadBitmapW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id)));
    BITMAP bm{};
    // A failed load or unreadable size clears every face, including those loaded earlier in this
    // loop, and returns 1 with no repaint.
    if (!face.bitmap || GetObjectW(face.bitmap.Get(), sizeof(bm), &bm) != sizeof(bm)) {
      ClearFaces();
      return 1;
    }
    face.width = bm.bmWidth;
    face.height = bm.bmHeight;
  }
  ScaleFaces();
  RepaintFace();
  return 0;
}

void CButtonST::SetLinkTarget(const char* text) {
  // Zero-filling the whole buffer keeps the copy terminated: a 300-character text copies 260
  // characters, and index 260 stays zero.
  std::memset(m_szLinkTarget, 0, sizeof(m_szLinkTarget));
  if (!text) return;
  std::size_t n = 0;
  while (n < kLinkTargetChars && text[n] != '\0') ++n;
  std::memcpy(m_szLinkTarget, text, n);
}

void CButtonST::PlaceButton(int x, int y) {
  if (!m_hWnd) return;
  // A provisional size until the face's size is known; nothing is repainted either way.
  constexpr int kProvisionalSize = 10;
  MoveWindow(m_hWnd, x, y, kProvisionalSize, kProvisionalSize, FALSE);
  m_ptPressedShift = {0, 0};
  const FaceBitmap& hover = DrawnFace(kSlotHover);
  // The size is the hover face as drawn, so after SetScale this call picks up the scaled size; a
  // missing hover face gives 0 by 0.
  SetWindowPos(m_hWnd, nullptr, 0, 0, hover.width, hover.height,
               SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOREDRAW | SWP_NOZORDER);
  m_ptFaceOrigin = {0, 0};
}

std::array<bool, 4> CButtonST::PresentSlots() const {
  return {DrawnFace(0).Present(), DrawnFace(1).Present(), DrawnFace(2).Present(), DrawnFace(3).Present()};
}

ButtonFaceChoice CButtonST::CurrentFace() const {
  // Without a window, the disabled state last seen by PaintOnParent or WM_DRAWITEM stands.
  const bool disabled = m_hWnd ? !IsWindowEnabled(m_hWnd) : m_bIsDisabled;
  return ChooseButtonFace(PresentSlots(), {disabled, m_bIsPressed, m_bMouseOnButton, ShowsFocusCue()});
}

void CButtonST::PaintOnParent(HDC dc) {
  if (!m_hWnd || !dc) return;
  m_bIsDisabled = !IsWindowEnabled(m_hWnd);
  const ButtonFaceChoice choice = CurrentFace();
  const FaceBitmap& face = DrawnFace(choice.slot);
  if (!face.Present()) return;
  const RECT place = RectInParent(m_hWnd);
  int x = place.left + m_ptFaceOrigin.x;
  int y = place.top + m_ptFaceOrigin.y;
  if (choice.shifted) {
    x += m_ptPressedShift.x;
    y += m_ptPressedShift.y;
  }
  if (choice.greyed) {
    // DSS_DISABLED draws the face in the system's greyed style instead of copying its pixels.
    DrawStateW(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(face.bitmap.Get()), 0, x, y, face.width, face.height,
               DST_BITMAP | DSS_DISABLED);
    return;
  }
  ScopedCreateDC mem(CreateCompatibleDC(dc));
  if (!mem) return;
  ScopedSelectObject select(mem.Get(), face.bitmap.Get());
  // Opaque: every pixel of the face, the transparent colour included.
  BitBlt(dc, x, y, face.width, face.height, mem.Get(), 0, 0, SRCCOPY);
}

void CButtonST::RepaintFace() {
  if (!m_hWnd) return;
  if (HWND parent = GetParent(m_hWnd)) {
    const RECT place = RectInParent(m_hWnd);
    // FALSE: the parent is not asked to erase its background first; its painting redraws that
    // rectangle, and PaintOnParent draws the face over it.
    InvalidateRect(parent, &place, FALSE);
  }
  InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CButtonST::SetMouseOver(bool over) {
  if (m_bMouseOnButton == over) return;
  m_bMouseOnButton = over;
  if (over) {
    // Asks for a WM_MOUSELEAVE when the pointer leaves; it is asked again each time hover begins,
    // because tracking ends once that message is posted.
    TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, m_hWnd, 0};
    TrackMouseEvent(&track);
  }
  RepaintFace();
}

void CButtonST::OnMouseMove(UINT flags, POINT client) {
  POINT screen = client;
  ClientToScreen(m_hWnd, &screen);
  // True only when the button is the topmost window at that point, not merely when the point lies
  // inside its client area.
  const bool onButton = WindowFromPoint(screen) == m_hWnd;
  switch (NextHover((flags & MK_LBUTTON) != 0, m_bMouseOnButton, onButton)) {
    case HoverChange::kEnter:
      SetMouseOver(true);
      break;
    case HoverChange::kLeave:
      SetMouseOver(false);
      break;
    case HoverChange::kNone:
      break;
  }
}

bool CButtonST::OnMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  switch (msg) {
    case WM_MOUSEMOVE:
      // The short casts keep coordinates left of or above the client area negative.
      OnMouseMove(static_cast<UINT>(wp), {static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))});
      return false;  // the button's own handling goes on
    case WM_MOUSELEAVE:
      SetMouseOver(false);
      return false;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_UPDATEUISTATE:
      RepaintFace();  // the focus cue comes or goes
      return false;
    case WM_ERASEBKGND:
      result = TRUE;  // the parent's face shows through
      return true;
    default:
      return false;
  }
}

void CButtonST::OnReflected(ReflectedMessage& m) {
  switch (m.msg) {
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(m.lParam);
      const bool pressed = (item->itemState & ODS_SELECTED) != 0;
      m_bIsDisabled = (item->itemState & ODS_DISABLED) != 0;
      if (pressed != m_bIsPressed) {
        m_bIsPressed = pressed;
        RepaintFace();
      }
      // The reflected draw is answered here, so the parent draws nothing for the button.
      m.result = TRUE;
      m.handled = true;
      break;
    }
    case WM_CTLCOLORBTN:
      // A hollow brush leaves the parent's painting visible behind the button.
      m.result = reinterpret_cast<LRESULT>(GetStockObject(HOLLOW_BRUSH));
      m.handled = true;
      break;
    case WM_COMMAND:
      // The parent still sees the click (handled stays false).
      if (HIWORD(m.wParam) == BN_CLICKED && m_szLinkTarget[0] != '\0') {
        (m_pfnOpenLink ? m_pfnOpenLink : OpenWithShell)(m_szLinkTarget);
      }
      break;
    default:
      break;
  }
}

}  // namespace kd
