/*
 * Tests host preparation against real folders and real firewall lists. DeleteStaleFiles is run
 * inside InDirectory, which switches the process working directory only for that scope, so the
 * test can show that only the working directory is touched. The AuthorizeInFirewall tests rely on
 * FirewallLists fixtures: their two flags choose which of the Domain and Standard lists exist.
 * Each test reads the resulting values back through FirewallLists::Values.
 */
#include "shell/win/HostPreparation.h"

#include <gtest/gtest.h>

#include "support/FirewallLists.h"
#include "support/TestInstall.h"

namespace kdtest {
namespace {

// Runs a piece of code with the working directory set to a folder, then puts it back.
class InDirectory {
public:
  explicit InDirectory(const std::string& path) {
    // The previous directory is saved here and restored by the destructor. Otherwise later tests
    // would run in a deleted temporary folder.
    GetCurrentDirectoryA(MAX_PATH, saved_);
    SetCurrentDirectoryA(path.c_str());
  }
  ~InDirectory() { SetCurrentDirectoryA(saved_); }

private:
  char saved_[MAX_PATH] = {};
};

TEST(DeleteStaleFiles, DeletesExactlyTheMatchingFilesOfTheWorkingDirectory) {
  TempFolder work("stale");
  const char* doomed[] = {"client.log", "a.aks", "DServer.log", "DServer.cfg", "server.cfg", "server.ini"};
  // The system's wildcard rules decide the edge cases ("DServer.*" also matches "DServer").
  const char* kept[] = {"keep.txt", "log.txt", "myserver.cfg", "aks", "xserver.cfg", "DServerX"};
  for (const char* name : doomed) work.Write(name, "x");
  for (const char* name : kept) work.Write(name, "x");
  // A folder whose name matches "*.log" shows that only files are deleted.
  CreateDirectoryA(work.File("folder.log").c_str(), nullptr);
  // A matching file in another folder must survive, so deletion is confined to the working
  // directory.
  TempFolder elsewhere("stale-other");
  elsewhere.Write("other.log", "x");

  {
    // The scope ends before the checks, which use paths through work, so the working directory is
    // already restored when they run.
    InDirectory cd(work.Path());
    kd::DeleteStaleFiles();
  }
  for (const char* name : doomed) EXPECT_FALSE(work.Exists(name)) << name;
  for (const char* name : kept) EXPECT_TRUE(work.Exists(name)) << name;
  EXPECT_TRUE(work.Exists("folder.log")) << "a matching folder is not removed";
  EXPECT_TRUE(elsewhere.Exists("other.log"));
}

TEST(AuthorizeInFirewall, WritesTheEntryUnderEachListThatExists) {
  FirewallLists lists(true, true);
  kd::AuthorizeInFirewall("C:\\Games\\Kardune\\Upgrader.exe");
  for (FirewallList list : {FirewallList::Domain, FirewallList::Standard}) {
    const auto values = FirewallLists::Values(list);
    ASSERT_EQ(values.size(), 1u);
    // Each value has the form "<path>:*:Enabled:<name>", where the name is the text after the last
    // backslash: "C:\Games\Kardune\Upgrader.exe" gives "Upgrader.exe".
    EXPECT_EQ(values.at("C:\\Games\\Kardune\\Upgrader.exe"), "C:\\Games\\Kardune\\Upgrader.exe:*:Enabled:Upgrader.exe");
  }
}

TEST(AuthorizeInFirewall, MissingKeyIsSkippedAndNotCreated) {
  FirewallLists lists(false, true);
  kd::AuthorizeInFirewall("C:\\K\\Engine.exe");
  EXPECT_FALSE(FirewallLists::Exists(FirewallList::Domain));
  EXPECT_EQ(FirewallLists::Values(FirewallList::Standard).size(), 1u);
}

TEST(AuthorizeInFirewall, PathWithoutBackslashWritesNothing) {
  FirewallLists lists(true, true);
  // With no backslash there is no name to split off, and nothing is written to either list.
  kd::AuthorizeInFirewall("Engine.exe");
  EXPECT_TRUE(FirewallLists::Values(FirewallList::Domain).empty());
  EXPECT_TRUE(FirewallLists::Values(FirewallList::Standard).empty());
}

}  // namespace
}  // namespace kdtest
