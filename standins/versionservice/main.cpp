// Stand-in for the publisher's web side, on 127.0.0.1 only: the version service answers the
// launcher's POST from a scenario file, and small pages (Pages.h) stand in for the banner pages,
// the portal launcher page and the account pages. Every request, whatever its address, is
// appended to a log when it arrives.
//
//   kd-versionservice --dir DIR [--port N] [--lifetime SECONDS]   (Options.h; a wrong value
//                                                                 exits with status 2)
//
// Files of an earlier run in DIR are removed at start.
// DIR/scenario   the reply of the version service (Scenario.h); read at every request
// DIR/proxy.pac  served as GET /proxy.pac, the proxy script of a test's network; read at every
//                request (none: 404)
// DIR/requests.log  one line per request (Scenario.h, FormatRequestLogLine)
// DIR/port       written once the server listens (port 0 asks the system for a free one)
// DIR/stop       the server ends when this file appears (or after --lifetime seconds)
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Options.h"
#include "Pages.h"
#include "RunFolder.h"
#include "Scenario.h"

namespace fs = std::filesystem;
using kd::standin::Scenario;

namespace {

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class Service {
public:
  explicit Service(fs::path dir) : dir_(std::move(dir)) {}

  void Log(const httplib::Request& req) {
    const std::string line =
        kd::standin::FormatRequestLogLine(req.method, req.target, req.get_header_value("Content-Type"), req.body);
    std::lock_guard<std::mutex> lock(logLock_);
    std::ofstream out(dir_ / "requests.log", std::ios::app | std::ios::binary);
    out << line << '\n';
  }

  Scenario CurrentScenario() const {
    const fs::path file = dir_ / "scenario";
    return fs::exists(file) ? kd::standin::ParseScenario(ReadFile(file)) : Scenario{};
  }

  std::optional<std::string> ProxyScript() const {
    const fs::path file = dir_ / "proxy.pac";
    if (!fs::exists(file)) return std::nullopt;
    return ReadFile(file);
  }

  // Waits, but no longer than until the server is told to stop.
  void Delay(int ms) {
    std::unique_lock<std::mutex> lock(stopLock_);
    stopSignal_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping_; });
  }

  void Stop() {
    {
      std::lock_guard<std::mutex> lock(stopLock_);
      stopping_ = true;
    }
    stopSignal_.notify_all();
  }

private:
  const fs::path dir_;
  std::mutex logLock_;
  std::mutex stopLock_;
  std::condition_variable stopSignal_;
  bool stopping_ = false;
};

void Send(httplib::Response& res, const kd::standin::PageReply& page) {
  res.status = page.status;
  res.set_content(page.html, "text/html; charset=utf-8");
}

std::optional<std::string> Param(const httplib::Request& req, const char* key) {
  if (!req.has_param(key)) return std::nullopt;
  return req.get_param_value(key);
}

void AddRoutes(httplib::Server& server, Service& service) {
  server.Post("/quorvane/client_version_check", [&service](const httplib::Request& req, httplib::Response& res) {
    service.Log(req);
    const Scenario scenario = service.CurrentScenario();
    if (scenario.delayMs > 0) service.Delay(scenario.delayMs);
    res.status = scenario.status;
    res.set_content(scenario.body, scenario.contentType.c_str());
  });
  server.Get("/launcher/banner", [&service](const httplib::Request& req, httplib::Response& res) {
    service.Log(req);
    Send(res, kd::standin::BannerPage(Param(req, "lang")));
  });
  server.Get("/game/Launcher.aspx", [&service](const httplib::Request& req, httplib::Response& res) {
    service.Log(req);
    Send(res, kd::standin::PortalLauncherPage(Param(req, "Lang")));
  });
  server.Get("/language/setlanguage", [&service](const httplib::Request& req, httplib::Response& res) {
    service.Log(req);
    Send(res, kd::standin::SetLanguagePage(Param(req, "lang"), Param(req, "ret")));
  });
  server.Get("/sign/signup", [&service](const httplib::Request& req, httplib::Response& res) {
    service.Log(req);
    Send(res, kd::standin::SignUpPage(Param(req, "language"), Param(req, "site_code")));
  });
  server.Get("/proxy.pac", [&service](const httplib::Request& req, httplib::Response& res) {
    service.Log(req);
    const std::optional<std::string> script = service.ProxyScript();
    if (!script) {
      Send(res, kd::standin::NotFoundPage(req.target));
      return;
    }
    res.set_content(*script, "application/x-ns-proxy-autoconfig");
  });
  server.Get("/", [&service](const httplib::Request& req, httplib::Response& res) {
    service.Log(req);
    Send(res, kd::standin::GameSitePage());
  });
  // Everything else is logged too (registered last: routes are tried in order).
  const auto notFound = [&service](const httplib::Request& req, httplib::Response& res) {
    service.Log(req);
    Send(res, kd::standin::NotFoundPage(req.target));
  };
  server.Get(".*", notFound);
  server.Post(".*", notFound);
  server.Put(".*", notFound);
  server.Patch(".*", notFound);
  server.Delete(".*", notFound);
  server.Options(".*", notFound);
}

}  // namespace

int main(int argc, char** argv) {
  const kd::standin::OptionsOutcome parsed = kd::standin::ParseServiceOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.options) {
    std::cerr << "kd-versionservice: " << parsed.error << "\n"
              << "usage: kd-versionservice --dir DIR [--port N] [--lifetime SECONDS]\n";
    return 2;
  }
  const kd::standin::ServiceOptions& options = *parsed.options;
  const fs::path dir = options.dir;
  fs::create_directories(dir);
  // A fresh run: nothing of an earlier run in the same folder counts.
  for (const char* name : {"stop", "port", "requests.log", "scenario", "proxy.pac"}) fs::remove(dir / name);

  httplib::Server server;
  Service service(dir);
  AddRoutes(server, service);

  int port = options.port;
  if (port == 0) {
    port = server.bind_to_any_port("127.0.0.1");
  } else if (!server.bind_to_port("127.0.0.1", port)) {
    port = -1;
  }
  if (port <= 0) {
    std::cerr << "kd-versionservice: cannot listen on 127.0.0.1:" << options.port << "\n";
    return 1;
  }
  kd::standin::WritePortFile(dir, port);

  std::atomic<bool> done{false};
  std::thread watcher([&] {
    const kd::standin::RunEnd end(dir, options.lifetimeSeconds);
    while (!done) {
      if (end.Due()) {
        service.Stop();
        server.stop();
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  });
  server.listen_after_bind();
  done = true;
  service.Stop();
  watcher.join();
  kd::standin::RemoveRunFiles(dir);
  return 0;
}
