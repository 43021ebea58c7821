#pragma once
// The splash window: shows its picture, and on its first timer tick runs the version check,
// whose verdict is the window's end result (IDOK goes on to the main window, IDCANCEL ends).
#include <windows.h>

#include <cstddef>
#include <string>

#include "framework/Dialog.h"
#include "framework/ScopedGdiObject.h"

class CDlgSplash : public kd::CDialog {
public:
  static constexpr UINT_PTR kTimerId = 181818;
  static constexpr UINT kTimerPeriodMs = 100;

  CDlgSplash();
  ~CDlgSplash() override = default;

  // Asks the version service and ends the window with its verdict.
  void CheckClientVersion();

  // The transfer library's write callback; splash is the CDlgSplash.
  static size_t OnVersionReplyData(char* data, size_t size, size_t count, void* splash);

protected:
  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL OnInitDialog() override;
  bool OnMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

private:
  // Over the owner if there is one, else on the monitor's work area.
  void CenterWindow();
  // void OnPaint() - the picture at (0, 0), through a memory DC.
  void OnPaint();
  // The reply has been read: act on it.
  void ActOnReply();

  kd::ScopedBitmap m_bmpBackground;
  BITMAP m_bmInfo{};
  // The reply body as it arrives; bounded, see ReplyBuffer.h.
  std::string m_strVersionReply;
  bool m_bReplyOverLimit = false;
};
