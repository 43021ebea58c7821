// Stand-in for the forward HTTP proxy of a school, office or café network, on 127.0.0.1 only.
// Clients send it absolute-form requests ("POST http://host[:port]/path HTTP/1.1"); it passes
// each to the local port that --route names for the host (ProxyOptions.h) and relays the reply,
// or answers 502 for a host it has no route for. With --auth ntlm it first asks each connection
// for NTLM proxy authentication (407) and lets a request through once it carries the final
// NTLM message (nothing is verified; the point is to see what a client sends).
//
//   kd-proxy --dir DIR [--port N] [--lifetime SECONDS] [--route HOST=PORT]... [--auth ntlm]
//
// DIR/requests.log   one record per request, space-separated key=value pairs with
//                    percent-escaped values (standins/game/StartRecord.h): conn, method, url,
//                    host, then to=PORT and status=CODE, or refused=REASON; with --auth, auth=
//                    none|ntlm-1|ntlm-3|other and, for ntlm-3, user= and domain=
// DIR/port           written once the proxy listens (port 0 asks the system for a free one)
// DIR/stop           the proxy ends when this file appears (or after --lifetime seconds)
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "LoopbackListener.h"
#include "NtlmMessages.h"
#include "ProxyOptions.h"
#include "RequestHead.h"
#include "RunFolder.h"
#include "Sockets.h"
#include "StartRecord.h"

namespace fs = std::filesystem;
using kd::standin::LoopbackListener;
using kd::standin::ProxyOptions;
using kd::standin::RecordFields;
using kd::standin::RequestHead;

namespace {

constexpr size_t kMaxBodyBytes = 1024 * 1024;
// A connection that sends nothing for this long is closed.
constexpr int kIdleMs = 30000;

std::atomic<bool> g_stopping{false};

class Log {
public:
  explicit Log(fs::path file) : file_(std::move(file)) {}
  void Write(const RecordFields& fields) {
    const std::string line = kd::standin::FormatStartRecord(fields);
    std::lock_guard<std::mutex> lock(lock_);
    std::ofstream(file_, std::ios::app | std::ios::binary) << line;
  }

private:
  const fs::path file_;
  std::mutex lock_;
};

bool WriteAll(int fd, const std::string& text) { return kd::standin::SendAll(fd, text.data(), text.size()); }

// Reads what is there (waiting up to the idle time); 0 at the end, -1 on failure or stop.
ssize_t ReadSome(int fd, char* bytes, size_t size) {
  for (int waited = 0; waited < kIdleMs; waited += 100) {
    if (g_stopping) return -1;
    pollfd p{fd, POLLIN, 0};
    const int ready = poll(&p, 1, 100);
    if (ready < 0) return -1;
    if (ready > 0) return recv(fd, bytes, size, 0);
  }
  return -1;
}

// Takes the next request head (the bytes before its blank line) from what was read before and
// from the connection.
bool ReadHead(int fd, std::string& buffer, std::string& head) {
  for (;;) {
    const size_t end = buffer.find("\r\n\r\n");
    if (end != std::string::npos) {
      head = buffer.substr(0, end);
      buffer.erase(0, end + 4);
      return true;
    }
    if (buffer.size() > kd::standin::kMaxHeadBytes) return false;
    char chunk[4096];
    const ssize_t n = ReadSome(fd, chunk, sizeof(chunk));
    if (n <= 0) return false;
    buffer.append(chunk, static_cast<size_t>(n));
  }
}

bool ReadBody(int fd, std::string& buffer, size_t length, std::string& body) {
  while (buffer.size() < length) {
    char chunk[4096];
    const ssize_t n = ReadSome(fd, chunk, sizeof(chunk));
    if (n <= 0) return false;
    buffer.append(chunk, static_cast<size_t>(n));
  }
  body = buffer.substr(0, length);
  buffer.erase(0, length);
  return true;
}

std::string Reply(int status, const char* reason, const std::string& extraHeaders, bool close) {
  const std::string body = std::to_string(status) + " " + reason + "\n";
  return "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\n" + extraHeaders +
         "Content-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) + "\r\n" +
         (close ? "Connection: close\r\n" : "") + "\r\n" + body;
}

bool IsHopByHop(const std::string& name) {
  for (const char* hop : {"proxy-authorization", "proxy-connection", "connection", "keep-alive"}) {
    if (name.size() != std::char_traits<char>::length(hop)) continue;
    bool same = true;
    for (size_t i = 0; i < name.size() && same; ++i)
      same = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i]))) == hop[i];
    if (same) return true;
  }
  return false;
}

