// Taking one control out of an extended dialog template: the rest stays a template the dialog
// manager can read, and a template that does not add up is refused without a read past its end.
#include "ui/DialogTemplate.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes templates the way the resource compiler lays out DIALOGEX.
class TemplateWriter {
public:
  explicit TemplateWriter(std::uint32_t style) : style_(style) {}

  struct Control {
    std::uint32_t id;
    std::u16string className;  // empty: the ordinal 0x0080 (a button)
    std::u16string title;
    std::int16_t x = 5;  // dialog units; y is x + 1
    std::uint32_t style = 0x50000000;
    std::uint16_t extraBytes = 0;
  };
  TemplateWriter& Add(Control control) {
    controls_.push_back(std::move(control));
    return *this;
  }

  Bytes Write() const {
    Bytes out;
    Word(out, 1);
    Word(out, 0xFFFF);
    Dword(out, 0);  // help id
    Dword(out, 0);  // extended style
    Dword(out, style_);
    Word(out, static_cast<std::uint16_t>(controls_.size()));
    for (std::uint16_t v : {0, 0, 378, 222}) Word(out, v);
    Word(out, 0);  // no menu
    Word(out, 0);  // the dialog class
    Text(out, u"Kardune");
    if (style_ & 0x40) {
      Word(out, 8);
      Word(out, 400);
      out.push_back(0);
      out.push_back(1);
      Text(out, u"Cambria");
    }
    for (const Control& c : controls_) {
      while (out.size() % 4) out.push_back(0);
      Dword(out, 0);  // help id
      Dword(out, 0x20);
      Dword(out, c.style);
      for (std::int16_t v : {c.x, static_cast<std::int16_t>(c.x + 1), std::int16_t{40}, std::int16_t{9}})
        Word(out, static_cast<std::uint16_t>(v));
      Dword(out, c.id);
      if (c.className.empty()) {
        Word(out, 0xFFFF);
        Word(out, 0x0080);
      } else {
        Text(out, c.className);
      }
      Text(out, c.title);
      Word(out, c.extraBytes);
      for (std::uint16_t i = 0; i < c.extraBytes; ++i) out.push_back(static_cast<std::uint8_t>(i));
    }
    return out;
  }

private:
  static void Word(Bytes& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
  }
  static void Dword(Bytes& out, std::uint32_t v) {
    Word(out, static_cast<std::uint16_t>(v & 0xFFFF));
    Word(out, static_cast<std::uint16_t>(v >> 16));
  }
  static void Text(Bytes& out, const std::u16string& text) {
    for (char16_t unit : text) Word(out, static_cast<std::uint16_t>(unit));
    Word(out, 0);
  }

  std::uint32_t style_;
  std::vector<Control> controls_;
};

constexpr std::uint32_t kSetFont = 0x40;
const TemplateWriter::Control kHost{1041, u"AtlAxWin", u"{8856F961-340A-11D0-A96B-00C04FD705A2}", 5};
// Titles of odd and even lengths: each control ends on another boundary.
const TemplateWriter::Control kHome{1039, u"", u"Homepage", 15};
const TemplateWriter::Control kExit{1044, u"", u"Exit", 25};

TEST(DialogTemplate, TakingAControlOutLeavesTheTemplateOfTheOthers) {
  struct Case {
    const char* name;
    std::uint32_t style;
    std::vector<TemplateWriter::Control> controls;  // the host among them
    std::vector<TemplateWriter::Control> rest;
  };
  const Case cases[] = {
      {"first of three, with a font", kSetFont, {kHost, kHome, kExit}, {kHome, kExit}},
      {"first of three, without a font", 0, {kHost, kHome, kExit}, {kHome, kExit}},
      {"between two", kSetFont, {kHome, kHost, kExit}, {kHome, kExit}},
      {"the last", kSetFont, {kHome, kExit, kHost}, {kHome, kExit}},
      {"the only one", kSetFont, {kHost}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TemplateWriter whole(c.style);
    for (const auto& control : c.controls) whole.Add(control);
    const auto taken = kd::TakeControlOut(whole.Write(), kHost.id);
    ASSERT_TRUE(taken.has_value());
    EXPECT_EQ(taken->control.id, kHost.id);
    EXPECT_EQ(taken->control.className, kHost.className);
    EXPECT_EQ(taken->control.title, kHost.title);
    EXPECT_EQ(taken->control.style, kHost.style);
    EXPECT_EQ(taken->control.exStyle, 0x20u);
    EXPECT_EQ(taken->control.x, 5);
    EXPECT_EQ(taken->control.y, 6);
    EXPECT_EQ(taken->control.cx, 40);
    EXPECT_EQ(taken->control.cy, 9);
    // Byte for byte the template written without it: count, alignment and the others intact.
    TemplateWriter expected(c.style);
    for (const auto& control : c.rest) expected.Add(control);
    EXPECT_EQ(taken->bytes, expected.Write());
  }
}

TEST(DialogTemplate, RefusesWhatCannotBeTakenOutOrRead) {
  auto withExtra = kHost;
  withExtra.extraBytes = 6;
  const struct {
    const char* name;
    Bytes bytes;
  } cases[] = {
      {"no control of that id", TemplateWriter(kSetFont).Add(kExit).Write()},
      {"two controls of that id", TemplateWriter(kSetFont).Add(kHost).Add(kHost).Write()},
      {"class named by an ordinal", [] {
         auto host = kHost;
         host.className.clear();
         return TemplateWriter(kSetFont).Add(host).Write();
       }()},
      {"creation data", TemplateWriter(kSetFont).Add(withExtra).Write()},
      {"an old-style template", [] {
         Bytes b = TemplateWriter(kSetFont).Add(kHost).Write();
         b[2] = 0;  // no 0xFFFF signature
         b[3] = 0;
         return b;
       }()},
      {"empty", Bytes{}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(kd::TakeControlOut(c.bytes, kHost.id).has_value());
  }
}

TEST(DialogTemplate, EveryTruncationIsRefused) {
  // Each prefix of a good template ends inside some field; none is read past (ASan watches).
  const Bytes whole = TemplateWriter(kSetFont).Add(kHome).Add(kHost).Add(kExit).Write();
  ASSERT_TRUE(kd::TakeControlOut(whole, kHost.id).has_value());
  for (std::size_t n = 0; n < whole.size(); ++n) {
    // A buffer of exactly that size, so that a read past it is caught.
    const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_FALSE(kd::TakeControlOut(cut, kHost.id).has_value()) << n << " of " << whole.size() << " bytes";
  }
}

TEST(DialogTemplate, AnOverlongCountIsRefused) {
  Bytes whole = TemplateWriter(kSetFont).Add(kHost).Write();
  whole[0x10] = 0xFF;  // the control count
  whole[0x11] = 0xFF;
  EXPECT_FALSE(kd::TakeControlOut(whole, kHost.id).has_value());
}

}  // namespace
