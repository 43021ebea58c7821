#include "version/win/FetchThread.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace kd::version {

// Shared by the window's side and the thread; whichever lets go last frees it.
struct FetchThread::Handoff {
  std::mutex lock;
  std::condition_variable released;
  HWND target = nullptr;  // null once abandoned
  bool go = false;        // the network stage may begin

  // The thread's whole work: the preparation, the wait for the go, the stage, then the result
  // to the target unless abandoned.
  static void Run(const std::shared_ptr<Handoff>& handoff, const Prepare& prepare, const Fetch& fetch) {
    Preparation held;
    try {
      if (prepare) held = prepare();
    } catch (...) {
      held.reset();  // the stage does without it
    }
    {
      std::unique_lock<std::mutex> guard(handoff->lock);
      handoff->released.wait(guard, [&] { return handoff->go || !handoff->target; });
      if (!handoff->target) return;
    }
    std::unique_ptr<VersionFetch> result;
    // Nothing may leave a thread's entry; a stage that fails outright is reported as a null block.
    try {
      result = std::make_unique<VersionFetch>(fetch());
    } catch (...) {
      result.reset();
    }
    // Given back before the result goes, so that it is not still held while the window acts on it.
    held.reset();
    // Under the lock, so that a post and Abandon never cross: once Abandon has returned,
    // nothing is posted.
    const std::lock_guard<std::mutex> guard(handoff->lock);
    if (!handoff->target) return;
    if (PostMessageW(handoff->target, WM_VERSION_FETCHED, 0, reinterpret_cast<LPARAM>(result.get()))) {
      (void)result.release();  // the window owns it now
    }
  }
};

bool FetchThread::Start(HWND target, const Fetch& fetch) { return StartAhead(target, nullptr, fetch) && Release(); }

bool FetchThread::StartAhead(HWND target, const Prepare& prepare, const Fetch& fetch) {
  Abandon();
  auto handoff = std::make_shared<Handoff>();
  handoff->target = target;
  try {
    std::thread([handoff, prepare, fetch] { Handoff::Run(handoff, prepare, fetch); }).detach();
  } catch (const std::exception&) {
    return false;
  }
  handoff_ = std::move(handoff);
  return true;
}

bool FetchThread::Release() {
  if (!handoff_) return false;
  {
    const std::lock_guard<std::mutex> guard(handoff_->lock);
    if (handoff_->go) return false;
    handoff_->go = true;
  }
  handoff_->released.notify_all();
  return true;
}

std::unique_ptr<VersionFetch> FetchThread::TakeResult(LPARAM block) {
  handoff_.reset();
  return std::unique_ptr<VersionFetch>(reinterpret_cast<VersionFetch*>(block));
}

void FetchThread::Abandon() {
  if (!handoff_) return;
  HWND target = nullptr;
  {
    const std::lock_guard<std::mutex> guard(handoff_->lock);
    target = handoff_->target;
    handoff_->target = nullptr;
  }
  handoff_->released.notify_all();  // a thread still waiting for its go ends
  handoff_.reset();
  MSG queued;
  while (target && PeekMessageW(&queued, target, WM_VERSION_FETCHED, WM_VERSION_FETCHED, PM_REMOVE | PM_NOYIELD)) {
    delete reinterpret_cast<VersionFetch*>(queued.lParam);
  }
}

}  // namespace kd::version
