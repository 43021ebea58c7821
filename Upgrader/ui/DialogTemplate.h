#pragma once
// An extended dialog template (DIALOGEX, the layout the resource compiler writes) with one of
// its controls taken out, so that a dialog can be created without that control and create it
// itself later: the main window shows its skin before the banner's browser control exists.
//
// Layout (little-endian, 16-bit text): a header with the control count, the menu, class, title
// and, with DS_SETFONT, the font; then each control, starting on a 4-byte boundary: help id,
// extended style, style, x, y, cx, cy (dialog units), a 32-bit id, its class and title (each a
// 0x0000-ended string or 0xFFFF and a 16-bit ordinal), and a counted block of creation data.
// Every read is bounded by the template's size; anything that does not add up is refused.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kd {

// A control as the template describes it, for creating it by hand.
struct TemplateControl {
  std::uint32_t id = 0;
  std::uint32_t style = 0;
  std::uint32_t exStyle = 0;
  std::int16_t x = 0, y = 0, cx = 0, cy = 0;  // dialog units
  std::u16string className;                   // named by text (not an ordinal)
  std::u16string title;                       // text (not an ordinal)
};

struct TemplateWithoutControl {
  std::vector<std::uint8_t> bytes;  // the template, one control fewer
  TemplateControl control;          // the control taken out
};

// Takes the control `id` out of `dialogTemplate`. Nothing when the bytes are not a whole
// extended template, when no control has that id, or when that control names its class or
// title by an ordinal or carries creation data (which could not be handed on by hand).
std::optional<TemplateWithoutControl> TakeControlOut(std::span<const std::uint8_t> dialogTemplate, std::uint32_t id);

}  // namespace kd
