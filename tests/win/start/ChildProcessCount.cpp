/*
 * Puts this process into a new job object once and reads the job's accounting to count every
 * process ever started in it.
 */
#include "ChildProcessCount.h"

namespace kdtest {

const ChildProcessCount& ChildProcessCount::OfThisProcess() {
  // The function-local static means the job is created and joined only on the first call, and that
  // first call initialises it safely across threads.
  static const ChildProcessCount count;
  return count;
}

ChildProcessCount::ChildProcessCount() : job_(CreateJobObjectW(nullptr, nullptr)) {
  ready_ = job_.IsValid() && AssignProcessToJobObject(job_.Get(), GetCurrentProcess());
}

unsigned long ChildProcessCount::Started() const {
  JOBOBJECT_BASIC_ACCOUNTING_INFORMATION info{};
  if (!ready_ || !QueryInformationJobObject(job_.Get(), JobObjectBasicAccountingInformation, &info, sizeof(info),
                                            nullptr)) {
    return 0;
  }
  // TotalProcesses includes this process, hence the minus one. A count that cannot be read reports
  // 0.
  return info.TotalProcesses - 1;
}

}  // namespace kdtest
