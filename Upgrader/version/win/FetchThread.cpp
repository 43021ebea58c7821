#include "version/win/FetchThread.h"

#include <exception>
#include <mutex>
#include <thread>

namespace kd::version {

// Shared by the window's side and the thread; whichever lets go last frees it.
struct FetchThread::Handoff {
  std::mutex lock;
  HWND target = nullptr;  // null once abandoned

  // The thread's whole work: the stage, then the result to the target unless abandoned.
  static void Run(const std::shared_ptr<Handoff>& handoff, const Fetch& fetch) {
    std::unique_ptr<VersionFetch> result;
    // Nothing may leave a thread's entry; a stage that fails outright is reported as a null block.
    try {
      result = std::make_unique<VersionFetch>(fetch());
    } catch (...) {
      result.reset();
    }
    // Under the lock, so that a post and Abandon never cross: once Abandon has returned,
    // nothing is posted.
    const std::lock_guard<std::mutex> guard(handoff->lock);
    if (!handoff->target) return;
    if (PostMessageW(handoff->target, WM_VERSION_FETCHED, 0, reinterpret_cast<LPARAM>(result.get()))) {
      (void)result.release();  // the window owns it now
    }
  }
};

bool FetchThread::Start(HWND target, const Fetch& fetch) {
  Abandon();
  auto handoff = std::make_shared<Handoff>();
  handoff->target = target;
  try {
    std::thread([handoff, fetch] { Handoff::Run(handoff, fetch); }).detach();
  } catch (const std::exception&) {
    return false;
  }
  handoff_ = std::move(handoff);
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
  handoff_.reset();
  MSG queued;
  while (target && PeekMessageW(&queued, target, WM_VERSION_FETCHED, WM_VERSION_FETCHED, PM_REMOVE | PM_NOYIELD)) {
    delete reinterpret_cast<VersionFetch*>(queued.lParam);
  }
}

}  // namespace kd::version