// Sends the request to the server in origin form and relays its whole reply; the HTTP status
// of the reply, or 502 when the server could not be reached.
int Forward(int client, int port, const RequestHead& request, const std::string& body) {
  const int server = kd::standin::ConnectToLoopback(port);
  if (server < 0) {
    WriteAll(client, Reply(502, "Bad Gateway", "", true));
    return 502;
  }
  std::string head = request.method + " " + request.path + " HTTP/1.1\r\n";
  for (const auto& [name, value] : request.headers)
    if (!IsHopByHop(name)) head += name + ": " + value + "\r\n";
  head += "Connection: close\r\n\r\n";
  int status = 502;
  if (WriteAll(server, head) && WriteAll(server, body)) {
    std::string first;
    char chunk[8192];
    for (;;) {
      const ssize_t n = ReadSome(server, chunk, sizeof(chunk));
      if (n <= 0) break;
      if (first.size() < 16) first.append(chunk, static_cast<size_t>(std::min<ssize_t>(n, 16)));
      if (!kd::standin::SendAll(client, chunk, static_cast<size_t>(n))) break;
    }
    if (first.size() >= 12 && first.compare(0, 5, "HTTP/") == 0) status = std::atoi(first.c_str() + 9);
  }
  close(server);
  return status;
}

void Serve(int fd, int connection, const ProxyOptions& options, Log& log) {
  std::string buffer;
  bool authenticated = !options.requireNtlm;
  for (;;) {
    std::string head;
    if (!ReadHead(fd, buffer, head)) break;
    RecordFields fields{{"conn", std::to_string(connection)}};
    std::string error;
    const std::optional<RequestHead> request = kd::standin::ParseRequestHead(head, error);
    if (!request) {
      fields.emplace_back("refused", error);
      log.Write(fields);
      WriteAll(fd, Reply(400, "Bad Request", "", true));
      break;
    }
    fields.emplace_back("method", request->method);
    fields.emplace_back("url", request->target);
    fields.emplace_back("host", request->host);
    if (request->Header("Transfer-Encoding")) {
      fields.emplace_back("refused", "chunked body");
      log.Write(fields);
      WriteAll(fd, Reply(501, "Not Implemented", "", true));
      break;
    }
    const std::string length = request->Header("Content-Length").value_or("0");
    const size_t bodyLength = std::strtoul(length.c_str(), nullptr, 10);
    std::string body;
    if (bodyLength > kMaxBodyBytes || !ReadBody(fd, buffer, bodyLength, body)) {
      fields.emplace_back("refused", "body");
      log.Write(fields);
      break;
    }

    if (options.requireNtlm) {
      const std::optional<std::string> authorization = request->Header("Proxy-Authorization");
      const std::optional<kd::standin::NtlmMessage> ntlm =
          authorization ? kd::standin::ReadNtlmAuthorization(*authorization) : std::nullopt;
      fields.emplace_back("auth", !authorization ? "none" : ntlm ? "ntlm-" + std::to_string(ntlm->type) : "other");
      if (ntlm && ntlm->type == 3) {
        authenticated = true;
        fields.emplace_back("user", ntlm->user);
        fields.emplace_back("domain", ntlm->domain);
      }
      if (!authenticated) {
        const std::string challenge = ntlm && ntlm->type == 1 ? kd::standin::NtlmChallengeHeaderValue() : "NTLM";
        fields.emplace_back("status", "407");
        log.Write(fields);
        // The connection stays open: NTLM authenticates the connection, not the request.
        if (!WriteAll(fd, Reply(407, "Proxy Authentication Required", "Proxy-Authenticate: " + challenge + "\r\n", false)))
          break;
        continue;
      }
    }

    const auto route = options.routes.find(request->host);
    if (route == options.routes.end()) {
      fields.emplace_back("status", "502");
      log.Write(fields);
      WriteAll(fd, Reply(502, "Bad Gateway", "", true));
      break;
    }
    fields.emplace_back("to", std::to_string(route->second));
    fields.emplace_back("status", std::to_string(Forward(fd, route->second, *request, body)));
    log.Write(fields);
    break;  // the server closed after its reply; so does the proxy
  }
  close(fd);
}

}  // namespace

int main(int argc, char** argv) {
  const kd::standin::ProxyOptionsOutcome parsed =
      kd::standin::ParseProxyOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.options) {
    std::cerr << "kd-proxy: " << parsed.error << "\n"
              << "usage: kd-proxy --dir DIR [--port N] [--lifetime SECONDS] [--route HOST=PORT]... [--auth ntlm]\n";
    return 2;
  }
  const ProxyOptions& options = *parsed.options;
  const fs::path dir = options.dir;
  fs::create_directories(dir);
  for (const char* name : {"stop", "port", "requests.log"}) fs::remove(dir / name);

  std::optional<LoopbackListener> listener = LoopbackListener::Open(options.port);
  if (!listener) {
    std::cerr << "kd-proxy: cannot listen on 127.0.0.1:" << options.port << "\n";
    return 1;
  }
  kd::standin::WritePortFile(dir, listener->port());

  Log log(dir / "requests.log");
  std::vector<std::thread> connections;
  int accepted = 0;
  const kd::standin::RunEnd end(dir, options.lifetimeSeconds);
  while (!end.Due()) {
    const int fd = listener->Accept(50);
    if (fd < 0) continue;
    connections.emplace_back(Serve, fd, ++accepted, std::cref(options), std::ref(log));
  }
  g_stopping = true;
  listener->Close();
  for (std::thread& t : connections) t.join();
  kd::standin::RemoveRunFiles(dir);
  return 0;
}
