// Our stand-in for the portal operator's closed client library. It checks every request
// strictly, records each call in hxcogame.log beside itself and answers as hxcogame.ini beside
// itself says. A patch request is only recorded: no game manager is started.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>

#include "CallLog.h"
#include "LoggedExport.h"
#include "ReplyWriter.h"
#include "RequestReader.h"
#include "win/StandinFiles.h"

namespace {

using hxco::LogFields;

// Reply blocks handed out and not yet given back, with the number each was logged under.
CRITICAL_SECTION g_blocksLock;
// Maps each heap block that PlaceReply hands out to its block number. HXCO_MemoryFree looks
// entries up and removes them under g_blocksLock.
std::map<void*, unsigned> g_blocks;
// Numbers start at 1 so that 0 can mean the reply went into the caller's buffer.
unsigned g_nextBlock = 1;
// Counts the calls inside Call at the same moment; it changes only through Interlocked calls.
volatile LONG g_inFlight = 0;

std::string Hex(uint32_t value) {
  char text[16];
  // Prints at least four hex digits: 0x15 prints as "0x0015".
  std::snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(value));
  return text;
}

std::string Pointer(const void* p) { return p ? "set" : "null"; }

// Reads only the setting that belongs to the given code; the other fields keep their default of 1.
hxco::ReplyValues ReplyFor(uint32_t functionCode) {
  hxco::ReplyValues values;
  switch (functionCode) {
    case 0x2104: values.result = hxco::SettingNumber("SetLocaleFunc", 1); break;
    case 0x8017: values.installed = hxco::SettingNumber("Installed", 1); break;
    case 0x8015: values.result = hxco::SettingNumber("ExecuteHGMPatcher", 1); break;
  }
  return values;
}

// Places the reply where the settings say; returns the block number, 0 for the caller's buffer.
unsigned PlaceReply(const hxco::Bytes& reply, uint8_t** where, const uint32_t* capacity) {
  const bool inBuffer = hxco::SettingText("ReplyPlace", "buffer") == "buffer";
  // The caller's buffer is used only when the setting allows it, the buffer pointer and the
  // capacity are both given, and the reply fits. Otherwise a new block is allocated.
  if (inBuffer && *where && capacity && reply.size() <= *capacity) {
    std::memcpy(*where, reply.data(), reply.size());
    return 0;
  }
  // The block stays listed in g_blocks until HXCO_MemoryFree gives it back.
  auto* block = new uint8_t[reply.size()];
  std::memcpy(block, reply.data(), reply.size());
  EnterCriticalSection(&g_blocksLock);
  const unsigned number = g_nextBlock++;
  g_blocks[block] = number;
  LeaveCriticalSection(&g_blocksLock);
  *where = block;
  return number;
}

int32_t Call(uint32_t functionCode, const uint8_t* envelope, uint32_t cipherId, uint8_t** reply,
             uint32_t* capacity, LogFields& log) {
  log.emplace_back("code", Hex(functionCode));
  log.emplace_back("cipher", std::to_string(cipherId));
  log.emplace_back("capacity", capacity ? std::to_string(*capacity) : "null");
  // The count includes this call, so a second overlapping call logs inflight=2.
  const LONG inFlight = InterlockedIncrement(&g_inFlight);
  log.emplace_back("inflight", std::to_string(inFlight));
  // Sleep runs while this call is counted, so a CallDelayMs setting lets overlapping calls show in
  // the log.
  Sleep(hxco::SettingNumber("CallDelayMs", 0));
  // Leave's destructor lowers the count on every return path below, and also when something
  // throws.
  struct Leave {
    ~Leave() { InterlockedDecrement(&g_inFlight); }
  } leave;

  // Checked before the request is read, so nothing is written through a null reply pointer.
  if (!reply) {
    log.emplace_back("error", "reply-pointer");
    return 0;
  }
  // The request's size is known only from its own length field; it is bounded before use.
  const uint32_t n = envelope ? hxco::Le32(envelope + 4) : 0;
  // A length above kMaxRequestPayload is refused before ReadRequest. The size handed to it is
  // therefore at most the header, the maximum payload and the trailer.
  const hxco::ReadOutcome read =
      n > hxco::kMaxRequestPayload ? hxco::ReadOutcome{false, "length", {}}
                                   : hxco::ReadRequest(functionCode, cipherId, envelope, envelope ? n + 12 : 0);
  if (!read.ok) {
    log.emplace_back("error", read.error);
    return 0;
  }
  log.emplace_back("class", "0x666F");
  log.emplace_back("version", "1");
  log.emplace_back("flag", "1");
  log.emplace_back("target", std::to_string(read.request.targetKey));
  for (const auto& field : read.request.fields) log.push_back(field);

  const int32_t result = static_cast<int32_t>(hxco::SettingNumber("CallResult", 1));
  // A CallResult other than 1 is returned as it stands, and no reply is built.
  if (result != 1) return result;
  // Any ReplyCipher other than 0 selects cipher 1.
  const int cipher = hxco::SettingNumber("ReplyCipher", 1) == 0 ? 0 : 1;
  // The tick count seeds the scramble, so replies to identical requests differ between calls.
  const hxco::Bytes replyBytes = hxco::BuildReply(functionCode, ReplyFor(functionCode), cipher, GetTickCount());
  const unsigned block = PlaceReply(replyBytes, reply, capacity);
  log.emplace_back("replycipher", std::to_string(cipher));
  log.emplace_back("reply", block ? "block" : "buffer");
  if (block) log.emplace_back("block", std::to_string(block));
  return 1;
}

