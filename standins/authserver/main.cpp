// Stand-in for the auth server, on 127.0.0.1 only. Each accepted connection runs the actions
// of the scenario file (Scenario.h), then reads the launcher's requests strictly, logs each and
// answers it.
//
//   kd-authserver --dir DIR [--port N] [--lifetime SECONDS]
//
// DIR/scenario       read at every accepted connection (none: a greeting packet, then serve)
// DIR/requests.log   one line per event, "conn=N <event>": "accept port=P" (the client's port),
//                    a decoded request (RequestDecoder.h), "refused <reason>", "scenario <bad
//                    line>", "closed" (by the client), "reset", "close" (by the server)
// DIR/port           written once the server listens (port 0 asks the system for a free one)
// DIR/stop           the server ends when this file appears (or after --lifetime seconds)
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "LoopbackListener.h"
#include "RequestDecoder.h"
#include "RunFolder.h"
#include "Scenario.h"
#include "Sockets.h"

namespace fs = std::filesystem;
using namespace kd::authserver;
using kd::standin::LoopbackListener;
using kd::standin::RemoveRunFiles;
using kd::standin::RunEnd;
using kd::standin::SendAll;
using kd::standin::WritePortFile;

namespace {

// With no scenario file, each connection is sent one packet of type 16641 whose 8-byte payload is
// the connection number and sequence 0.
constexpr char kDefaultScenario[] = "packet 16641 8\n";

// Set once the accept loop ends; Pause and ReadExactly check it, so that every connection thread
// returns and can be joined.
std::atomic<bool> g_stopping{false};

class Log {
public:
  explicit Log(fs::path file) : file_(std::move(file)) {}
  void Write(int connection, const std::string& event) {
    std::lock_guard<std::mutex> lock(lock_);
    // Reopens the file for each line under the lock, so lines from concurrent connection threads
    // never interleave and each one is flushed on close.
    std::ofstream(file_, std::ios::app | std::ios::binary) << "conn=" << connection << ' ' << event << '\n';
  }

private:
  const fs::path file_;
  std::mutex lock_;
};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void Pause(int ms) {
  // Sleeps in 5 ms steps, so a stop cuts a long pause short.
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!g_stopping && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

// Reads exactly `size` bytes; false when the client closed, failed, or the server stops.
bool ReadExactly(int fd, uint8_t* bytes, size_t size) {
  while (size > 0) {
    pollfd p{fd, POLLIN, 0};
    if (g_stopping) return false;
    // A timeout of 100 ms keeps the stop flag checked while the client is idle; a timeout or a
    // poll error just loops.
    if (poll(&p, 1, 100) <= 0) continue;
    const ssize_t n = recv(fd, bytes, size, 0);
    // Zero means the client closed in order, and a negative value means the read failed; both end
    // the read.
    if (n <= 0) return false;
    bytes += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

void Reset(int fd) {
  // Linger on with a zero timeout makes close send a reset instead of an orderly close.
  const linger hard{1, 0};
  setsockopt(fd, SOL_SOCKET, SO_LINGER, &hard, sizeof(hard));
  close(fd);
}

void Serve(int fd, int connection, const fs::path& dir, Log& log) {
  const fs::path scenarioFile = dir / "scenario";
  // Read again at each connection, so the scenario file can change between connections.
  const Scenario scenario =
      ParseScenario(fs::exists(scenarioFile) ? ReadFile(scenarioFile) : std::string(kDefaultScenario), connection);
  for (const std::string& bad : scenario.errors) log.Write(connection, "scenario " + bad);

  Bytes queued;
  // The reply used for start requests unless an answer action replaces it.
  Bytes answer = Packet(kStartReply, StartReplyPayload("allow", "1"));
  for (const Action& action : scenario.ActionsFor(connection)) {
    switch (action.kind) {
      case Action::Kind::kQueue: queued.insert(queued.end(), action.bytes.begin(), action.bytes.end()); break;
      case Action::Kind::kWrite:
        SendAll(fd, queued.data(), queued.size());
        queued.clear();
        break;
      case Action::Kind::kWriteSplit:
        // Ten queued bytes with pieces of 4 go out as 4, 4 and 2, with a pause before the second
        // and the third.
        for (size_t at = 0; at < queued.size(); at += static_cast<size_t>(action.pieceSize)) {
          if (at > 0) Pause(action.ms);
          SendAll(fd, queued.data() + at, std::min(queued.size() - at, static_cast<size_t>(action.pieceSize)));
        }
        queued.clear();
        break;
      case Action::Kind::kSleep: Pause(action.ms); break;
      case Action::Kind::kReset:
        log.Write(connection, "reset");
        Reset(fd);
        return;
      case Action::Kind::kClose:
        SendAll(fd, queued.data(), queued.size());
        log.Write(connection, "close");
        // Shuts both directions down before closing, after the queue was flushed.
        shutdown(fd, SHUT_RDWR);
        close(fd);
        return;
      case Action::Kind::kAnswer: answer = action.bytes; break;
    }
  }
  // Anything left queued is sent before requests are served.
  SendAll(fd, queued.data(), queued.size());

  for (;;) {
    uint8_t header[8];
    if (!ReadExactly(fd, header, sizeof(header))) break;
    const int32_t type = GetLe32(header);
    const int32_t length = GetLe32(header + 4);
    // Checks the length before allocating, so a payload is never larger than kMaxPayload bytes.
    if (length < 0 || length > kMaxPayload) {
      log.Write(connection, "refused length " + std::to_string(length));
      break;
    }
    Bytes payload(static_cast<size_t>(length));
    if (!ReadExactly(fd, payload.data(), payload.size())) {
      log.Write(connection, "refused truncated payload");
      break;
    }
    const Decoded request = DecodeRequest(type, payload);
    if (!request.ok) {
      log.Write(connection, "refused " + request.line);
      break;
    }
    log.Write(connection, request.line);
    Bytes reply;
    if (type == kLoginRequest) {
      Bytes text;
      // The payload is the UTF-16LE text "nResult", U+0001, "1", U+0001.
      for (char16_t u : std::u16string(u"nResult\x0001" u"1\x0001")) {
        text.push_back(static_cast<uint8_t>(u));
        text.push_back(static_cast<uint8_t>(u >> 8));
      }
      reply = Packet(kLoginReply, text);
    } else if (type == kBareRequest) {
      reply = Packet(kBareReply, {});
    } else {
      // Only start requests get this far, because DecodeRequest refuses every other type.
      reply = answer;
    }
    if (!SendAll(fd, reply.data(), reply.size())) break;
  }
  log.Write(connection, "closed");
  close(fd);
}

struct Options {
  fs::path dir;
  int port = 0;
  int lifetimeSeconds = 0;
};

bool ParseOptions(int argc, char** argv, Options& options) {
  // Names and values are read in pairs, and a trailing name without a value is ignored. atoi turns
  // text that is not a number into 0.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i];
    const std::string value = argv[i + 1];
    if (name == "--dir") options.dir = value;
    else if (name == "--port") options.port = std::atoi(value.c_str());
    else if (name == "--lifetime") options.lifetimeSeconds = std::atoi(value.c_str());
    else return false;
  }
  return !options.dir.empty() && options.port >= 0 && options.port <= 65535;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::cerr << "usage: kd-authserver --dir DIR [--port N] [--lifetime SECONDS]\n";
    return 2;
  }
  fs::create_directories(options.dir);
  // Removes the files of an earlier run, so a stale port or stop file is not taken for this one.
  for (const char* name : {"stop", "port", "requests.log"}) fs::remove(options.dir / name);

  std::optional<LoopbackListener> listener = LoopbackListener::Open(options.port);
  if (!listener) {
    std::cerr << "kd-authserver: cannot listen on 127.0.0.1:" << options.port << "\n";
    return 1;
  }
  // Written only after Open succeeded, so a reader that sees the file can connect.
  WritePortFile(options.dir, listener->port());

  Log log(options.dir / "requests.log");
  std::vector<std::thread> connections;
  int accepted = 0;
  const RunEnd end(options.dir, options.lifetimeSeconds);
  while (!end.Due()) {
    sockaddr_in peer{};
    // Waits at most 50 ms, so the stop file and the lifetime are checked often.
    const int fd = listener->Accept(50, &peer);
    if (fd < 0) continue;
    const int connection = ++accepted;
    log.Write(connection, "accept port=" + std::to_string(ntohs(peer.sin_port)));
    // The log is shared by reference; it outlives the threads, which are all joined before main
    // returns.
    connections.emplace_back(Serve, fd, connection, options.dir, std::ref(log));
  }
  // Setting the flag first lets blocked reads and pauses end, so the joins below can finish.
  g_stopping = true;
  listener->Close();
  for (std::thread& t : connections) t.join();
  RemoveRunFiles(options.dir);
  return 0;
}
