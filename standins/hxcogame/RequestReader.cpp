/*
 * Checks a request envelope from the outside in and turns its body into named text fields.
 * ReadRequest verifies the envelope framing, unscrambles the payload through Descramble1, and
 * checks the object header and body length. It then walks, with a Cursor, the field table chosen
 * by the function code, refusing at the first mismatch. Numbers become decimal text and wide texts
 * become UTF-8, and a body with bytes left over is refused.
 */
#include "RequestReader.h"

#include "WireCipher.h"

namespace hxco {
namespace {

// A cursor over the object body; every read checks the bytes that remain.
class Cursor {
public:
  // left_ counts the bytes still readable from data_. Each read checks it before touching memory,
  // and Skip moves both.
  Cursor(const uint8_t* data, size_t size) : data_(data), left_(size) {}

  bool U32(uint32_t& value) {
    if (left_ < 4) return false;
    value = Le32(data_);
    Skip(4);
    return true;
  }

  // A packed count in its shortest form.
  bool Count(uint32_t& value) {
    if (left_ < 1) return false;
    static constexpr size_t kSizes[4] = {1, 2, 4, 5};
    // The low two bits of the first byte choose the width: 1, 2, 4 or 5 bytes. The value sits in
    // the remaining bits or, for width 5, in the next four bytes.
    const size_t size = kSizes[data_[0] & 3];
    if (left_ < size) return false;
    uint32_t minimum = 0;
    switch (data_[0] & 3) {
      // 0x14 has low bits 00, so it reads as 5 in one byte.
      case 0: value = data_[0] >> 2; break;
      case 1: value = (data_[0] | data_[1] << 8) >> 2, minimum = 64; break;
      case 2: value = Le32(data_) >> 2, minimum = 16384; break;
      default:
        if (data_[0] != 3) return false;
        value = Le32(data_ + 1), minimum = 1073741824;
    }
    Skip(size);
    // A value that would fit a shorter width is refused. 64 is the smallest accepted two-byte
    // count, so the bytes 0x05 0x00 (value 1) fail.
    return value >= minimum;
  }

  // Wide text of at most maxUnits units, as UTF-8.
  bool Text(uint32_t maxUnits, std::string& out) {
    uint32_t units = 0;
    // Each unit needs two bytes, so the count may not exceed half of what remains.
    if (!Count(units) || units > maxUnits || left_ / 2 < units) return false;
    out.clear();
    for (uint32_t i = 0; i < units; ++i) {
      uint32_t cp = data_[2 * i] | data_[2 * i + 1] << 8;
      // A high surrogate followed by a low one combines into one code point: D83D DE00 gives
      // 0x1F600.
      if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < units) {
        const uint32_t low = data_[2 * i + 2] | data_[2 * i + 3] << 8;
        if (low >= 0xDC00 && low < 0xE000) {
          cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          ++i;
        }
      }
      if (cp >= 0xD800 && cp < 0xE000) cp = 0xFFFD;
      AppendUtf8(cp, out);
    }
    Skip(size_t{units} * 2);
    return true;
  }

  bool AtEnd() const { return left_ == 0; }

private:
  static void AppendUtf8(uint32_t cp, std::string& out) {
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | cp >> 6));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | cp >> 12));
      out.push_back(static_cast<char>(0x80 | (cp >> 6 & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | cp >> 18));
      out.push_back(static_cast<char>(0x80 | (cp >> 12 & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp >> 6 & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  void Skip(size_t n) {
    data_ += n;
    left_ -= n;
  }

  const uint8_t* data_;
  size_t left_;
};

enum class Kind { U32, Text };
struct FieldLayout {
  const char* name;
  Kind kind;
  uint32_t maxUnits;  // texts: buffer size - 1
};

// One field table per function code. 0x8017 has none, so its body holds only the target key, and
// unknown codes give null.
const std::vector<FieldLayout>* FieldsOf(uint32_t functionCode) {
  static const std::vector<FieldLayout> kLocale = {{"locale", Kind::U32, 0}, {"region", Kind::U32, 0}};
  static const std::vector<FieldLayout> kInstalled = {};
  static const std::vector<FieldLayout> kPatcher = {
      {"gameCode", Kind::U32, 0},      {"patchAddress", Kind::Text, 32766}, {"directory", Kind::Text, 259},
      {"commandLine", Kind::Text, 1023}, {"firstOption", Kind::U32, 0},      {"secondOption", Kind::U32, 0},
      {"thirdOption", Kind::U32, 0},   {"shortText", Kind::Text, 31},       {"fourthOption", Kind::U32, 0},
      {"longText", Kind::Text, 127},   {"fifthOption", Kind::U32, 0},
  };
  switch (functionCode) {
    case 0x2104: return &kLocale;
    case 0x8017: return &kInstalled;
    case 0x8015: return &kPatcher;
    default: return nullptr;
  }
}

ReadOutcome Refuse(const char* error) {
  ReadOutcome outcome;
  outcome.error = error;
  return outcome;
}

}  // namespace

ReadOutcome ReadRequest(uint32_t functionCode, uint32_t cipherId, const uint8_t* envelope, size_t size) {
  const std::vector<FieldLayout>* layouts = FieldsOf(functionCode);
  if (!layouts) return Refuse("unknown-function-code");
  if (cipherId != 1) return Refuse("cipher-argument");
  if (!envelope || size < 12) return Refuse("envelope-too-short");
  if (Le32(envelope) != kHeaderMagic1) return Refuse("header-magic");
  const uint32_t n = Le32(envelope + 4);
  // The length must exactly fill the space between the 8-byte header and the 4-byte trailer. size
  // was checked to be at least 12, so size - 12 cannot wrap.
  if (n > kMaxRequestPayload || n != size - 12) return Refuse("length");
  if (Le32(envelope + 8 + n) != kTrailerMagic1) return Refuse("trailer-magic");

  ReadOutcome outcome;
  Bytes plain;
  // On failure Descramble1 sets outcome.error, and outcome.ok is still false.
  if (!Descramble1(envelope + 8, n, plain, outcome.error)) return outcome;
  if (plain.size() < 8) return Refuse("object-too-short");
  if (Le32(plain.data()) != 0x666F0101) return Refuse("object-header");
  if (Le32(plain.data() + 4) != plain.size() - 8) return Refuse("body-length");

  Cursor body(plain.data() + 8, plain.size() - 8);
  Request& request = outcome.request;
  request.functionCode = functionCode;
  // Every body opens with the target key, before the table's fields.
  if (!body.U32(request.targetKey)) return Refuse("target-key");
  for (const FieldLayout& field : *layouts) {
    std::string value;
    if (field.kind == Kind::U32) {
      uint32_t number = 0;
      if (!body.U32(number)) return Refuse("field");
      value = std::to_string(number);
    } else if (!body.Text(field.maxUnits, value)) {
      return Refuse("field");
    }
    request.fields.emplace_back(field.name, std::move(value));
  }
  if (!body.AtEnd()) return Refuse("trailing-bytes");
  outcome.ok = true;
  return outcome;
}

}  // namespace hxco
