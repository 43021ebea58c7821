// What every Linux stand-in relies on to be found and stopped by the tests that start it: a
// listener on 127.0.0.1 whose port is the one written to DIR/port, and DIR/stop ending the run.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "LoopbackListener.h"
#include "RunFolder.h"
#include "Sockets.h"

namespace kdtest {
namespace {

namespace fs = std::filesystem;
using kd::standin::ConnectToLoopback;
using kd::standin::LoopbackListener;

int LocalPort(int fd) {
  sockaddr_in address{};
  socklen_t size = sizeof(address);
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
  return ntohs(address.sin_port);
}

TEST(LoopbackListener, AcceptsOnThePortItReportsAndRefusesOnceClosed) {
  std::optional<LoopbackListener> listener = LoopbackListener::Open(0);
  ASSERT_TRUE(listener.has_value());
  ASSERT_GT(listener->port(), 0);
  EXPECT_EQ(listener->Accept(10), -1) << "nobody has connected yet";

  // Another listener cannot take the same port while this one holds it.
  EXPECT_FALSE(LoopbackListener::Open(listener->port()).has_value());

  const int client = ConnectToLoopback(listener->port());
  ASSERT_GE(client, 0);
  sockaddr_in peer{};
  const int served = listener->Accept(1000, &peer);
  ASSERT_GE(served, 0);
  EXPECT_EQ(ntohs(peer.sin_port), LocalPort(client));
  EXPECT_EQ(peer.sin_addr.s_addr, htonl(INADDR_LOOPBACK));
  close(served);
  close(client);

  // Moved, it still owns the same socket; closed, it lets nobody wait on it.
  LoopbackListener moved = std::move(*listener);
  const int port = moved.port();
  moved.Close();
  EXPECT_EQ(ConnectToLoopback(port), -1);
}

TEST(SendAll, DeliversEveryByteAndFailsWithoutASignalOnceThePeerIsGone) {
  std::optional<LoopbackListener> listener = LoopbackListener::Open(0);
  ASSERT_TRUE(listener.has_value());
  const int client = ConnectToLoopback(listener->port());
  ASSERT_GE(client, 0);
  const int served = listener->Accept(1000);
  ASSERT_GE(served, 0);

  // More than the socket buffers hold, so that it takes many sends.
  std::string bytes(4 * 1024 * 1024, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
  std::string received;
  std::thread reader([&] {
    char chunk[65536];
    for (ssize_t n; (n = recv(served, chunk, sizeof(chunk), 0)) > 0;) received.append(chunk, static_cast<size_t>(n));
  });
  EXPECT_TRUE(kd::standin::SendAll(client, bytes.data(), bytes.size()));
  shutdown(client, SHUT_WR);
  reader.join();
  EXPECT_TRUE(received == bytes) << received.size() << " of " << bytes.size() << " bytes";

  // The first send after the peer closed may still be taken; a later one must fail.
  close(served);
  bool sent = true;
  for (int i = 0; i < 100 && sent; ++i) sent = kd::standin::SendAll(client, "x", 1);
  EXPECT_FALSE(sent);
  close(client);
}

class RunFolderTest : public ::testing::Test {
protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("kd-run-folder-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path dir_;
};

TEST_F(RunFolderTest, PortFileHoldsTheWholeNumberAndNothingIsLeftBeside) {
  kd::standin::WritePortFile(dir_, 28931);
  kd::standin::WritePortFile(dir_, 65535);  // a later run's number replaces the earlier one
  std::ifstream in(dir_ / "port");
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "65535\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(RunFolderTest, RunEndsWhenTheStopFileAppearsAndLeavesNoFiles) {
  const kd::standin::RunEnd unlimited(dir_, 0);
  const kd::standin::RunEnd limited(dir_, 3600);
  EXPECT_FALSE(unlimited.Due());
  EXPECT_FALSE(limited.Due());

  kd::standin::WritePortFile(dir_, 1);
  std::ofstream(dir_ / "stop").close();
  EXPECT_TRUE(unlimited.Due());
  EXPECT_TRUE(limited.Due());

  kd::standin::RemoveRunFiles(dir_);
  EXPECT_TRUE(fs::is_empty(dir_));
}

}  // namespace
}  // namespace kdtest
