#pragma once
// Counts the processes this one starts, even those that have already ended: the program puts
// itself into a job, which every process it creates joins. A process started through the
// system shell exists once the shell call returns, so a count taken right after a handler ran
// says whether the handler started one, without waiting for the child to show itself.
#include <windows.h>

#include "framework/ScopedHandle.h"

namespace kdtest {

class ChildProcessCount {
public:
  // The one count of this process (a process joins its job once).
  static const ChildProcessCount& OfThisProcess();

  // This process is in the job, so the count can be read.
  bool Ready() const { return ready_; }
  // Processes ever started in the job, this one not included.
  unsigned long Started() const;

private:
  ChildProcessCount();

  kd::ScopedHandle job_;
  bool ready_ = false;
};

}  // namespace kdtest
