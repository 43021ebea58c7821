#include "framework/Dialog.h"

#include "framework/WinApp.h"

namespace kd {
namespace {
// A dialog procedure answers these messages by its return value, not by DWLP_MSGRESULT.
bool ReturnsValueDirectly(UINT msg) {
  return (msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC) || msg == WM_COMPAREITEM ||
         msg == WM_VKEYTOITEM || msg == WM_CHARTOITEM || msg == WM_QUERYDRAGICON;
}

// A key the dialog manager turns into a move of the focus: Tab and Shift+Tab, and the arrows,
// unless the control with the focus takes them itself (a list takes the arrows, say).
bool MovesFocus(HWND dialog, const MSG& msg) {
  if (msg.message != WM_KEYDOWN || !msg.hwnd || (msg.hwnd != dialog && !IsChild(dialog, msg.hwnd))) return false;
  const bool tab = msg.wParam == VK_TAB;
  const bool arrow = msg.wParam == VK_LEFT || msg.wParam == VK_RIGHT || msg.wParam == VK_UP || msg.wParam == VK_DOWN;
  if (!tab && !arrow) return false;
  MSG asked = msg;
  const LRESULT code = SendMessageW(msg.hwnd, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&asked));
  if (code & DLGC_WANTMESSAGE) return false;
  return !(code & (tab ? DLGC_WANTTAB : DLGC_WANTARROWS));
}
}  // namespace

CDialog::~CDialog() {
  if (m_hWnd && IsWindow(m_hWnd)) DestroyWindow(m_hWnd);
}

INT_PTR CDialog::DoModal() {
  HINSTANCE instance = AfxGetResourceHandle();
  m_bEnded = false;
  m_nResult = IDCANCEL;
  m_uiState = CUiState{};
  const LPARAM self = reinterpret_cast<LPARAM>(this);
  const DLGTEMPLATE* memory = TemplateInMemory();
  HWND hwnd = memory ? CreateDialogIndirectParamW(instance, memory, m_hParent, StaticProc, self)
                     : CreateDialogParamW(instance, MAKEINTRESOURCEW(m_nTemplateId), m_hParent, StaticProc, self);
  if (!hwnd) return -1;
  const bool parentWasEnabled = m_hParent && IsWindowEnabled(m_hParent);
  if (parentWasEnabled) EnableWindow(m_hParent, FALSE);
  if (!m_bEnded) {
    ShowWindow(hwnd, SW_SHOW);
    RunLoop();
  }
  if (parentWasEnabled) EnableWindow(m_hParent, TRUE);
  if (m_hWnd) DestroyWindow(m_hWnd);
  m_hWnd = nullptr;
  return m_nResult;
}

