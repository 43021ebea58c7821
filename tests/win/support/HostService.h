#pragma once
// A stand-in service (a Linux program) started from a Windows test under Wine: Wine runs a
// non-Windows executable as a plain host process. The service is given a run folder of its own
// (--dir) and a lifetime; it writes "port" there once it listens on 127.0.0.1, reads "scenario",
// keeps "requests.log", and ends when this object writes "stop" (or when its lifetime is up,
// should the test die).
#include <string>
#include <vector>

namespace kdtest {

class HostService {
public:
  // unixExe: the service program; runsDir: the Unix folder that holds the run folders;
  // extraArguments: appended to the command line.
  HostService(const std::string& unixExe, const std::string& runsDir, int lifetimeSeconds,
              const std::string& extraArguments = "");
  ~HostService();
  HostService(const HostService&) = delete;
  HostService& operator=(const HostService&) = delete;

  bool Running() const { return port_ > 0; }
  int Port() const { return port_; }
  // The run folder as Wine sees it.
  const std::string& Dir() const { return dir_; }

  void SetScenario(const std::string& text) const;
  // Writes a file of that name into the run folder.
  void PutFile(const std::string& name, const std::string& text) const;
  // requests.log, one entry per line.
  std::vector<std::string> Log() const;

private:
  std::string unixDir_;
  std::string dir_;
  int port_ = 0;
};

}  // namespace kdtest
