#pragma once
// Throw-away folders for process tests: a launcher installation and a working directory,
// removed with everything in them when the test ends.
#include <windows.h>

#include <string>

namespace kdtest {

// Converts a Unix path (as the build knows it) to the Windows path Wine maps it to.
std::string WindowsPathOf(const std::string& unixPath);

class TempFolder {
public:
  explicit TempFolder(const std::string& tag);
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "\\" + name; }
  void Write(const std::string& name, const std::string& content) const;
  bool Exists(const std::string& name) const;

private:
  std::string path_;
};

// A copy of the installation folder the build fills (the launcher and the stand-ins beside it).
class TestInstall : public TempFolder {
public:
  // tag names the folder (a tag with a blank gives a folder name with a blank).
  explicit TestInstall(const std::string& distUnixPath, const std::string& tag = "install");
  std::string Launcher() const { return File("Upgrader.exe"); }
};

}  // namespace kdtest
