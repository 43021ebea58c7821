#pragma once
// The splash window: shows its picture and, on its first timer tick, starts the version check
// it was given. The check's network stage runs on a thread of its own while the window goes on
// painting and answering; its decision, taken here when the result arrives, is the window's end
// result (IDOK goes on to the main window, IDCANCEL ends the run), and its message, if any, is
// shown over the splash first. Closing the window during the check ends it with IDCANCEL at
// once; the transfer is abandoned, not waited for.
#include <windows.h>

#include <functional>
#include <optional>

#include "framework/Dialog.h"
#include "framework/ScopedGdiObject.h"
#include "net/win/AuthServer.h"
#include "ui/skin/SkinScale.h"
#include "version/VersionDecision.h"
#include "version/win/FetchThread.h"
#include "version/win/VersionCheck.h"

class CDlgSplash : public kd::CDialog {
public:
  static constexpr UINT_PTR kTimerId = 181818;
  static constexpr UINT kTimerPeriodMs = 100;

  // beforeCheck runs on the first tick, on this thread, right before the check starts.
  // whileWaiting runs once on this thread when the picture is up, while the window waits for
  // its first tick (about 100 ms): work for later that is better done now.
  explicit CDlgSplash(kd::version::VersionCheck check, std::function<void()> beforeCheck = {},
                      std::function<void()> whileWaiting = {});
  ~CDlgSplash() override = default;

  // Starts the check; the window ends when its decision has been acted on. A check that fails
  // outright counts as an unreadable reply, so the splash always ends.
  void CheckClientVersion();

  // The window's auth server connection; the launcher itself never opens it.
  kd::net::CAuthServer& AuthServer() { return m_authServer; }

  // The decision of this window's check; none when the check did not run here.
  const std::optional<kd::version::VersionDecision>& Decision() const { return m_decision; }

protected:
  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL OnInitDialog() override;
  bool OnMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;
  bool OnPaint() override;
  void OnIdle() override;
  bool OnDpiChanged(UINT dpi, const RECT& suggested) override;

private:
  // The network stage's result (null when it failed outright): decides, shows the decision's
  // message and ends the window.
  void OnVersionFetched(const kd::version::VersionFetch* fetched);
  // Draws the picture at the scale for `dpi` on the monitor nearest to `where`, and sizes the
  // window to it (at `where`'s top left when `move`).
  void ApplyScale(int dpi, const RECT& where, bool move);

  const kd::version::VersionCheck m_check;
  const std::function<void()> m_beforeCheck;
  const std::function<void()> m_whileWaiting;
  kd::version::FetchThread m_fetchThread;
  kd::ScopedBitmap m_bmpBackground;
  BITMAP m_bmInfo{};
  // The picture at the display's scale (none at the identity), and the drawn size.
  kd::skin::SkinScale m_scale;
  kd::ScopedBitmap m_bmpScaled;
  SIZE m_drawn{};
  // Owned for the window's life and never opened by the launcher; what reaches the splash
  // from it is consumed and dropped.
  kd::net::CAuthServer m_authServer;
  bool m_bShown = false;           // the picture has been painted on the shown window
  bool m_bWaitingForTick = false;  // the timer runs and the wait has not been put to use yet
  std::optional<kd::version::VersionDecision> m_decision;
};
