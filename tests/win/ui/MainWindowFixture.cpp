#include "MainWindowFixture.h"

namespace kdtest {

void MainWindowTest::SetUp() {
  ASSERT_TRUE(service_->Running());
  // The service outlives each test, so a scenario left by an earlier test is cleared here.
  service_->SetScenario("");  // go on, no maintenance
  install_.Write("Endpoints.cfg", service_->EndpointsCfg());
  PrepareGame(install_, 300);
  // Requests made before this point, including those of earlier tests, are not counted by
  // PageRequests.
  Mark();
}

std::unique_ptr<LauncherProcess> MainWindowTest::Start(const std::string& arguments,
                                                       std::vector<std::pair<std::string, std::string>> environment,
                                                       const TempFolder* folder) const {
  LauncherStart start;
  start.exe = (folder ? folder : &install_)->File("Upgrader.exe");
  start.arguments = arguments;
  start.workingDirectory = work_.Path();
  start.environment = std::move(environment);
  return std::make_unique<LauncherProcess>(start);
}

std::vector<std::string> MainWindowTest::PageRequests() const {
  std::vector<std::string> targets;
  const std::vector<std::string> all = service_->Requests();
  for (size_t i = requestsBefore_; i < all.size(); ++i) {
    // "METHOD\ttarget\tcontent type\tbody"
    const size_t tab = all[i].find('\t');
    // The target is the field between the first and second tab. For example,
    // "GET\t/launcher/banner?lang=en\t..." gives "/launcher/banner?lang=en".
    const std::string target = all[i].substr(tab + 1, all[i].find('\t', tab + 1) - tab - 1);
    if (target.starts_with("/launcher/banner") || target.starts_with("/game/Launcher.aspx")) targets.push_back(target);
  }
  return targets;
}

std::vector<std::string> MainWindowTest::WaitForPageRequests(size_t count, DWORD timeoutMs) const {
  const ULONGLONG deadline = GetTickCount64() + timeoutMs;
  for (;;) {
    std::vector<std::string> targets = PageRequests();
    // Returns as soon as at least count targets are there, so later requests may be missing. At
    // the deadline it returns whatever came, for the caller to compare.
    if (targets.size() >= count || GetTickCount64() >= deadline) return targets;
    Sleep(20);
  }
}

void MainWindowTest::PrepareGame(const TempFolder& folder, unsigned ms) {
  WriteGameSettings(folder.File("Engine_BE.ini"), ms);
  // Deleting the old log means a record seen afterwards comes from the next game start.
  DeleteFileA(folder.File(kGameLog).c_str());
}

StandinRecord MainWindowTest::WaitForGameStart(const TempFolder& folder, DWORD timeoutMs) {
  const std::vector<StandinRecord> records = WaitForStandinRecords(folder.File(kGameLog), 1, timeoutMs);
  // Anything but exactly one record, whether none before the timeout or several, gives an empty
  // record.
  return records.size() == 1 ? records[0] : StandinRecord{};
}

void MainWindowTest::EndGames(const TempFolder& folder) {
  for (const StandinRecord& game : ReadStandinRecords(folder.File(kGameLog))) {
    const auto pid = game.find("pid");
    if (pid == game.end()) continue;
    const DWORD id = std::stoul(pid->second);
    // A game that ends on its own within three seconds is left alone. Only one that lingers is
    // terminated and then waited for.
    if (WaitForProcessEnd(id, 3000)) continue;
    HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id);
    if (!process) continue;
    TerminateProcess(process, 0);
    WaitForSingleObject(process, 5000);
    CloseHandle(process);
  }
}

}  // namespace kdtest
