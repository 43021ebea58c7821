#pragma once
// What a program stand-in needs to know about its own process and to record its start: its
// folder, its working directory, its command line, all in full length.
#include <windows.h>

#include <string>

#include "StartRecord.h"

namespace kd::standin {

// The folder of the running executable, with a trailing backslash; never cut at MAX_PATH.
std::wstring OwnFolder();
std::wstring CurrentFolder();
std::string Utf8(const std::wstring& text);

// pid, the whole command line (GetCommandLineW) and the working directory, as UTF-8.
RecordFields StartFields();

// Appends one record to the log file; one write, so records of concurrent runs do not mix.
bool AppendRecord(const std::wstring& logPath, const RecordFields& fields);

}  // namespace kd::standin
