#pragma once
// The stand-in version service (a Linux program) started from a Windows test under Wine: Wine
// runs a non-Windows executable as a plain host process. It listens on a free port of
// 127.0.0.1, answers from the scenario the test sets, logs every request, and ends when this
// object is destroyed (or, should the test die, after its lifetime).
#include <string>
#include <vector>

#include "support/HostService.h"

namespace kdtest {

class VersionService {
public:
  VersionService();
  VersionService(const VersionService&) = delete;
  VersionService& operator=(const VersionService&) = delete;

  bool Running() const { return host_.Running(); }
  int Port() const { return host_.Port(); }
  // "http://127.0.0.1:<port>"
  std::string BaseAddress() const;
  // An Endpoints.cfg whose five endpoints all point at this service.
  std::string EndpointsCfg() const;

  // Scenario text (see standins/versionservice/Scenario.h); applies to the next request.
  void SetScenario(const std::string& text) const;
  // A file of the service's folder, such as proxy.pac (served as /proxy.pac).
  void PutFile(const std::string& name, const std::string& text) const { host_.PutFile(name, text); }
  // The request log, one entry per request: "METHOD\ttarget\tcontent type\tbody".
  std::vector<std::string> Requests() const;
  // Only the version checks (the main window also asks this service for its banner page).
  std::vector<std::string> CheckRequests() const;

private:
  HostService host_;
};

// A port of 127.0.0.1 on which nothing listens (bound, then closed again).
int ClosedLocalPort();

}  // namespace kdtest
