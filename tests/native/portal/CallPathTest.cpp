// One whole call against a scripted library: what it is sent, where its reply may lie, and
// which replies go back to it.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "PortalBytes.h"
#include "portal/HXCallPath.h"
#include "portal/HXExecuteHGMPatcherFunc.h"
#include "portal/HXIsHGMInstalledFunc.h"
#include "portal/HXSetLocaleFunc.h"
#include "portal/StreamCryptor.h"

namespace kdtest {
namespace {

using kd::portal::ReplyBuffer;
using kd::portal::RunHXCall;

// Where the scripted library puts its reply; Nothing: it reports success but writes nothing.
enum class Place { Buffer, BufferOffset, OwnBlock, Null, Nothing };

// Records what the call path hands the library (function code, cipher id, a copy of the request
// envelope, the offered buffer and capacity), then places replyEnvelope as `place` says and
// returns `result`. MemoryFree only records the block, so tests can count releases and check which
// pointer was released.
class ScriptedLibrary final : public IHXLibrary {
public:
  int32_t result = 1;
  Place place = Place::Buffer;
  Bytes replyEnvelope;

  // what it saw
  uint32_t functionCode = 0;
  // Starts at 99, a value no test expects, so a check for 1 passes only if CallHXFunction stored
  // the cipher it was given.
  uint32_t cipherId = 99;
  Bytes request;
  uint8_t* offeredBuffer = nullptr;
  uint32_t offeredCapacity = 0;
  std::vector<uint8_t*> freed;
  // Owns the OwnBlock reply and keeps it alive after the call, so a test can compare it with what
  // was passed to MemoryFree.
  std::unique_ptr<uint8_t[]> ownBlock;

