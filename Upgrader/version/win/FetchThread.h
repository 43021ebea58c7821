#pragma once
// The network stage of the version check on a thread of its own, so that the splash keeps
// painting and answering while the service takes its time. The result comes back to the
// window as a posted message:
//
//   WM_VERSION_FETCHED   lParam: a heap block holding a VersionFetch, owned by the window from
//                        then on (FetchThread::TakeResult), or 0 when the stage failed
//                        outright (it threw, or no result could be stored).
//
// The thread may be started ahead (StartAhead): it then does what sends nothing at once and waits
// for Release before the network stage, so that the splash's wait for its first tick is not lost.
//
// The thread is detached and never waited for: the transfer has its own time-out, and a
// window that goes first abandons the result (Abandon). The thread shares with the window only
// a small hand-off record (the target window under a lock); it never touches the window
// object, and after Abandon it posts nothing and frees its result itself. Posting to a window
// that is already gone fails harmlessly, and the result is then freed on the thread's side.
#include <windows.h>

#include <functional>
#include <memory>

#include "version/VersionDecision.h"

namespace kd::version {

constexpr UINT WM_VERSION_FETCHED = 0x8200;

class FetchThread {
public:
  using Fetch = std::function<VersionFetch()>;
  // Whatever the preparation holds for the network stage (such as the transfer library's
  // set-up), kept by the thread until that stage has ended; null when it holds nothing.
  using Preparation = std::shared_ptr<const void>;
  using Prepare = std::function<Preparation()>;

  FetchThread() = default;
  ~FetchThread() { Abandon(); }
  FetchThread(const FetchThread&) = delete;
  FetchThread& operator=(const FetchThread&) = delete;

  // Runs a copy of fetch on a new thread, whose result is posted to target (a window of the
  // calling thread). False when no thread could be started; nothing is posted then.
  bool Start(HWND target, const Fetch& fetch);

  // Starts the thread ahead: it runs a copy of prepare (if any) at once, then waits for Release
  // before it runs fetch, or ends at Abandon. False when no thread could be started.
  bool StartAhead(HWND target, const Prepare& prepare, const Fetch& fetch);
  // Lets a prepared thread go on to its network stage. False when none is waiting.
  bool Release();

  // A result is on its way: started, and neither taken nor abandoned.
  bool Pending() const { return handoff_ != nullptr; }

  // The result a WM_VERSION_FETCHED message carried; null when the stage failed outright.
  std::unique_ptr<VersionFetch> TakeResult(LPARAM block);

  // Nothing is posted after this returns; a result already queued for the target is taken off
  // the queue and freed. Called on the target's thread.
  void Abandon();

private:
  struct Handoff;
  std::shared_ptr<Handoff> handoff_;
};

}  // namespace kd::version
