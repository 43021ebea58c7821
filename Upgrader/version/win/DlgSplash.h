#pragma once
// The splash window: shows its picture and, on its first timer tick, runs the version check it
// was given. The check's decision is the window's end result (IDOK goes on to the main window,
// IDCANCEL ends the run); its message, if any, is shown over the splash first.
#include <windows.h>

#include <functional>
#include <optional>

#include "framework/Dialog.h"
#include "framework/ScopedGdiObject.h"
#include "net/win/AuthServer.h"
#include "version/VersionDecision.h"

class CDlgSplash : public kd::CDialog {
public:
  static constexpr UINT_PTR kTimerId = 181818;
  static constexpr UINT kTimerPeriodMs = 100;

  using VersionCheck = std::function<kd::version::VersionDecision()>;

  explicit CDlgSplash(VersionCheck check);
  ~CDlgSplash() override = default;

  // Runs the check, shows its message and ends the window with its verdict. A check that
  // fails outright counts as an unreadable reply, so the splash always ends.
  void CheckClientVersion();

  // The window's auth server connection; the launcher itself never opens it.
  kd::net::CAuthServer& AuthServer() { return m_authServer; }

  // The decision of this window's check; none when the check did not run here.
  const std::optional<kd::version::VersionDecision>& Decision() const { return m_decision; }

protected:
  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL OnInitDialog() override;
  bool OnPaint() override;

private:

  const VersionCheck m_check;
  kd::ScopedBitmap m_bmpBackground;
  BITMAP m_bmInfo{};
  // Owned for the window's life and never opened by the launcher; what reaches the splash
  // from it is consumed and dropped.
  kd::net::CAuthServer m_authServer;
  std::optional<kd::version::VersionDecision> m_decision;
};
