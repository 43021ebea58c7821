#include "support/ProcessWindows.h"

#include <algorithm>

namespace kdtest {
namespace {

std::string WindowText(HWND hwnd) {
  char buffer[4096] = {};
  // WM_GETTEXT across processes is marshalled by the system.
  DWORD_PTR copied = 0;
  SendMessageTimeoutA(hwnd, WM_GETTEXT, sizeof(buffer), reinterpret_cast<LPARAM>(buffer), SMTO_ABORTIFHUNG, 2000,
                      &copied);
  return std::string(buffer, std::min<size_t>(copied, sizeof(buffer) - 1));
}

std::string ClassOf(HWND hwnd) {
  char name[256] = {};
  GetClassNameA(hwnd, name, sizeof(name));
  return name;
}

BOOL CALLBACK CollectTopLevel(HWND hwnd, LPARAM lp) {
  auto* state = reinterpret_cast<std::pair<DWORD, std::vector<HWND>*>*>(lp);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  if (pid == state->first && IsWindowVisible(hwnd)) state->second->push_back(hwnd);
  return TRUE;
}

BOOL CALLBACK CollectChild(HWND child, LPARAM lp) {
  auto* dialog = reinterpret_cast<SeenDialog*>(lp);
  const std::string cls = ClassOf(child);
  const LONG style = GetWindowLongA(child, GWL_STYLE);
  if (_stricmp(cls.c_str(), "Static") == 0) {
    if ((style & SS_TYPEMASK) == SS_ICON) {
      dialog->hasIcon = true;
    } else {
      std::string text = WindowText(child);
      if (!text.empty()) dialog->texts.push_back(std::move(text));
    }
  } else if (_stricmp(cls.c_str(), "Button") == 0) {
    dialog->buttons.push_back(GetDlgCtrlID(child));
  }
  return TRUE;
}

bool Contains(const std::vector<HWND>& v, HWND h) { return std::find(v.begin(), v.end(), h) != v.end(); }

void Press(HWND dialog, int buttonId) {
  HWND button = GetDlgItem(dialog, buttonId);
  if (button) {
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(button, BM_CLICK, 0, 0, SMTO_ABORTIFHUNG, 2000, &ignored);
  } else {
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED), 0);
  }
}

}  // namespace

std::string SeenDialog::MessageText() const {
  std::string longest;
  for (const std::string& t : texts)
    if (t.size() > longest.size()) longest = t;
  return longest;
}

std::vector<HWND> TopLevelWindowsOf(DWORD processId) {
  std::vector<HWND> windows;
  std::pair<DWORD, std::vector<HWND>*> state{processId, &windows};
  EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&state));
  return windows;
}

SeenDialog ReadDialog(HWND hwnd) {
  SeenDialog dialog;
  dialog.hwnd = hwnd;
  dialog.caption = WindowText(hwnd);
  dialog.className = ClassOf(hwnd);
  EnumChildWindows(hwnd, CollectChild, reinterpret_cast<LPARAM>(&dialog));
  return dialog;
}

RunningProcess::RunningProcess(const RunOptions& options) {
  std::string commandLine = "\"" + options.exe + "\"";
  if (!options.arguments.empty()) commandLine += " " + options.arguments;
  std::vector<char> buffer(commandLine.begin(), commandLine.end());
  buffer.push_back('\0');
  STARTUPINFOA si{};
  si.cb = sizeof(si);
  PROCESS_INFORMATION pi{};
  const char* cwd = options.workingDirectory.empty() ? nullptr : options.workingDirectory.c_str();
  if (CreateProcessA(options.exe.c_str(), buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, cwd, &si, &pi)) {
    CloseHandle(pi.hThread);
    process_ = pi.hProcess;
    id_ = pi.dwProcessId;
  }
}

RunningProcess::~RunningProcess() {
  if (!process_) return;
  if (WaitForSingleObject(process_, 0) == WAIT_TIMEOUT) {
    TerminateProcess(process_, 99);
    WaitForSingleObject(process_, 5000);
  }
  CloseHandle(process_);
}

bool RunningProcess::WaitForWindow(const std::function<bool(const SeenDialog&)>& match, DWORD timeoutMs) {
  const ULONGLONG deadline = GetTickCount64() + timeoutMs;
  do {
    for (HWND hwnd : TopLevelWindowsOf(id_)) {
      if (match(ReadDialog(hwnd))) return true;
    }
    if (WaitForSingleObject(process_, 20) == WAIT_OBJECT_0) return false;
  } while (GetTickCount64() < deadline);
  return false;
}

RunResult RunningProcess::Finish(DWORD timeoutMs, int answer) {
  RunResult result;
  result.started = process_ != nullptr;
  if (!process_) return result;
  const ULONGLONG deadline = GetTickCount64() + timeoutMs;
  for (;;) {
    for (HWND hwnd : TopLevelWindowsOf(id_)) {
      if (Contains(answered_, hwnd)) continue;
      SeenDialog dialog = ReadDialog(hwnd);
      if (dialog.className != "#32770") continue;
      answered_.push_back(hwnd);
      dialogs_.push_back(dialog);
      if (answer != 0) Press(hwnd, answer);
    }
    if (WaitForSingleObject(process_, 25) == WAIT_OBJECT_0) {
      result.exited = true;
      GetExitCodeProcess(process_, &result.exitCode);
      break;
    }
    if (GetTickCount64() >= deadline) break;
  }
  result.dialogs = dialogs_;
  return result;
}

RunResult RunAndAnswer(const RunOptions& options) {
  RunningProcess process(options);
  return process.Finish(options.timeoutMs, options.answer);
}

}  // namespace kdtest
