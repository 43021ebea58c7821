#include "version/win/DlgSplash.h"

#include <memory>

#include "framework/DialogDpi.h"
#include "framework/MessageBox.h"
#include "framework/WinApp.h"
#include "net/win/NotificationReader.h"
#include "res/resource.h"
#include "ui/SkinMessages.h"
#include "ui/skin/win/DisplayScale.h"
#include "ui/skin/win/ScaledArt.h"
#include "ui/skin/win/SkinKey.h"

namespace {
// The check runs at most once per process, however many ticks reach the window.
bool g_bVersionCheckStarted = false;
}  // namespace

CDlgSplash::CDlgSplash(kd::version::VersionCheck check, std::function<void()> beforeCheck,
                       std::function<void()> whileWaiting)
    : kd::CDialog(IDD_SPLASH),
      m_check(std::move(check)),
      m_beforeCheck(std::move(beforeCheck)),
      m_whileWaiting(std::move(whileWaiting)) {}

BOOL CDlgSplash::OnInitDialog() {
  m_bmpBackground.Reset(LoadBitmapW(kd::AfxGetResourceHandle(), MAKEINTRESOURCEW(IDB_SPLASH_BG)));
  if (!m_bmpBackground) {
    // The window stays, empty and without a timer, until it is closed.
    kd::AfxMessageBox(kd::msg::kBackgroundMissing, MB_OK | MB_ICONSTOP);
    return FALSE;
  }
  GetObjectW(m_bmpBackground.Get(), sizeof(m_bmInfo), &m_bmInfo);
  kd::KeepDialogLayoutOnDpiChange(m_hWnd);
  RECT opening{};
  GetWindowRect(m_hWnd, &opening);
  ApplyScale(kd::WindowDpi(m_hWnd), opening, false);
  SetWindowTextA(m_hWnd, "Kardune");
  CenterWindow();
  RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
  if (!SetTimer(m_hWnd, kTimerId, kTimerPeriodMs, nullptr)) return FALSE;
  m_bWaitingForTick = true;
  return TRUE;
}

BOOL CDlgSplash::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_TIMER) {
    if (msg->wParam != kTimerId) return FALSE;
    KillTimer(m_hWnd, kTimerId);
    m_bWaitingForTick = false;
    if (!g_bVersionCheckStarted) {
      g_bVersionCheckStarted = true;
      CheckClientVersion();
    }
    return TRUE;
  }
  // Packets and texts alike are dropped; every block that reaches the window is released.
  if (kd::net::TakeAuthNotification(msg->message, msg->wParam, msg->lParam)) return TRUE;
  // No controls to navigate: the dialog's own key handling is not wanted either.
  return FALSE;
}

void CDlgSplash::ApplyScale(int dpi, const RECT& where, bool move) {
  const kd::skin::Size picture{m_bmInfo.bmWidth, m_bmInfo.bmHeight};
  m_scale = kd::ScaleForMonitor(dpi, picture, where);
  m_bmpScaled.Reset();
  if (!m_scale.IsIdentity()) {
    m_bmpScaled = kd::ScaleKeyedBitmap(m_bmpBackground.Get(), m_scale, kd::skin::kKeyColour, kd::skin::kKeyColour16);
    if (!m_bmpScaled) m_scale = kd::skin::SkinScale();  // shown at its own size rather than not at all
  }
  const kd::skin::Size drawn = m_scale.Of(picture);
  m_drawn = {drawn.width, drawn.height};
  SetWindowPos(m_hWnd, nullptr, where.left, where.top, m_drawn.cx, m_drawn.cy,
               SWP_NOZORDER | SWP_NOACTIVATE | (move ? 0 : SWP_NOMOVE));
}

bool CDlgSplash::OnDpiChanged(UINT dpi, const RECT& suggested) {
  if (!m_bmpBackground) return false;
  ApplyScale(static_cast<int>(dpi), suggested, true);
  InvalidateRect(m_hWnd, nullptr, FALSE);
  return true;
}

