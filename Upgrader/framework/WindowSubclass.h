#pragma once
// Subclassing of existing windows (the controls of a dialog template) onto objects of ours, and
// reflection of the notifications a control sends its parent back to the control itself, so
// that a control handles its own drawing, clicks and colours.
#include <windows.h>

#include "framework/UiState.h"

namespace kd {

// A notification sent on from a parent to one of our subclassed controls.
struct ReflectedMessage {
  UINT msg = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  LRESULT result = 0;
  bool handled = false;  // set by the control when the parent must not act on it too
};

// Non-owning view of a window whose messages pass through this object first. The window
// procedure is restored by Detach or when the window is destroyed. The object keeps the
// window's keyboard-cue state: it answers WM_QUERYUISTATE and follows WM_UPDATEUISTATE (which
// OnMessage still sees).
class CSubclassWnd {
public:
  CSubclassWnd() = default;
  virtual ~CSubclassWnd();
  CSubclassWnd(const CSubclassWnd&) = delete;
  CSubclassWnd& operator=(const CSubclassWnd&) = delete;

  // Subclasses the window; false when it is null, already ours, or the system refuses.
  bool Attach(HWND hwnd);
  bool SubclassDlgItem(UINT id, HWND parent) { return Attach(GetDlgItem(parent, static_cast<int>(id))); }
  void Detach();
  HWND GetSafeHwnd() const { return m_hWnd; }

protected:
  // bool OnMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) - true when handled; else
  // the previous window procedure gets the message.
  virtual bool OnMessage(UINT /*msg*/, WPARAM /*wp*/, LPARAM /*lp*/, LRESULT& /*result*/) { return false; }
  // void OnReflected(ReflectedMessage& m) - a notification of ours that the parent sent on.
  virtual void OnReflected(ReflectedMessage& /*m*/) {}
  // Called after the window is subclassed, before Attach returns.
  virtual void OnAttached() {}

  LRESULT DefaultProc(UINT msg, WPARAM wp, LPARAM lp);
  // The window has the focus and shows it: the keyboard has moved the focus in its window.
  bool ShowsFocusCue() const;

  HWND m_hWnd = nullptr;

private:
  static LRESULT CALLBACK StaticProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id, DWORD_PTR ref);

  CUiState m_uiState;
};

// For a parent's window or dialog procedure: sends WM_COMMAND, WM_NOTIFY, WM_DRAWITEM,
// WM_MEASUREITEM, WM_COMPAREITEM, WM_DELETEITEM and WM_CTLCOLOR* on to the control they
// concern, if it is one of ours. True when the control handled it; `result` is then the
// answer the parent returns.
bool ReflectToChild(HWND parent, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);

}  // namespace kd