template <typename Body>
int32_t Logged(const char* name, Body&& body) {
  // Each export's line is appended to the log only after its body has finished, with the result
  // that LoggedExport adds.
  return hxco::LoggedExport(name, body, [](const LogFields& log) { hxco::AppendLog(hxco::FormatLogLine(log)); });
}

}  // namespace

extern "C" {

__declspec(dllexport) int32_t __cdecl HXCO_CallHXFunction(uint32_t functionCode, const uint8_t* envelope,
                                                          uint32_t cipherId, uint8_t** reply, uint32_t* capacity) {
  return Logged("HXCO_CallHXFunction",
                [&](LogFields& log) { return Call(functionCode, envelope, cipherId, reply, capacity, log); });
}

__declspec(dllexport) int32_t __cdecl HXCO_MemoryFree(void* block) {
  return Logged("HXCO_MemoryFree", [&](LogFields& log) {
    EnterCriticalSection(&g_blocksLock);
    const auto found = g_blocks.find(block);
    const unsigned number = found == g_blocks.end() ? 0 : found->second;
    // The entry is removed before the block is released, so a second free of the same pointer
    // finds nothing and returns 0.
    if (number) g_blocks.erase(found);
    LeaveCriticalSection(&g_blocksLock);
    // An unknown pointer (never handed out, or already given back) is recorded, not released.
    log.emplace_back("block", number ? std::to_string(number) : "unknown");
    if (number) delete[] static_cast<uint8_t*>(block);
    return number ? 1 : 0;
  });
}

__declspec(dllexport) int32_t __cdecl HXCO_SetLocaleAndRegion(uint32_t locale, uint32_t region, uint32_t* error,
                                                              uint32_t* detail) {
  return Logged("HXCO_SetLocaleAndRegion", [&](LogFields& log) {
    log.emplace_back("locale", std::to_string(locale));
    log.emplace_back("region", std::to_string(region));
    log.emplace_back("error", Pointer(error));
    log.emplace_back("detail", Pointer(detail));
    return static_cast<int32_t>(hxco::SettingNumber("SetLocaleAndRegion", 1));
  });
}

__declspec(dllexport) int32_t __cdecl HXCO_SetPatchOption(uint32_t option) {
  return Logged("HXCO_SetPatchOption", [&](LogFields& log) {
    log.emplace_back("option", std::to_string(option));
    return static_cast<int32_t>(hxco::SettingNumber("SetPatchOption", 1));
  });
}

__declspec(dllexport) int32_t __cdecl HXCO_SetVersionFileUrlA(const char* url) {
  return Logged("HXCO_SetVersionFileUrlA", [&](LogFields& log) {
    // The URL is read up to 4096 bytes, so text with no terminator within that range is cut there.
    log.emplace_back("url", url ? std::string(url, strnlen(url, 4096)) : "null");
    return 1;
  });
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    // The lock must exist before any export runs. SetHomeModule then fixes the folder used for the
    // settings and the log.
    InitializeCriticalSection(&g_blocksLock);
    try {
      hxco::SetHomeModule(instance);
    } catch (...) {
      return FALSE;  // no memory for the folder's name: the library does not load
    }
  }
  return TRUE;
}

}  // extern "C"