// The picture at (0, 0), through a memory DC.
bool CDlgSplash::OnPaint() {
  PAINTSTRUCT ps{};
  HDC window = BeginPaint(m_hWnd, &ps);
  if (window && m_bmpBackground) {
    const int width = m_drawn.cx;
    const int height = m_drawn.cy;
    kd::ScopedCreateDC frame(CreateCompatibleDC(window));
    kd::ScopedBitmap frameBitmap(CreateCompatibleBitmap(window, width, height));
    kd::ScopedCreateDC picture(CreateCompatibleDC(window));
    if (frame && frameBitmap && picture) {
      kd::ScopedSelectObject selectFrame(frame.Get(), frameBitmap.Get());
      kd::ScopedSelectObject selectPicture(picture.Get(), m_bmpScaled ? m_bmpScaled.Get() : m_bmpBackground.Get());
      BitBlt(frame.Get(), 0, 0, width, height, picture.Get(), 0, 0, SRCCOPY);
      BitBlt(window, 0, 0, width, height, frame.Get(), 0, 0, SRCCOPY);
    }
  }
  EndPaint(m_hWnd, &ps);
  if (IsWindowVisible(m_hWnd)) m_bShown = true;
  return true;
}

void CDlgSplash::OnIdle() {
  // Once the picture is on the screen, the wait for the first tick is put to use: the check's
  // thread starts and does what sends nothing (the tick lets it go on; without a thread, the
  // tick starts one as ever), and the caller's work for later runs here. Not before: the
  // libraries they load would hold up the window's own.
  if (!m_bShown || !m_bWaitingForTick) return;
  m_bWaitingForTick = false;
  if (!g_bVersionCheckStarted && m_check.fetch) m_fetchThread.StartAhead(m_hWnd, m_check.prepare, m_check.fetch);
  if (m_whileWaiting) m_whileWaiting();
}

bool CDlgSplash::OnMessage(UINT msg, WPARAM /*wp*/, LPARAM lp, LRESULT& result) {
  if (msg == kd::version::WM_VERSION_FETCHED) {
    // Only the result of this window's own check, once.
    if (m_fetchThread.Pending()) {
      const std::unique_ptr<kd::version::VersionFetch> fetched = m_fetchThread.TakeResult(lp);
      OnVersionFetched(fetched.get());
    }
    result = 0;
    return true;
  }
  // However the window ends (its check's decision, a close request, Escape), a check still
  // under way is left to finish on its own; its result is dropped.
  if (msg == WM_DESTROY) m_fetchThread.Abandon();
  return false;
}

void CDlgSplash::CheckClientVersion() {
  std::optional<kd::version::VersionFetch> fetched;
  try {
    if (m_beforeCheck) m_beforeCheck();
    if (m_fetchThread.Release()) return;
    if (m_check.fetch && m_fetchThread.Start(m_hWnd, m_check.fetch)) return;
    // Without a thread of its own the check runs here, as a blocking call.
    if (m_check.fetch) fetched = m_check.fetch();
  } catch (...) {
    fetched.reset();
  }
  OnVersionFetched(fetched ? &*fetched : nullptr);
}

void CDlgSplash::OnVersionFetched(const kd::version::VersionFetch* fetched) {
  using kd::version::VersionDecision;
  VersionDecision decision;
  try {
    decision = fetched && m_check.decide ? m_check.decide(*fetched) : kd::version::UnreadableReplyDecision();
  } catch (...) {
    decision = kd::version::UnreadableReplyDecision();
  }
  if (!decision.message.empty()) MessageBoxA(m_hWnd, decision.message.c_str(), "Error", MB_OK | MB_ICONERROR);
  const bool goOn = decision.next == kd::version::NextStep::kMainWindow;
  m_decision = std::move(decision);
  EndDialog(goOn ? IDOK : IDCANCEL);
}
