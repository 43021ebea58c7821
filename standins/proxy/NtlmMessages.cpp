/*
 * Decodes the base64 NTLM message in a proxy authorization header into its type and, for the final
 * message, its user and domain, and builds a fixed challenge message encoded the same way. Base64
 * and FromBase64 convert between bytes and text, Le16 and Le32 read little-endian fields,
 * FieldText reads a security buffer, and PutLe appends little-endian fields while the challenge is
 * built. Offsets taken from a received message are checked against its size before any byte they
 * point to is read.
 */
#include "NtlmMessages.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace kd::standin {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kSignature[] = "NTLMSSP";  // with its zero byte: 8 bytes

// Each group of three bytes becomes four characters, and a short last group is padded with '=';
// for example 0x4D 0x61 gives group 0x4D6100 and "TWE=".
std::string Base64(const std::vector<uint8_t>& bytes) {
  std::string out;
  for (size_t i = 0; i < bytes.size(); i += 3) {
    uint32_t group = static_cast<uint32_t>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) group |= static_cast<uint32_t>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) group |= bytes[i + 2];
    out += kAlphabet[(group >> 18) & 63];
    out += kAlphabet[(group >> 12) & 63];
    out += i + 1 < bytes.size() ? kAlphabet[(group >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? kAlphabet[group & 63] : '=';
  }
  return out;
}

// Only lengths that are a multiple of four and at most 16 KiB are accepted, and '=' only in the
// last two places. Each character adds six bits and a byte is emitted once eight are pending, so
// "TWE=" yields 0x4D, then 0x61. group is never cleared; the cast keeps only the eight bits just
// completed.
std::optional<std::vector<uint8_t>> FromBase64(std::string_view text) {
  if (text.size() % 4 != 0 || text.size() > 16 * 1024) return std::nullopt;
  std::vector<uint8_t> out;
  uint32_t group = 0;
  int bits = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '=') {
      if (i + 2 < text.size()) return std::nullopt;
      continue;
    }
    const char* at = std::char_traits<char>::find(kAlphabet, 64, c);
    if (!at) return std::nullopt;
    group = (group << 6) | static_cast<uint32_t>(at - kAlphabet);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<uint8_t>(group >> bits));
    }
  }
  return out;
}

uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
  // The last byte is widened before its shift, so a high bit lands in the unsigned result rather
  // than in an int's sign bit.
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t Le16(const std::vector<uint8_t>& b, size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); }

// A security buffer's text (length, maximum, offset at `field`); none when it lies outside.
std::optional<std::string> FieldText(const std::vector<uint8_t>& m, size_t field, bool unicode) {
  const size_t length = Le16(m, field);
  const size_t offset = Le32(m, field + 4);
  // Comparing the offset first keeps size - offset from wrapping; a buffer that ends exactly at
  // the message end is accepted.
  if (offset > m.size() || length > m.size() - offset) return std::nullopt;
  std::string text;
  // In Unicode each pair of bytes makes one UTF-16 code unit, so 42 00 6F 00 62 00 reads as "Bob";
  // any unit or byte outside printable ASCII becomes '?'.
  for (size_t i = 0; i < length; i += unicode ? 2 : 1) {
    const unsigned c = unicode && i + 1 < length ? m[offset + i] | (m[offset + i + 1] << 8) : m[offset + i];
    text.push_back(c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?');
  }
  return text;
}

void PutLe(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

}  // namespace

std::optional<NtlmMessage> ReadNtlmAuthorization(std::string_view headerValue) {
  if (headerValue.size() < 5 || headerValue.substr(0, 5) != "NTLM ") return std::nullopt;
  const std::optional<std::vector<uint8_t>> m = FromBase64(headerValue.substr(5));
  // The prefix match is case-sensitive and allows exactly one space; 12 bytes cover the 8-byte
  // signature and the 4-byte type.
  if (!m || m->size() < 12 || !std::equal(kSignature, kSignature + 8, m->begin())) return std::nullopt;
  NtlmMessage message;
  message.type = static_cast<int>(Le32(*m, 8));
  // Only the authenticate message carries names. Its domain buffer sits at 28, its user buffer at
  // 36 and its flags at 60, where the lowest bit selects UTF-16 text; any other type comes back
  // with its type alone.
  if (message.type == 3) {
    if (m->size() < 64) return std::nullopt;
    const bool unicode = (Le32(*m, 60) & 1) != 0;
    const std::optional<std::string> domain = FieldText(*m, 28, unicode);
    const std::optional<std::string> user = FieldText(*m, 36, unicode);
    if (!domain || !user) return std::nullopt;
    message.domain = *domain;
    message.user = *user;
  }
  return message;
}

std::string NtlmChallengeHeaderValue() {
  // The message is 52 bytes: fixed fields up to 48, then the target info at offset 48, so both
  // buffers point there. 52 bytes encode to 72 characters ending in "==".
  std::vector<uint8_t> m(kSignature, kSignature + 8);
  PutLe(m, 2, 4);            // type
  PutLe(m, 0, 2);            // target name: empty
  PutLe(m, 0, 2);
  PutLe(m, 48, 4);
  // Unicode, NTLM, always sign, extended session security, target info, 128-bit, 56-bit.
  PutLe(m, 0x00000001 | 0x00000200 | 0x00008000 | 0x00080000 | 0x00800000 | 0x20000000 | 0x80000000, 4);
  for (uint8_t b : {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}) m.push_back(b);  // challenge
  PutLe(m, 0, 4);            // reserved
  PutLe(m, 0, 4);
  PutLe(m, 4, 2);            // target info: just its end marker
  PutLe(m, 4, 2);
  PutLe(m, 48, 4);
  PutLe(m, 0, 4);            // MsvAvEOL
  return "NTLM " + Base64(m);
}

}  // namespace kd::standin
