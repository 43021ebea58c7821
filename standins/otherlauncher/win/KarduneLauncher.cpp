// Our stand-in for the other launcher program, KarduneLauncher.exe: it appends one record of
// its start (StartRecord.h: pid, cmdline, cwd) to KarduneLauncher.log beside itself and ends.
#include <windows.h>

#include "win/StandinProcess.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  try {
    return kd::standin::AppendRecord(kd::standin::OwnFolder() + L"KarduneLauncher.log", kd::standin::StartFields()) ? 0
                                                                                                                    : 1;
  } catch (...) {
    return 3;
  }
}
