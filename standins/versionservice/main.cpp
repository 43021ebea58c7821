// Stand-in for the publisher's web side, on 127.0.0.1 only: the version service answers the
// launcher's POST from a scenario file, and simple pages stand in for the banner pages, the
// portal launcher page and the account pages. Every request is appended to a log.
//
//   kd-versionservice --dir DIR [--port N] [--lifetime SECONDS]
//
// Files of an earlier run in DIR are removed at start.
// DIR/scenario   the reply of the version service (Scenario.h); read at every request
// DIR/requests.log  one line per request (Scenario.h, FormatRequestLogLine)
// DIR/port       written once the server listens (port 0 asks the system for a free one)
// DIR/stop       the server ends when this file appears (or after --lifetime seconds)
#include <httplib.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

#include "Scenario.h"

namespace fs = std::filesystem;
using kd::standin::Scenario;

namespace {

struct Options {
  fs::path dir;
  int port = 0;
  int lifetimeSeconds = 0;
};

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i];
    const std::string value = argv[i + 1];
    if (name == "--dir") options.dir = value;
    else if (name == "--port") options.port = std::stoi(value);
    else if (name == "--lifetime") options.lifetimeSeconds = std::stoi(value);
    else return false;
  }
  return !options.dir.empty() && options.port >= 0 && options.port <= 65535;
}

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

std::string Page(const std::string& title, const std::string& text) {
  return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + title +
         "</title></head><body style=\"background:#14171f;color:#e8e2d0;font-family:sans-serif\">"
         "<h1 style=\"color:#c8a24a\">" +
         title + "</h1><p>" + text + "</p></body></html>";
}

// Query values are echoed into pages: keep them to harmless characters.
std::string Plain(const std::string& value) {
  std::string out;
  for (char c : value)
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.') out.push_back(c);
  return out.substr(0, 32);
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
    const std::string lang = Plain(req.get_param_value("lang"));
    res.set_content(Page("Kardune news (" + lang + ")", "Banner page of the launcher, language " + lang + "."),
                    "text/html; charset=utf-8");
  });
  server.Get("/game/Launcher.aspx", [&service](const httplib::Request& req, httplib::Response& res) {
    service.Log(req);
    res.set_content(Page("Kardune on the portal", "Portal launcher page, language " + Plain(req.get_param_value("Lang")) + "."),
                    "text/html; charset=utf-8");
  });
  server.Get("/language/setlanguage", [&service](const httplib::Request& req, httplib::Response& res) {
    service.Log(req);
    res.set_content(Page("Kardune account", "Language set to " + Plain(req.get_param_value("lang")) + "."),
                    "text/html; charset=utf-8");
  });
  server.Get("/sign/signup", [&service](const httplib::Request& req, httplib::Response& res) {
    service.Log(req);
    res.set_content(Page("Join Kardune", "Sign-up page, language " + Plain(req.get_param_value("language")) + "."),
                    "text/html; charset=utf-8");
  });
  server.Get("/", [&service](const httplib::Request& req, httplib::Response& res) {
    service.Log(req);
    res.set_content(Page("Kardune", "The game's web site."), "text/html; charset=utf-8");
  });
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::cerr << "usage: kd-versionservice --dir DIR [--port N] [--lifetime SECONDS]\n";
    return 2;
  }
  fs::create_directories(options.dir);
  // A fresh run: nothing of an earlier run in the same folder counts.
  for (const char* name : {"stop", "port", "requests.log", "scenario"}) fs::remove(options.dir / name);

  httplib::Server server;
  Service service(options.dir);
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
  {
    // Written whole, then renamed, so a reader never sees half a number.
    const fs::path partial = options.dir / "port.partial";
    std::ofstream(partial) << port << '\n';
    fs::rename(partial, options.dir / "port");
  }

  std::atomic<bool> done{false};
  std::thread watcher([&] {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(options.lifetimeSeconds);
    while (!done) {
      if (fs::exists(options.dir / "stop") ||
          (options.lifetimeSeconds > 0 && std::chrono::steady_clock::now() >= deadline)) {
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
  fs::remove(options.dir / "port");
  fs::remove(options.dir / "stop");
  return 0;
}
