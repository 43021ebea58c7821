#include "ui/DialogTemplate.h"

namespace kd {
namespace {

constexpr std::uint16_t kExtendedVersion = 1;
constexpr std::uint16_t kExtendedSignature = 0xFFFF;
constexpr std::uint32_t kSetFont = 0x40;  // DS_SETFONT (DS_SHELLFONT includes it)
constexpr std::size_t kControlAlignment = 4;

// Reads forward through the template; a read past its end fails, and so does every later one.
class Cursor {
public:
  explicit Cursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::size_t Offset() const { return pos_; }
  bool Ok() const { return ok_; }

  [[nodiscard]] bool Skip(std::size_t n) {
    if (!ok_ || n > bytes_.size() - pos_) return ok_ = false;
    pos_ += n;
    return true;
  }
  [[nodiscard]] bool AlignTo(std::size_t alignment) {
    const std::size_t rest = pos_ % alignment;
    return rest == 0 || Skip(alignment - rest);
  }
  [[nodiscard]] std::optional<std::uint16_t> Word() {
    if (!ok_ || bytes_.size() - pos_ < 2) return Fail<std::uint16_t>();
    const std::uint16_t value = static_cast<std::uint16_t>(bytes_[pos_] | (bytes_[pos_ + 1] << 8));
    pos_ += 2;
    return value;
  }
  [[nodiscard]] std::optional<std::uint32_t> Dword() {
    const std::optional<std::uint16_t> low = Word();
    const std::optional<std::uint16_t> high = Word();
    if (!low || !high) return Fail<std::uint32_t>();
    return static_cast<std::uint32_t>(*low) | (static_cast<std::uint32_t>(*high) << 16);
  }
  // A 0x0000-ended string; the terminator is read, not returned.
  [[nodiscard]] std::optional<std::u16string> Text() {
    std::u16string text;
    for (;;) {
      const std::optional<std::uint16_t> unit = Word();
      if (!unit) return Fail<std::u16string>();
      if (*unit == 0) return text;
      text.push_back(static_cast<char16_t>(*unit));
    }
  }
  // A string or, after 0xFFFF, an ordinal. Nothing when it was an ordinal (or unreadable).
  [[nodiscard]] std::optional<std::u16string> TextOrOrdinal(bool& wasOrdinal) {
    wasOrdinal = false;
    const std::size_t start = pos_;
    const std::optional<std::uint16_t> first = Word();
    if (!first) return Fail<std::u16string>();
    if (*first == 0xFFFF) {
      wasOrdinal = true;
      if (!Word()) return Fail<std::u16string>();
      return std::nullopt;
    }
    pos_ = start;
    return Text();
  }

private:
  template <typename T>
  std::optional<T> Fail() {
    ok_ = false;
    return std::nullopt;
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
  bool ok_ = true;
};

// Reads a string-or-ordinal field whose value is not wanted.
bool SkipTextOrOrdinal(Cursor& cursor) {
  bool ordinal = false;
  (void)cursor.TextOrOrdinal(ordinal);
  return cursor.Ok();
}

struct ParsedControl {
  std::size_t begin = 0, end = 0;  // its bytes, end before the next control's alignment padding
  TemplateControl control;
  bool byHand = true;  // class and title are texts, no creation data
};

std::optional<ParsedControl> ReadControl(Cursor& cursor) {
  ParsedControl parsed;
  if (!cursor.AlignTo(kControlAlignment)) return std::nullopt;
  parsed.begin = cursor.Offset();
  TemplateControl& c = parsed.control;
  const auto helpId = cursor.Dword();
  const auto exStyle = cursor.Dword();
  const auto style = cursor.Dword();
  const auto x = cursor.Word();
  const auto y = cursor.Word();
  const auto cx = cursor.Word();
  const auto cy = cursor.Word();
  const auto id = cursor.Dword();
  if (!helpId || !exStyle || !style || !x || !y || !cx || !cy || !id) return std::nullopt;
  c.exStyle = *exStyle;
  c.style = *style;
  c.x = static_cast<std::int16_t>(*x);
  c.y = static_cast<std::int16_t>(*y);
  c.cx = static_cast<std::int16_t>(*cx);
  c.cy = static_cast<std::int16_t>(*cy);
  c.id = *id;
  bool ordinal = false;
  std::optional<std::u16string> className = cursor.TextOrOrdinal(ordinal);
  if (!cursor.Ok()) return std::nullopt;
  parsed.byHand = !ordinal;
  if (className) c.className = std::move(*className);
  std::optional<std::u16string> title = cursor.TextOrOrdinal(ordinal);
  if (!cursor.Ok()) return std::nullopt;
  parsed.byHand = parsed.byHand && !ordinal;
  if (title) c.title = std::move(*title);
  const std::optional<std::uint16_t> extra = cursor.Word();
  if (!extra || !cursor.Skip(*extra)) return std::nullopt;
  parsed.byHand = parsed.byHand && *extra == 0;
  parsed.end = cursor.Offset();
  return parsed;
}

}  // namespace

std::optional<TemplateWithoutControl> TakeControlOut(std::span<const std::uint8_t> dialogTemplate, std::uint32_t id) {
  Cursor cursor(dialogTemplate);
  const auto version = cursor.Word();
  const auto signature = cursor.Word();
  if (!version || !signature || *version != kExtendedVersion || *signature != kExtendedSignature) return std::nullopt;
  const auto helpId = cursor.Dword();
  const auto exStyle = cursor.Dword();
  const auto style = cursor.Dword();
  const std::size_t countAt = cursor.Offset();
  const auto count = cursor.Word();
  if (!helpId || !exStyle || !style || !count || !cursor.Skip(4 * 2)) return std::nullopt;  // x, y, cx, cy
  if (!SkipTextOrOrdinal(cursor) || !SkipTextOrOrdinal(cursor) || !cursor.Text()) return std::nullopt;  // menu, class, title
  if (*style & kSetFont) {
    // Point size, weight, italic and character set, then the face name.
    if (!cursor.Skip(2 + 2 + 1 + 1) || !cursor.Text()) return std::nullopt;
  }

  std::optional<ParsedControl> found;
  for (std::uint16_t i = 0; i < *count; ++i) {
    std::optional<ParsedControl> parsed = ReadControl(cursor);
    if (!parsed) return std::nullopt;
    if (parsed->control.id != id) continue;
    if (found) return std::nullopt;  // two controls of that id: which one is meant is unclear
    found = std::move(parsed);
  }
  if (!found || !found->byHand) return std::nullopt;

  // The bytes before the control and after it; the next control starts on the same boundary as
  // the one taken out did, so every later control keeps its alignment.
  TemplateWithoutControl result;
  result.control = std::move(found->control);
  const std::size_t size = dialogTemplate.size();
  std::size_t resume = found->end;
  while (resume % kControlAlignment != 0 && resume < size) ++resume;
  result.bytes.assign(dialogTemplate.begin(), dialogTemplate.begin() + static_cast<std::ptrdiff_t>(found->begin));
  result.bytes.insert(result.bytes.end(), dialogTemplate.begin() + static_cast<std::ptrdiff_t>(resume),
                      dialogTemplate.end());
  const std::uint16_t fewer = static_cast<std::uint16_t>(*count - 1);
  result.bytes[countAt] = static_cast<std::uint8_t>(fewer & 0xFF);
  result.bytes[countAt + 1] = static_cast<std::uint8_t>(fewer >> 8);
  return result;
}

}  // namespace kd
