#pragma once
// What the launcher hands the portal's game manager when the game must be patched: the eleven
// fields of the patch request, in the order they are sent.
#include <cstdint>
#include <string_view>

namespace kd::portal {

// Texts are ANSI and borrowed, not owned: they must outlive the call that sends them. Each is
// cut to its field's buffer size - 1 bytes (and ends at an embedded 0); an empty text is sent
// as empty text. What the option words select is the closed library's business.
struct PatchRequest {
  // The game to patch: 83,894,791 after the version check, 74,247 after an auth reply.
  uint32_t gameCode = 0;
  // Where the update comes from; at most 32,766 bytes are sent.
  std::string_view patchAddress{};
  // The launcher's own folder; at most 259 bytes.
  std::string_view directory{};
  // The launcher's whole command line; at most 1,023 bytes.
  std::string_view commandLine{};
  // 1 at every call site.
  uint32_t firstOption = 1;
  // 0 at every call site.
  uint32_t secondOption = 0;
  // 1 after the version check, 0 after an auth reply.
  uint32_t thirdOption = 0;
  // Empty at every call site; at most 31 bytes.
  std::string_view shortText{};
  // 0 at every call site.
  uint32_t fourthOption = 0;
  // Empty at every call site; at most 127 bytes.
  std::string_view longText{};
  // 0 at every call site.
  uint32_t fifthOption = 0;
};

}  // namespace kd::portal