  int32_t CallHXFunction(uint32_t code, const uint8_t* envelope, uint32_t cipher, uint8_t** reply,
                         uint32_t* capacity) override {
    functionCode = code;
    cipherId = cipher;
    uint32_t n;
    // The envelope's length field sits at offset 4. Header, payload and trailer make n + 12 bytes,
    // so a 22-byte payload gives the 34-byte request checked below.
    std::memcpy(&n, envelope + 4, 4);
    request.assign(envelope, envelope + n + 12);
    offeredBuffer = *reply;
    offeredCapacity = *capacity;
    switch (place) {
      case Place::Buffer: std::memcpy(*reply, replyEnvelope.data(), replyEnvelope.size()); break;
      case Place::BufferOffset:
        *reply += 100;
        std::memcpy(*reply, replyEnvelope.data(), replyEnvelope.size());
        break;
      case Place::OwnBlock:
        ownBlock.reset(new uint8_t[replyEnvelope.size()]);
        std::memcpy(ownBlock.get(), replyEnvelope.data(), replyEnvelope.size());
        *reply = ownBlock.get();
        break;
      case Place::Null: *reply = nullptr; break;
      // Leaves *reply at the offered buffer, so the caller finds whatever the previous call left
      // there.
      case Place::Nothing: break;
    }
    return result;
  }
  void MemoryFree(uint8_t* block) override { freed.push_back(block); }
};

// A cipher-0 envelope around one object whose body is the result word followed by the installed
// word.
Bytes InstalledReply(uint32_t result, uint32_t installed) {
  Bytes payload = {0x01, 0x01, 0x6F, 0x66, 0x08, 0, 0, 0};
  AppendLe32(payload, result);
  AppendLe32(payload, installed);
  return Envelope(kHeader0, payload, kTrailer0);
}

class CallPath : public ::testing::Test {
protected:
  uint32_t Run(CHXFunc& f) {
    return RunHXCall(f, library_, {buffer_.get(), kSize}, 0, kd::portal::DefaultAnsiCodec());
  }
  static constexpr uint32_t kSize = 1048576;
  // One buffer per test, reused by every call and loop iteration, so bytes from an earlier reply
  // are still there when a later call writes nothing.
  std::unique_ptr<uint8_t[]> buffer_{new uint8_t[kSize]};
  ScriptedLibrary library_;
};

TEST_F(CallPath, SendsTheScrambledRequestWithCipherOneAndOffersTheWholeBuffer) {
  library_.replyEnvelope = InstalledReply(1, 1);
  CHXIsHGMInstalledFunc f;
  EXPECT_EQ(Run(f), 1u);
  EXPECT_EQ(f.m_nInstalled, 1u);
  EXPECT_EQ(library_.functionCode, 0x8017u);
  EXPECT_EQ(library_.cipherId, 1u);
  EXPECT_EQ(library_.offeredBuffer, buffer_.get());
  EXPECT_EQ(library_.offeredCapacity, kSize);
  ASSERT_EQ(library_.request.size(), 34u);
  // Skips the 8-byte header and the 4-byte trailer, leaving the 22 scrambled payload bytes that
  // decrypt back to the 12-byte request.
  Bytes payload(library_.request.begin() + 8, library_.request.end() - 4);
  uint32_t length = 22;
  ASSERT_EQ(CStreamCryptor_v1().Decrypt(payload.data(), 22, length), 0);
  EXPECT_EQ(Bytes(payload.begin(), payload.begin() + 12), (Bytes{0x01, 0x01, 0x6F, 0x66, 0x04, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(CallPath, RepliesInOurBufferAreNeverReleasedAndOthersExactlyOnce) {
  struct Case {
    const char* name;
    Place place;
    bool released;
  };
  for (const Case& c : {Case{"buffer start", Place::Buffer, false}, Case{"inside buffer", Place::BufferOffset, false},
                        Case{"own block", Place::OwnBlock, true}}) {
    SCOPED_TRACE(c.name);
    // library_ is shared across cases, so releases from earlier cases must not be counted.
    library_.freed.clear();
    library_.place = c.place;
    library_.replyEnvelope = InstalledReply(1, 5);
    CHXIsHGMInstalledFunc f;
    EXPECT_EQ(Run(f), 1u);
    EXPECT_EQ(f.m_nInstalled, 5u);
    if (c.released) {
      ASSERT_EQ(library_.freed.size(), 1u);
      EXPECT_EQ(library_.freed[0], library_.ownBlock.get());
    } else {
      EXPECT_TRUE(library_.freed.empty());
    }
  }
}

TEST_F(CallPath, FailuresGiveZero) {
  struct Case {
    const char* name;
    int32_t result;
    Bytes reply;
    Place place;
    size_t frees;
  };
  Bytes otherClass = InstalledReply(1, 1);
  // Offsets 10 and 11 are the object's class code bytes: 8 bytes of envelope header, then 2 bytes
  // of object header before the class code.
  otherClass[8 + 2] = 0x6F;
  otherClass[8 + 3] = 0x65;  // "eo"
  Bytes wrongTrailer = InstalledReply(1, 1);
  // Flips one bit of the trailer magic so that the envelope is refused.
  wrongTrailer.back() ^= 1;
  const Case cases[] = {
      {"library result 2", 2, InstalledReply(1, 1), Place::OwnBlock, 0},
      {"library result 0", 0, InstalledReply(1, 1), Place::Buffer, 0},
      {"reply result 0", 1, InstalledReply(0, 1), Place::Buffer, 0},
      {"reply of another class", 1, otherClass, Place::OwnBlock, 1},
      {"refused envelope still released", 1, wrongTrailer, Place::OwnBlock, 1},
      {"null reply", 1, InstalledReply(1, 1), Place::Null, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    library_.freed.clear();
    library_.result = c.result;
    library_.replyEnvelope = c.reply;
    library_.place = c.place;
    CHXIsHGMInstalledFunc f;
    EXPECT_EQ(Run(f), 0u);
    // The counts show that a reply outside our buffer is released even when its envelope or class
    // is refused, but not when the library's own result was other than 1.
    EXPECT_EQ(library_.freed.size(), c.frees);
  }
}

// The first call leaves a valid installed reply in buffer_; the patch call's library then reports
// success without writing, and that leftover must not be decoded as the patch reply.
TEST_F(CallPath, AReplyTheLibraryDidNotWriteIsNeverTheLastCallsReply) {
  library_.replyEnvelope = InstalledReply(1, 1);
  CHXIsHGMInstalledFunc installed;
  ASSERT_EQ(Run(installed), 1u);

  // The library says 1 but leaves our buffer as the installed query left it.
  library_.place = Place::Nothing;
  const auto patch = std::make_unique<CHXExecuteHGMPatcherFunc>(kd::portal::PatchRequest{.gameCode = 74247, .patchAddress = "x"});
  EXPECT_EQ(Run(*patch), 0u);
  EXPECT_EQ(patch->Result(), 0u);
}

TEST_F(CallPath, AFunctionObjectUsedAgainGivesZeroWhenItsSecondReplyFails) {
  Bytes otherClass = InstalledReply(1, 1);
  otherClass[8 + 3] = 0x65;  // "eo"
  Bytes wrongTrailer = InstalledReply(1, 1);
  wrongTrailer.back() ^= 1;
  struct Case {
    const char* name;
    Bytes reply;
    Place place;
  };
  const Case cases[] = {
      {"refused envelope", wrongTrailer, Place::Buffer},
      {"reply of another class", otherClass, Place::OwnBlock},
      {"nothing written", {}, Place::Nothing},
      {"null reply", {}, Place::Null},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    library_.place = Place::Buffer;
    library_.replyEnvelope = InstalledReply(1, 1);
    CHXIsHGMInstalledFunc f;
    ASSERT_EQ(Run(f), 1u);
    library_.place = c.place;
    library_.replyEnvelope = c.reply;
    // The same object ran once successfully, so its Result was 1; a failing second reply must
    // bring it back to 0.
    EXPECT_EQ(Run(f), 0u);
    EXPECT_EQ(f.Result(), 0u);
  }
}

TEST_F(CallPath, ALengthFieldReachingPastOurBufferIsRefused) {
  // A reply placed at the very end of the buffer whose length field claims more than is left.
  class AtTheEnd final : public IHXLibrary {
  public:
    int32_t CallHXFunction(uint32_t, const uint8_t*, uint32_t, uint8_t** reply, uint32_t* capacity) override {
      const Bytes envelope = InstalledReply(1, 1);
      *reply += *capacity - envelope.size();
      std::memcpy(*reply, envelope.data(), envelope.size());
      (*reply)[4] = 0x20;  // 32 payload bytes would put the trailer 16 bytes past the end
      return 1;
    }
    void MemoryFree(uint8_t*) override { ++frees; }
    int frees = 0;
  } library;
  CHXIsHGMInstalledFunc f;
  EXPECT_EQ(RunHXCall(f, library, {buffer_.get(), kSize}, 0, kd::portal::DefaultAnsiCodec()), 0u);
  // The reply lies inside our buffer, so refusing it releases nothing.
  EXPECT_EQ(library.frees, 0);
}

}  // namespace
}  // namespace kdtest
