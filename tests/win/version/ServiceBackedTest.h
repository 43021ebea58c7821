#pragma once
// A test suite whose launcher runs ask one shared stand-in version service. Each test gets a
// fresh installation (with Endpoints.cfg pointing at the service) and a working directory.
#include <gtest/gtest.h>

#include <string>

#include "support/LauncherProcess.h"
#include "support/TestInstall.h"
#include "version/VersionService.h"

namespace kdtest {

class ServiceBackedTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { service_ = new VersionService(); }
  static void TearDownTestSuite() {
    delete service_;
    service_ = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(service_->Running());
    install_.Write("Endpoints.cfg", service_->EndpointsCfg());
  }

  LauncherStart Options(const std::string& arguments = "", const std::string& workingDirectory = "") const {
    LauncherStart start;
    start.exe = install_.Launcher();
    start.arguments = arguments;
    start.workingDirectory = workingDirectory.empty() ? work_.Path() : workingDirectory;
    return start;
  }

  static inline VersionService* service_ = nullptr;
  TestInstall install_{KD_DIST_DIR};
  TempFolder work_{"work"};
};

}  // namespace kdtest
