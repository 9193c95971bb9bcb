// What the eight layout modules share: the rows that are the same on every
// layout, the key names that do not depend on the layout, and the builders
// that turn a module's own rows into its complete tables while compiling.
// At run time a module only copies a finished table.
//
// A mistake in the data (a row given twice, a row of the window left without
// data, two rows carrying the same code, a fixed name meeting a name taken
// from the keys) stops the build: the builders throw while compiling.
//
// Legends are texts of the code page (Windows-1252): a character outside 7-bit
// ASCII is its one byte, written as an escape with the character in a comment
// beside the row. They are the characters of the standard national layouts at
// each key position and shift state, as the X keyboard configuration data
// (xkb-data, symbols gb, fr, de, es, it, se and jp) names them, the key found
// by its scan code. The Japanese kana have no byte in the code page and are
// not shown.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "layouts/Layouts.h"

namespace zolt::layoutdata {

// One on-screen key.
struct KeyRow {
  int Row = 0;
  std::string_view Upper;
  std::string_view Lower;
  Byte Prefix = PrefixPlain;
  Byte Scan = 0x00;
  bool Single = true;
};

// A key with two legends, upper first.
constexpr KeyRow Two(int row, std::string_view upper, std::string_view lower, Byte scan) {
  return {row, upper, lower, PrefixPlain, scan, false};
}
// A key with one legend, held in both legends.
constexpr KeyRow One(int row, std::string_view legend, Byte scan, Byte prefix = PrefixPlain) {
  return {row, legend, legend, prefix, scan, true};
}
// A key with one legend and an empty upper legend.
constexpr KeyRow Bare(int row, std::string_view legend, Byte scan, Byte prefix = PrefixPlain) {
  return {row, "", legend, prefix, scan, true};
}

// Rows 0 to WindowKeys - 1 are keys of the layout's window; a row beyond them
// keeps the defaults.
enum class AltRight { AltR, AltGr };
struct LayoutTraits {
  int WindowKeys = 0;
  std::string_view NullUpperCaption;  // the upper legend of the NULL key
  AltRight AltRightName = AltRight::AltR;
};

// The rows that every layout has alike (the NULL key's upper legend apart).
inline constexpr KeyRow kCommonRows[] = {
    Bare(0, "NULL", 0x00, PrefixNull),
    One(1, "Esc", 0x76),
    One(2, "F1", 0x05),
    One(3, "F2", 0x06),
    One(4, "F3", 0x04),
    One(5, "F4", 0x0C),
    One(6, "F5", 0x03),
    One(7, "F6", 0x0B),
    One(8, "F7", 0x83),
    One(9, "F8", 0x0A),
    One(10, "F9", 0x01),
    One(11, "F10", 0x09),
    One(12, "F11", 0x78),
    One(13, "F12", 0x07),
    One(28, "Back space", 0x66),
    One(29, "Tab", 0x0D),
    One(42, "Caps Lock", 0x58),
    One(54, "Enter", 0x5A),
    One(65, "Windows(L)", 0x1F, PrefixE0),
    One(66, "Space", 0x29),
    One(67, "Windows(R)", 0x27, PrefixE0),
    One(68, "Window Function", 0x2F, PrefixE0),
    One(69, "Print Scr", 0x7C, PrefixPrintScreen),
    One(70, "Scroll Lock", 0x7E),
    One(71, "Brk", 0x77, PrefixPause),
    One(72, "Insert", 0x70, PrefixE0),
    One(73, "Home", 0x6C, PrefixE0),
    One(74, "Page Up", 0x7D, PrefixE0),
    One(75, "Del", 0x71, PrefixE0),
    One(76, "End", 0x69, PrefixE0),
    One(77, "Page Down", 0x7A, PrefixE0),
    One(78, "Up", 0x75, PrefixE0),
    One(79, "Left", 0x6B, PrefixE0),
    One(80, "Down", 0x72, PrefixE0),
    One(81, "Right", 0x74, PrefixE0),
    One(82, "Num Lock", 0x77),
    // The keypad.
    Bare(83, "/", 0x4A, PrefixE0),
    Bare(84, "*", 0x7C),
    Bare(85, "-", 0x7B),
    Two(86, "7", "Home", 0x6C),
    Two(87, "8", "Up", 0x75),
    Two(88, "9", "PgUp", 0x7D),
    Bare(89, "+", 0x79),
    Two(90, "4", "Left", 0x6B),
    Two(91, "5", "", 0x73),
    Two(92, "6", "Right", 0x74),
    Two(93, "1", "End", 0x69),
    Two(94, "2", "Down", 0x72),
    Two(95, "3", "PgDn", 0x7A),
    Bare(96, "Enter", 0x5A, PrefixE0),
    Two(97, "0", "Ins", 0x70),
    Two(98, ".", "Del", 0x71),
    // The letters that no layout moves.
    Two(32, "E", "e", 0x24),
    Two(33, "R", "r", 0x2D),
    Two(34, "T", "t", 0x2C),
    Two(36, "U", "u", 0x3C),
    Two(37, "I", "i", 0x43),
    Two(38, "O", "o", 0x44),
    Two(39, "P", "p", 0x4D),
    Two(44, "S", "s", 0x1B),
    Two(45, "D", "d", 0x23),
    Two(46, "F", "f", 0x2B),
    Two(47, "G", "g", 0x34),
    Two(48, "H", "h", 0x33),
    Two(49, "J", "j", 0x3B),
    Two(50, "K", "k", 0x42),
    Two(51, "L", "l", 0x4B),
    Two(56, "X", "x", 0x22),
    Two(57, "C", "c", 0x21),
    Two(58, "V", "v", 0x2A),
    Two(59, "B", "b", 0x32),
    Two(60, "N", "n", 0x31),
};

inline constexpr int kFirstKeypadRow = 83;
inline constexpr int kLastKeypadRow = 98;

// The five bytes that Windows-1252 leaves without a character, and the
// control characters, are no legends.
constexpr bool IsCodePageCharacter(unsigned char c) {
  return c >= 0x20 && c != 0x7F && c != 0x81 && c != 0x8D && c != 0x8F && c != 0x90 && c != 0x9D;
}

template <std::size_t Rows>
using KeyTable = std::array<KeyRow, Rows>;

// The complete on-screen table of a layout: the common rows and the layout's
// own rows; every other row keeps the defaults (one legend, both legends
// empty, prefix 00, code 00).
template <std::size_t Rows>
consteval KeyTable<Rows> BuildKeyLayout(std::span<const KeyRow> ownRows, const LayoutTraits& traits) {
  if (traits.WindowKeys < 1 || static_cast<std::size_t>(traits.WindowKeys) > Rows) throw "window larger than the table";
  KeyTable<Rows> table{};
  std::array<bool, Rows> given{};
  for (std::size_t i = 0; i < Rows; ++i) table[i] = KeyRow{static_cast<int>(i), "", "", PrefixPlain, 0x00, true};
  auto put = [&](KeyRow row) {
    if (row.Row < 0 || row.Row >= traits.WindowKeys) throw "row outside the window";
    if (given[row.Row]) throw "row given twice";
    given[row.Row] = true;
    table[row.Row] = row;
  };
  for (KeyRow row : kCommonRows) {
    if (row.Row == 0) row.Upper = traits.NullUpperCaption;
    put(row);
  }
  for (const KeyRow& row : ownRows) {
    for (std::string_view legend : {row.Upper, row.Lower})
      for (char c : legend)
        if (!IsCodePageCharacter(static_cast<unsigned char>(c))) throw "legend byte outside the code page";
    put(row);
  }
  for (int i = 0; i < traits.WindowKeys; ++i)
    if (!given[i]) throw "key without data";
  return table;
}

// One code of the key name table, as constants.
struct NameRow {
  std::string_view KeyName;
  std::string_view E0KeyName;
  std::string_view SpecialKeyName;
  std::string_view MacroShiftText;
  std::string_view MacroText;
};
using NameTable = std::array<NameRow, kScanNameCount>;

enum class NameField { KeyName, E0KeyName, SpecialKeyName, MacroShiftText, MacroText };

constexpr std::string_view& FieldOf(NameRow& row, NameField field) {
  switch (field) {
    case NameField::KeyName: return row.KeyName;
    case NameField::E0KeyName: return row.E0KeyName;
    case NameField::SpecialKeyName: return row.SpecialKeyName;
    case NameField::MacroShiftText: return row.MacroShiftText;
    case NameField::MacroText: break;
  }
  return row.MacroText;
}

// A text of a layout that replaces what the keys or the fixed names give.
struct NameOverride {
  Byte Code = 0;
  NameField Field = NameField::KeyName;
  std::string_view Text;
};

// A legend as a name: the captions' "&&" is one "&".
consteval std::string_view NameOfLegend(std::string_view legend) {
  if (legend == "&&") return "&";
  if (legend.find('&') != std::string_view::npos) throw "lone & in a legend";
  return legend;
}

// The complete key name table of a layout.
template <std::size_t Rows>
consteval NameTable BuildScanNames(const KeyTable<Rows>& keys, const LayoutTraits& traits,
                                   std::span<const NameOverride> overrides = {}) {
  NameTable names{};
  std::array<std::array<bool, 5>, kScanNameCount> given{};
  auto set = [&](int code, NameField field, std::string_view text) {
    if (code < 0 || code >= kScanNameCount) throw "code outside the table";
    bool& g = given[code][static_cast<int>(field)];
    if (g) throw "field given twice";
    g = true;
    FieldOf(names[code], field) = text;
  };

  // Every plain key of the window outside the keypad names its code.
  for (int r = 1; r < traits.WindowKeys; ++r) {
    if (r >= kFirstKeypadRow && r <= kLastKeypadRow) continue;
    const KeyRow& key = keys[r];
    if (key.Prefix != PrefixPlain) continue;
    set(key.Scan, NameField::KeyName, NameOfLegend(key.Lower));
    set(key.Scan, NameField::MacroText, NameOfLegend(key.Lower));
    set(key.Scan, NameField::MacroShiftText, NameOfLegend(key.Upper));
  }

  // Names that do not depend on the keys.
  const bool altGr = traits.AltRightName == AltRight::AltGr;
  auto both = [&](int code, std::string_view text) {
    set(code, NameField::MacroShiftText, text);
    set(code, NameField::MacroText, text);
  };
  auto keyAndText = [&](int code, std::string_view text) {
    set(code, NameField::KeyName, text);
    both(code, text);
  };
  set(0x00, NameField::SpecialKeyName, "NULL");
  both(0x00, " ");  // ends a string
  set(0x11, NameField::KeyName, "Alt(L)");
  set(0x11, NameField::E0KeyName, altGr ? "AltGr" : "Alt(R)");
  both(0x11, "Alt(L){");
  set(0x12, NameField::KeyName, "Shift(L)");
  both(0x12, "Shift(L){");
  set(0x14, NameField::KeyName, "Ctrl(L)");
  set(0x14, NameField::E0KeyName, "Ctrl(R)");
  both(0x14, "Ctrl(L){");
  set(0x1F, NameField::KeyName, "Windows(L)");
  set(0x1F, NameField::E0KeyName, "Windows(L)");
  set(0x27, NameField::E0KeyName, "Windows(R)");
  set(0x2F, NameField::E0KeyName, "Window Function");
  set(0x4A, NameField::E0KeyName, "KP/");
  set(0x59, NameField::KeyName, "Shift(R)");
  both(0x59, "Shift(R){");
  set(0x5A, NameField::E0KeyName, "KPEnter");
  set(0x5A, NameField::SpecialKeyName, "Enter");
  set(0x77, NameField::SpecialKeyName, "Pause");
  keyAndText(0x7C, "KP*");
  set(0x7C, NameField::SpecialKeyName, "Print Screen");

  // The keypad, with the E0-extended key that shares each code.
  struct Pad {
    int Code;
    std::string_view Name;
    std::string_view E0Name;
  };
  // clang-format off
  constexpr Pad kPad[] = {
      {0x69, "KP1", "End"},  {0x6B, "KP4", "Left"}, {0x6C, "KP7", "Home"},  {0x70, "KP0", "Ins"},
      {0x71, "KP.", "Del"},  {0x72, "KP2", "Down"}, {0x73, "KP5", ""},      {0x74, "KP6", "Right"},
      {0x75, "KP8", "Up"},   {0x79, "KP+", ""},     {0x7A, "KP3", "PgDn"},  {0x7B, "KP-", ""},
      {0x7D, "KP9", "PgUp"},
  };
  // clang-format on
  for (const Pad& pad : kPad) {
    keyAndText(pad.Code, pad.Name);
    if (!pad.E0Name.empty()) set(pad.Code, NameField::E0KeyName, pad.E0Name);
  }

  // The system's own codes: texts only.
  both(0x84, "End");
  both(0x86, "Left");
  both(0x87, "Home");
  both(0x8B, "Ins");
  both(0x8C, "Del");
  both(0x8D, "Down");
  both(0x8F, "Right");
  both(0x90, "Up");
  both(0x95, "PgDn");
  both(0x98, "PgUp");
  set(MacroCode::ShiftRelease, NameField::MacroShiftText, "}");  // a release only inside its group
  both(MacroCode::CtrlRelease, "}");
  both(MacroCode::AltLRelease, "}");
  both(MacroCode::KeypadSlash, "KP/");
  both(MacroCode::PrintScreen, "Print Screen");
  both(MacroCode::Pause, "Pause");
  both(MacroCode::AltRPress, altGr ? "AltGr{" : "Alt(R){");
  both(MacroCode::AltRRelease, "}");
  both(MacroCode::WindowsL, "Windows(L)");
  both(MacroCode::WindowsR, "Windows(R)");
  both(MacroCode::WindowFunction, "Window Function");

  for (const NameOverride& o : overrides) {
    if (o.Code >= kScanNameCount) throw "code outside the table";
    FieldOf(names[o.Code], o.Field) = o.Text;
  }
  return names;
}

// Two upper-case hexadecimal digits.
inline void SetHex(std::string& text, Byte value) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  text.assign({kDigits[value >> 4], kDigits[value & 0x0F]});
}

template <std::size_t Rows>
void FillKeyLayout(const KeyTable<Rows>& table, std::vector<LayoutKey>& keyLayout) {
  keyLayout.resize(Rows);
  for (std::size_t i = 0; i < Rows; ++i) {
    const KeyRow& from = table[i];
    LayoutKey& to = keyLayout[i];
    to.UpperCaption.assign(from.Upper);
    to.LowerCaption.assign(from.Lower);
    SetHex(to.PrefixHex, from.Prefix);
    SetHex(to.ScanHex, from.Scan);
    to.SingleCaption = from.Single;
  }
}

inline void FillScanNames(const NameTable& table, ScanNameTable& scanNames) {
  for (int code = 0; code < kScanNameCount; ++code) {
    const NameRow& from = table[code];
    ScanName& to = scanNames[code];
    to.Code = static_cast<std::int16_t>(code);
    SetHex(to.CodeHex, static_cast<Byte>(code));
    to.KeyName.assign(from.KeyName);
    to.E0KeyName.assign(from.E0KeyName);
    to.SpecialKeyName.assign(from.SpecialKeyName);
    to.MacroShiftText.assign(from.MacroShiftText);
    to.MacroText.assign(from.MacroText);
  }
}

}  // namespace zolt::layoutdata
