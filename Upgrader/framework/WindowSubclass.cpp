/*
 * Routes a window's messages through a CSubclassWnd by means of the common-controls subclass
 * mechanism. Each such window carries a property that holds the object. ReflectToChild finds the
 * control a parent's notification concerns, checks for that property, and sends the control a
 * private message that points to a ReflectedMessage. StaticProc passes that record to OnReflected
 * and other messages to OnMessage, and answers UI-state queries from its own CUiState. Detach
 * removes both the subclass and the property; it also runs on WM_NCDESTROY, after the previous
 * procedure has handled it.
 */
#include "framework/WindowSubclass.h"

#include <commctrl.h>

namespace kd {
namespace {

// The reflected notification, sent to the control with a ReflectedMessage* in lParam.
constexpr UINT kReflectMessage = WM_APP + 0x3C00;
// Marks the windows that are ours, so that reflection never reaches a foreign control.
constexpr const wchar_t* kOwnerProperty = L"kd.CSubclassWnd";
constexpr UINT_PTR kSubclassId = 0x6B64;

// For WM_COMMAND and WM_CTLCOLOR* the control is lParam, and for the item messages it is the
// window named in their struct. WM_MEASUREITEM's struct names no window, so the dialog item whose
// id is wParam is used.
HWND ControlOf(HWND parent, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_COMMAND:
      return reinterpret_cast<HWND>(lp);
    case WM_NOTIFY:
      return lp ? reinterpret_cast<const NMHDR*>(lp)->hwndFrom : nullptr;
    case WM_DRAWITEM: {
      // A menu item's "window" is a menu handle.
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
      return item && item->CtlType != ODT_MENU ? item->hwndItem : nullptr;
    }
    case WM_COMPAREITEM:
      return lp ? reinterpret_cast<const COMPAREITEMSTRUCT*>(lp)->hwndItem : nullptr;
    case WM_DELETEITEM:
      return lp ? reinterpret_cast<const DELETEITEMSTRUCT*>(lp)->hwndItem : nullptr;
    case WM_MEASUREITEM: {
      const auto* item = reinterpret_cast<const MEASUREITEMSTRUCT*>(lp);
      // Menu items and an id of 0 give no control.
      return item && item->CtlType != ODT_MENU && wp ? GetDlgItem(parent, static_cast<int>(wp)) : nullptr;
    }
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
      return reinterpret_cast<HWND>(lp);
    default:
      return nullptr;
  }
}

}  // namespace

CSubclassWnd::~CSubclassWnd() { Detach(); }

bool CSubclassWnd::Attach(HWND hwnd) {
  // Refused when this object already holds a window, or when the window already carries an object
  // of ours.
  if (!hwnd || m_hWnd || GetPropW(hwnd, kOwnerProperty)) return false;
  if (!SetWindowSubclass(hwnd, StaticProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this))) return false;
  // The property is set only after the subclass succeeds, so a refused subclass leaves no mark for
  // ReflectToChild to follow.
  SetPropW(hwnd, kOwnerProperty, reinterpret_cast<HANDLE>(this));
  m_hWnd = hwnd;
  OnAttached();
  return true;
}

void CSubclassWnd::Detach() {
  if (!m_hWnd) return;
  RemoveWindowSubclass(m_hWnd, StaticProc, kSubclassId);
  RemovePropW(m_hWnd, kOwnerProperty);
  m_hWnd = nullptr;
}

LRESULT CSubclassWnd::DefaultProc(UINT msg, WPARAM wp, LPARAM lp) { return DefSubclassProc(m_hWnd, msg, wp, lp); }

bool CSubclassWnd::ShowsFocusCue() const { return m_hWnd && GetFocus() == m_hWnd && !m_uiState.FocusHidden(); }

LRESULT CALLBACK CSubclassWnd::StaticProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR ref) {
  auto* self = reinterpret_cast<CSubclassWnd*>(ref);
  try {
    // A reflected message with a null lParam falls through to OnMessage and then to the previous
    // procedure.
    if (msg == kReflectMessage && lp) {
      self->OnReflected(*reinterpret_cast<ReflectedMessage*>(lp));
      return 0;
    }
    if (msg == WM_NCDESTROY) {
      // The previous procedure handles WM_NCDESTROY first; only then are the subclass and the
      // property removed.
      const LRESULT result = DefSubclassProc(hwnd, msg, wp, lp);
      self->Detach();
      return result;
    }
    // Answered from the object's own state and never passed on.
    if (msg == WM_QUERYUISTATE) return self->m_uiState.Flags();
    // The state follows the change, and the message still reaches OnMessage and then the previous
    // procedure.
    if (msg == WM_UPDATEUISTATE) self->m_uiState.Apply(wp);
    LRESULT result = 0;
    if (self->OnMessage(msg, wp, lp, result)) return result;
  } catch (...) {
    // Nothing may cross the window procedure; the default handling takes over.
  }
  return DefSubclassProc(hwnd, msg, wp, lp);
}

bool ReflectToChild(HWND parent, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  HWND control = ControlOf(parent, msg, wp, lp);
  if (!control || !GetPropW(control, kOwnerProperty)) return false;
  // handled stays false unless OnReflected sets it, so a control that ignores the message leaves
  // it to the parent.
  ReflectedMessage m{msg, wp, lp, 0, false};
  SendMessageW(control, kReflectMessage, 0, reinterpret_cast<LPARAM>(&m));
  if (!m.handled) return false;
  result = m.result;
  return true;
}

}  // namespace kd
