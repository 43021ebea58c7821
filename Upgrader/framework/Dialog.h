#pragma once
// Modal dialogs from a dialog template, run by a loop of our own so that a dialog can look at
// every message before it is dispatched (PreTranslateMessage). One static procedure stores
// `this` and routes messages to typed handlers; no exception crosses it.
#include <windows.h>

#include "framework/UiState.h"

namespace kd {

class CDialog {
public:
  explicit CDialog(UINT templateId, HWND parent = nullptr) : m_nTemplateId(templateId), m_hParent(parent) {}
  virtual ~CDialog();
  CDialog(const CDialog&) = delete;
  CDialog& operator=(const CDialog&) = delete;

  // Creates the dialog, runs it until EndDialog and returns the result (-1 if it cannot be created).
  INT_PTR DoModal();
  void EndDialog(INT_PTR result);

  HWND GetSafeHwnd() const { return m_hWnd; }
  UINT TemplateId() const { return m_nTemplateId; }

protected:
  // BOOL OnInitDialog() - return TRUE to let the system set the focus.
  virtual BOOL OnInitDialog() { return TRUE; }
  // BOOL PreTranslateMessage(MSG* msg) - return TRUE when the message is consumed. The default
  // gives the dialog manager its keyboard handling (Tab, Enter, Escape), and a key that moves
  // the focus shows the focus cues from then on; an override that does not call it keeps the
  // keys away from the dialog manager.
  virtual BOOL PreTranslateMessage(MSG* msg);
  // void OnOK() / void OnCancel() - the default buttons end the dialog with IDOK / IDCANCEL.
  virtual void OnOK() { EndDialog(IDOK); }
  virtual void OnCancel() { EndDialog(IDCANCEL); }
  // bool OnMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) - sees every message after
  // WM_INITDIALOG and the OK/Cancel commands, before the typed handlers below; return true when
  // handled (result is then the dialog procedure's answer).
  virtual bool OnMessage(UINT /*msg*/, WPARAM /*wp*/, LPARAM /*lp*/, LRESULT& /*result*/) { return false; }

  // Typed handlers for what OnMessage left; each returns true when it handled the message.
  // bool OnPaint() - WM_PAINT.
  virtual bool OnPaint() { return false; }
  // bool OnTimer(UINT_PTR id) - WM_TIMER.
  virtual bool OnTimer(UINT_PTR /*id*/) { return false; }
  // bool OnCommand(UINT id, UINT code, HWND control) - WM_COMMAND other than OK and Cancel.
  virtual bool OnCommand(UINT /*id*/, UINT /*code*/, HWND /*control*/) { return false; }
  // bool OnNotify(const NMHDR& header, LRESULT& result) - WM_NOTIFY.
  virtual bool OnNotify(const NMHDR& /*header*/, LRESULT& /*result*/) { return false; }
  // bool OnLButtonDown(UINT keys, POINT client) - WM_LBUTTONDOWN on the dialog's own surface.
  // A handler returning false lets the system's default processing follow.
  virtual bool OnLButtonDown(UINT /*keys*/, POINT /*client*/) { return false; }
  // bool OnLButtonUp(UINT keys, POINT client) - WM_LBUTTONUP.
  virtual bool OnLButtonUp(UINT /*keys*/, POINT /*client*/) { return false; }
  // bool OnRButtonDown(UINT keys, POINT client) - WM_RBUTTONDOWN.
  virtual bool OnRButtonDown(UINT /*keys*/, POINT /*client*/) { return false; }
  // bool OnRButtonUp(UINT keys, POINT client) - WM_RBUTTONUP.
  virtual bool OnRButtonUp(UINT /*keys*/, POINT /*client*/) { return false; }
  // bool OnDpiChanged(UINT dpi, const RECT& suggested) - WM_DPICHANGED: the window is now on a
  // display of `dpi`; `suggested` is where the system proposes to put it (screen coordinates).
  virtual bool OnDpiChanged(UINT /*dpi*/, const RECT& /*suggested*/) { return false; }
  // HICON OnQueryDragIcon() - WM_QUERYDRAGICON; null leaves the system's answer.
  virtual HICON OnQueryDragIcon() { return nullptr; }
  // void OnIdle() - the dialog's own loop found no message waiting, paints included, and waits
  // for the next one when this returns. Not called in nested loops (a message box's).
  virtual void OnIdle() {}

  // const DLGTEMPLATE* TemplateInMemory() - called by DoModal right before it creates the
  // window: a template in memory to create it from instead of the resource (an edited copy,
  // kept alive by the dialog at least until the window exists), or null for the resource.
  virtual const DLGTEMPLATE* TemplateInMemory() { return nullptr; }

  // Centres the window over its owner if it has a visible one, else on the monitor's work area.
  void CenterWindow();

  HWND m_hWnd = nullptr;

private:
  static INT_PTR CALLBACK StaticProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  INT_PTR Dispatch(UINT msg, WPARAM wp, LPARAM lp);
  bool DispatchTyped(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);
  // WM_CHANGEUISTATE, WM_UPDATEUISTATE and WM_QUERYUISTATE, as a top-level window answers them.
  bool OnUiStateMessage(UINT msg, WPARAM wp, LRESULT& result);
  void RunLoop();

  const UINT m_nTemplateId;
  HWND m_hParent;
  bool m_bEnded = false;
  INT_PTR m_nResult = IDCANCEL;
  CUiState m_uiState;
};

}  // namespace kd
