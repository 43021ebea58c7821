#pragma once
// A fresh installation per test whose launcher asks one shared stand-in version service (which
// also serves the banner, portal and account pages and logs every request).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LauncherProcess.h"
#include "support/StandinRecords.h"
#include "support/TestInstall.h"
#include "version/VersionService.h"

namespace kdtest {

// A copy of the installation in a folder whose name has a blank in it.
class InstallWithBlank : public TestInstall {
public:
  explicit InstallWithBlank(const std::string& distUnixPath) : TestInstall(distUnixPath, "main window") {}
};

class MainWindowTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { service_ = new VersionService(); }
  static void TearDownTestSuite() {
    delete service_;
    service_ = nullptr;
  }
  void SetUp() override;
  // A game still running would keep the next launcher out.
  void TearDown() override { EndGames(install_); }

  // Starts the launcher of `folder` (default: this test's installation).
  std::unique_ptr<LauncherProcess> Start(const std::string& arguments = "",
                                         std::vector<std::pair<std::string, std::string>> environment = {},
                                         const TempFolder* folder = nullptr) const;

  // Targets of the banner and portal page requests the service got since the last Mark().
  std::vector<std::string> PageRequests() const;
  // Waits until PageRequests() holds `count` entries (or the time runs out); returns them.
  std::vector<std::string> WaitForPageRequests(size_t count, DWORD timeoutMs = 5000) const;
  void Mark() { requestsBefore_ = service_->Requests().size(); }

  // Prepares a folder's game stand-in to run `ms` milliseconds, with an empty log.
  static void PrepareGame(const TempFolder& folder, unsigned ms);
  // The one record of the game stand-in's log of `folder` (waits for it); empty when none came.
  static StandinRecord WaitForGameStart(const TempFolder& folder, DWORD timeoutMs = 10000);
  // Waits for every game the log of `folder` records to close on its own; one that lingers past
  // a few seconds is ended.
  static void EndGames(const TempFolder& folder);

  std::string Base() const { return service_->BaseAddress(); }

  static inline VersionService* service_ = nullptr;
  TestInstall install_{KD_DIST_DIR};
  TempFolder work_{"work"};
  size_t requestsBefore_ = 0;
};

}  // namespace kdtest
