#pragma once
// What the launcher hands the portal's game manager when the game must be patched: the eleven
// fields of the patch request, in the order they are sent, and the two requests the launcher
// makes, each built in one place below.
#include <cstdint>
#include <string_view>

namespace kd::portal {

// Texts are ANSI and borrowed, not owned: they must outlive the call that sends them. Each is
// cut to its field's buffer size - 1 bytes (and ends at an embedded 0); an empty text is sent
// as empty text. What the option words select is the closed library's business.
struct PatchRequest {
  // The game to patch.
  uint32_t gameCode = 0;
  // Where the update comes from; at most 32,766 bytes are sent.
  std::string_view patchAddress{};
  // The launcher's own folder; at most 259 bytes.
  std::string_view directory{};
  // The launcher's whole command line; at most 1,023 bytes.
  std::string_view commandLine{};
  // 1 in both requests.
  uint32_t firstOption = 1;
  // 0 in both requests.
  uint32_t secondOption = 0;
  // 1 after the version check, 0 after an auth reply.
  uint32_t thirdOption = 0;
  // Empty in both requests; at most 31 bytes.
  std::string_view shortText{};
  // 0 in both requests.
  uint32_t fourthOption = 0;
  // Empty in both requests; at most 127 bytes.
  std::string_view longText{};
  // 0 in both requests.
  uint32_t fifthOption = 0;
};

// The version service demanded an update (game 83,894,791, third option 1). Borrows its texts.
constexpr PatchRequest PatchRequestAfterVersionCheck(std::string_view patchAddress, std::string_view directory,
                                                     std::string_view commandLine) {
  return PatchRequest{.gameCode = 83894791,
                      .patchAddress = patchAddress,
                      .directory = directory,
                      .commandLine = commandLine,
                      .thirdOption = 1};
}

// A start reply of the auth server refused the start with an update (game 74,247, third
// option 0). Borrows its texts.
constexpr PatchRequest PatchRequestAfterAuthReply(std::string_view patchAddress, std::string_view directory,
                                                  std::string_view commandLine) {
  return PatchRequest{.gameCode = 74247,
                      .patchAddress = patchAddress,
                      .directory = directory,
                      .commandLine = commandLine,
                      .thirdOption = 0};
}

}  // namespace kd::portal