void CDialog::RunLoop() {
  MSG msg;
  while (!m_bEnded) {
    // Nothing waiting, paints included: the window is up to date (and, under Wine, this very
    // look at the empty queue has sent its pixels to the screen).
    if (!PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
      try {
        OnIdle();
      } catch (...) {
        // Nothing crosses the loop.
      }
      if (m_bEnded) break;
    }
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got <= 0) {
      // WM_QUIT belongs to the outer loop: hand it back and end this dialog.
      if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    BOOL consumed = FALSE;
    try {
      consumed = PreTranslateMessage(&msg);
    } catch (...) {
      consumed = FALSE;
    }
    if (consumed) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

BOOL CDialog::PreTranslateMessage(MSG* msg) {
  if (!m_hWnd) return FALSE;
  // As the dialog manager does on Windows (Wine's does not): the player who moves the focus
  // with the keyboard sees where it is from then on.
  if (MovesFocus(m_hWnd, *msg)) SendMessageW(m_hWnd, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
  return IsDialogMessageW(m_hWnd, msg);
}

void CDialog::EndDialog(INT_PTR result) {
  m_nResult = result;
  m_bEnded = true;
  // Wake the loop if it is waiting for a message.
  if (m_hWnd) PostMessageW(m_hWnd, WM_NULL, 0, 0);
}

INT_PTR CALLBACK CDialog::StaticProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  CDialog* self = nullptr;
  if (msg == WM_INITDIALOG) {
    self = reinterpret_cast<CDialog*>(lp);
    SetLastError(0);
    if (!SetWindowLongPtrW(hwnd, DWLP_USER, reinterpret_cast<LONG_PTR>(self)) && GetLastError() != 0) {
      return FALSE;
    }
    self->m_hWnd = hwnd;
  } else {
    self = reinterpret_cast<CDialog*>(GetWindowLongPtrW(hwnd, DWLP_USER));
  }
  if (!self) return FALSE;
  try {
    return self->Dispatch(msg, wp, lp);
  } catch (...) {
    return FALSE;
  }
}

INT_PTR CDialog::Dispatch(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_INITDIALOG:
      return OnInitDialog();
    case WM_COMMAND:
      if (HIWORD(wp) == BN_CLICKED || lp == 0) {
        if (LOWORD(wp) == IDOK) { OnOK(); return TRUE; }
        if (LOWORD(wp) == IDCANCEL) { OnCancel(); return TRUE; }
      }
      break;
    case WM_NCDESTROY:
      SetWindowLongPtrW(m_hWnd, DWLP_USER, 0);
      m_hWnd = nullptr;
      return FALSE;
    default:
      break;
  }
  LRESULT result = 0;
  if (!OnUiStateMessage(msg, wp, result) && !OnMessage(msg, wp, lp, result) && !DispatchTyped(msg, wp, lp, result))
    return FALSE;
  if (ReturnsValueDirectly(msg)) return static_cast<INT_PTR>(result);
  SetWindowLongPtrW(m_hWnd, DWLP_MSGRESULT, result);
  return TRUE;
}

bool CDialog::OnUiStateMessage(UINT msg, WPARAM wp, LRESULT& result) {
  switch (msg) {
    case WM_QUERYUISTATE:
      result = m_uiState.Flags();
      return true;
    case WM_CHANGEUISTATE:
      // Our dialogs are top-level: a change becomes an update of the window and its controls.
      if (m_uiState.After(wp) != m_uiState.Flags()) SendMessageW(m_hWnd, WM_UPDATEUISTATE, wp, 0);
      return true;
    case WM_UPDATEUISTATE:
      if (m_uiState.Apply(wp)) {
        for (HWND child = GetWindow(m_hWnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
          SendMessageW(child, WM_UPDATEUISTATE, wp, 0);
      }
      return true;
    default:
      return false;
  }
}

void CDialog::CenterWindow() {
  RECT window{};
  GetWindowRect(m_hWnd, &window);
  RECT area{};
  HWND owner = GetWindow(m_hWnd, GW_OWNER);
  if (owner && IsWindowVisible(owner)) {
    GetWindowRect(owner, &area);
  } else {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    GetMonitorInfoW(MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTOPRIMARY), &info);
    area = info.rcWork;
  }
  const int width = window.right - window.left;
  const int height = window.bottom - window.top;
  const int x = area.left + ((area.right - area.left) - width) / 2;
  const int y = area.top + ((area.bottom - area.top) - height) / 2;
  SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool CDialog::DispatchTyped(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  const POINT point{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
  const UINT keys = static_cast<UINT>(wp);
  switch (msg) {
    case WM_PAINT:
      return OnPaint();
    case WM_TIMER:
      return OnTimer(static_cast<UINT_PTR>(wp));
    case WM_COMMAND:
      return OnCommand(LOWORD(wp), HIWORD(wp), reinterpret_cast<HWND>(lp));
    case WM_NOTIFY:
      return lp != 0 && OnNotify(*reinterpret_cast<const NMHDR*>(lp), result);
    case WM_LBUTTONDOWN:
      return OnLButtonDown(keys, point);
    case WM_LBUTTONUP:
      return OnLButtonUp(keys, point);
    case WM_RBUTTONDOWN:
      return OnRButtonDown(keys, point);
    case WM_RBUTTONUP:
      return OnRButtonUp(keys, point);
    case WM_DPICHANGED:
      if (lp == 0 || !OnDpiChanged(LOWORD(wp), *reinterpret_cast<const RECT*>(lp))) return false;
      result = 0;
      return true;
    case WM_QUERYDRAGICON:
      if (HICON icon = OnQueryDragIcon()) {
        result = reinterpret_cast<LRESULT>(icon);
        return true;
      }
      return false;
    default:
      return false;
  }
}

}  // namespace kd
