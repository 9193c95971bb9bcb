// Rebuilding definition texts from their bytes, and pruning what cannot be
// shown.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/Records.h"
#include "layouts/Layouts.h"

namespace zolt {
namespace {

using namespace DefinitionKind;

// The text box of a key definition window.
class FakeTextBox : public DefinitionTextBox {
 public:
  // Text hands back whatever was last stored, and SetText also counts the write, so a test can
  // tell an untouched box from one rewritten with the same text.
  std::string Text() const override { return text; }
  void SetText(const std::string& t) override {
    text = t;
    ++writes;
  }
  std::string text;
  // Counts SetText calls only; assigning text directly, as the editor tests do to seed "x ",
  // leaves it at zero.
  int writes = 0;
};

// Builds a definition whose leading bytes are the listed values in order and whose remaining bytes
// stay zero, since d starts value-initialised; string cases therefore pass two leading zeros
// before their first code.
KeyDefinition Bytes(std::initializer_list<int> bytes) {
  KeyDefinition d{};
  std::size_t i = 0;
  for (int b : bytes) d.at(i++) = static_cast<Byte>(b);
  return d;
}

// Thirty codes: "a" twenty-nine times, then a Shift press that stays open.
KeyDefinition FullStringWithOpenGroup() {
  // Bytes 0 and 1 stay zero as in every string case; indices 2 through 30 give twenty-nine codes
  // and index 31 the thirtieth, so the press sits in the last byte and no release can follow it.
  KeyDefinition d{};
  for (std::size_t i = 2; i < 31; ++i) d[i] = 0x1C;
  d[31] = MacroCode::ShiftLPress;
  return d;
}
// Matches the bytes above: twenty-nine "a " pieces and then the open group, each piece ending in
// one blank just as the renderer appends them.
std::string FullStringWithOpenGroupText() {
  std::string text;
  for (int i = 0; i < 29; ++i) text += "a ";
  return text + "Shift(L){ ";
}

// One row of the table: the record chosen by kind and index is seeded with before and textBefore,
// and after the call it must hold after and textAfter; layout picks which country tables are
// loaded first.
struct Case {
  const char* name;
  int layout;
  int kind;
  int index;
  KeyDefinition before;
  std::string textBefore;
  KeyDefinition after;
  std::string textAfter;
};

// Lets gtest print a failing parameter by its name instead of dumping its bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// An all-zero definition, expected wherever a row clears bytes 0 and 1 of bytes that were
// otherwise zero, or wipes the whole definition.
const KeyDefinition kNone{};

// clang-format off
const Case kCases[] = {
    // Single definitions are named by prefix and code, replacing the text.
    {"PlainKey", CountryUS, KeySingleLayer1, 5, Bytes({0x1C, 0x00}), "old", Bytes({0x1C, 0x00}), "a"},
    {"E0Key", CountryUS, KeySingleLayer1, 5, Bytes({0x27, 0x80}), "", Bytes({0x27, 0x80}), "Windows(R)"},
    {"PrintScreen", CountryUS, KeySingleLayer1, 5, Bytes({0x7C, 0x20}), "", Bytes({0x7C, 0x20}), "Print Screen"},
    {"Pause", CountryUS, KeySingleLayer1, 5, Bytes({0x77, 0x40}), "", Bytes({0x77, 0x40}), "Pause"},
    {"NullKey", CountryUS, KeySingleLayer1, 5, Bytes({0x00, 0x81}), "", Bytes({0x00, 0x81}), "NULL"},
    {"KeypadSlash", CountryUS, KeySingleLayer1, 5, Bytes({0x4A, 0x80}), "", Bytes({0x4A, 0x80}), "KP/"},
    {"KeypadEnter", CountryUS, KeySingleLayer1, 5, Bytes({0x5A, 0x80}), "", Bytes({0x5A, 0x80}), "KPEnter"},
    {"WindowsLeftPlain", CountryUS, KeySingleLayer1, 5, Bytes({0x1F, 0x00}), "", Bytes({0x1F, 0x00}), "Windows(L)"},
    {"AltGrOnUk", CountryUK, KeySingleLayer1, 5, Bytes({0x11, 0x80}), "", Bytes({0x11, 0x80}), "AltGr"},
    {"NationalCharacter", CountryFrance, KeySingleLayer1, 5, Bytes({0x1E, 0x00}), "", Bytes({0x1E, 0x00}), "\xE9"},
    {"FrenchKeypadThree", CountryFrance, KeySingleLayer1, 5, Bytes({0x7A, 0x00}), "", Bytes({0x7A, 0x00}), "KP3"},
    {"Layer2", CountryUS, KeySingleLayer2, 68, Bytes({0x1B, 0x00}), "x", Bytes({0x1B, 0x00}), "s"},
    {"LockPosition", CountryUS, LockSingle, 7, Bytes({0x76, 0x00}), "", Bytes({0x76, 0x00}), "Esc"},
    {"KeyZeroExists", CountryUS, KeySingleLayer1, 0, Bytes({0x1C, 0x00}), "", Bytes({0x1C, 0x00}), "a"},
    // What cannot be named is cleared: bytes 0 and 1 and the text, nothing else.
    {"UnknownPrefix", CountryUS, KeySingleLayer1, 5, Bytes({0x1C, 0x01, 0, 0, 0, 0x33}), "old",
     Bytes({0, 0, 0, 0, 0, 0x33}), ""},
    {"CodeWithoutName", CountryUS, KeySingleLayer1, 5, Bytes({0x02, 0x00}), "old", kNone, ""},
    {"CodeBeyondTheTable", CountryUS, LockSingle, 0, Bytes({0xA5, 0x00}), "old", kNone, ""},
    {"CodeFF", CountryUS, KeySingleLayer2, 5, Bytes({0xFF, 0x80}), "old", kNone, ""},
    {"PlainNameOnlyOnJapan", CountryUS, KeySingleLayer1, 5, Bytes({0x13, 0x00}), "", kNone, ""},
    {"Key66KeepsItsPlainDefinition", CountryUS, KeySingleLayer1, 66, Bytes({0x02, 0x00}), "00",
     Bytes({0x02, 0x00}), "00"},
    {"Key66NamesOtherPrefixes", CountryUS, KeySingleLayer2, 66, Bytes({0x6C, 0x80}), "00", Bytes({0x6C, 0x80}),
     "Home"},

    // Strings: one text per code, each followed by one blank, appended.
    {"ShiftGroup", CountryUS, KeyStringLayer1, 5, Bytes({0, 0, 0x12, 0x1C, 0x99}), "",
     Bytes({0, 0, 0x12, 0x1C, 0x99}), "Shift(L){ A } "},
    {"RightShiftGroup", CountryUS, KeyStringLayer1, 5, Bytes({0, 0, 0x59, 0x16, 0x99}), "",
     Bytes({0, 0, 0x59, 0x16, 0x99}), "Shift(R){ ! } "},
    {"CtrlGroup", CountryUS, KeyStringLayer2, 5, Bytes({0, 0, 0x14, 0x1C, 0x9A}), "",
     Bytes({0, 0, 0x14, 0x1C, 0x9A}), "Ctrl(L){ a } "},
    {"NestedGroups", CountryUS, KeyStringLayer1, 5, Bytes({0, 0, 0x12, 0x14, 0x1C, 0x9A, 0x99, 0x1C}), "",
     Bytes({0, 0, 0x12, 0x14, 0x1C, 0x9A, 0x99, 0x1C}), "Shift(L){ Ctrl(L){ A } } a "},
    {"AltRightGroupUs", CountryUS, KeyStringLayer1, 5, Bytes({0, 0, 0xA0, 0x1C, 0xA1}), "",
     Bytes({0, 0, 0xA0, 0x1C, 0xA1}), "Alt(R){ a } "},
    {"NationalCharacters", CountryGermany, KeyStringLayer1, 5, Bytes({0, 0, 0x4E, 0x12, 0x54, 0x99, 0x4C}), "",
     Bytes({0, 0, 0x4E, 0x12, 0x54, 0x99, 0x4C}), "\xDF Shift(L){ \xDC } \xF6 "},
    {"AltGrGroupGermany", CountryGermany, KeyStringLayer1, 5, Bytes({0, 0, 0xA0, 0x15, 0xA1}), "",
     Bytes({0, 0, 0xA0, 0x15, 0xA1}), "AltGr{ q } "},
    // The group flags are on/off, not counters: one release closes two presses.
    {"TwoShiftPressesOneRelease", CountryUS, KeyStringLayer1, 5, Bytes({0, 0, 0x12, 0x59, 0x1C, 0x99, 0x1C}), "",
     Bytes({0, 0, 0x12, 0x59, 0x1C, 0x99, 0x1C}), "Shift(L){ Shift(R){ A } a "},
    {"AltLeftClosedByAltRightRelease", CountryUS, KeyStringLayer1, 5, Bytes({0, 0, 0x11, 0x1C, 0xA1}), "",
     Bytes({0, 0, 0x11, 0x1C, 0xA1}), "Alt(L){ a } "},
    {"SystemCodes", CountryUS, KeyStringLayer1, 5, Bytes({0, 0, 0x84, 0x9C, 0x9D, 0x9E, 0xA2, 0xA4}), "",
     Bytes({0, 0, 0x84, 0x9C, 0x9D, 0x9E, 0xA2, 0xA4}), "End KP/ Print Screen Pause Windows(L) Window Function "},
    {"AmpersandOnce", CountryFrance, KeyStringLayer1, 5, Bytes({0, 0, 0x16, 0x7A}), "",
     Bytes({0, 0, 0x16, 0x7A}), "& KP3+ "},
    {"AppendsToTheText", CountryUS, KeyStringLayer1, 5, Bytes({0, 0, 0x1C}), "x ", Bytes({0, 0, 0x1C}), "x a "},
    {"StrayBytesAfterTheEnd", CountryUS, KeyStringLayer1, 5, Bytes({0, 0, 0x1C, 0x1B, 0x00, 0x55}), "",
     Bytes({0, 0, 0x1C, 0x1B}), "a s "},
    {"EmptyStringKeepsItsText", CountryUS, LockString, 3, Bytes({0, 0, 0x00, 0x55, 0, 0, 0, 0, 0, 0x1C}), "keep",
     kNone, "keep"},
    {"FullStringStaysWhole", CountryUS, KeyStringLayer1, 5, FullStringWithOpenGroup(), "",
     FullStringWithOpenGroup(), FullStringWithOpenGroupText()},
    {"LockPositionString", CountryUS, LockString, 0, Bytes({0, 0, 0x76, 0x5A}), "", Bytes({0, 0, 0x76, 0x5A}),
     "Esc Enter "},
    // Keys without a shifted character inside a Shift group.
    {"FrenchKeyWithOneLegendShifted", CountryFrance, KeyStringLayer1, 5, Bytes({0, 0, 0x12, 0x0E, 0x99}), "",
     Bytes({0, 0, 0x12, 0x0E, 0x99}), "Shift(L){ \xB2 } "},
    {"JapaneseZeroShifted", CountryJapan, KeyStringLayer1, 5, Bytes({0, 0, 0x12, 0x45, 0x99}), "",
     Bytes({0, 0, 0x12, 0x45, 0x99}), "Shift(L){ 0 } "},
    {"JapaneseSevenShifted", CountryJapan, KeyStringLayer1, 5, Bytes({0, 0, 0x12, 0x3D, 0x99}), "",
     Bytes({0, 0, 0x12, 0x3D, 0x99}), "Shift(L){ ` } "},
    // What cannot be shown is wiped: all 32 bytes and the text.
    {"GroupOpenAtTheEnd", CountryUS, KeyStringLayer1, 5, Bytes({0, 0, 0x12, 0x1C}), "", kNone, ""},
    {"WipeEmptiesTheTextItAppendedTo", CountryUS, LockString, 2, Bytes({0, 0, 0x1C, 0x14, 0x1B}), "old ", kNone,
     ""},
    {"AltGroupOpenAtTheEnd", CountryUK, KeyStringLayer2, 5, Bytes({0, 0, 0xA0, 0x1C}), "", kNone, ""},
    {"CodeWithoutText", CountryUS, KeyStringLayer1, 5, Bytes({0, 0, 0x1C, 0x02, 0x1B}), "", kNone, ""},
    {"ReleaseOutsideItsGroup", CountryUS, KeyStringLayer1, 5, Bytes({0, 0, 0x1C, 0x99}), "", kNone, ""},
    {"CodeBeyondTheTableInString", CountryUS, LockString, 1, Bytes({0, 0, 0x1C, 0xC0}), "", kNone, ""},
    {"JapaneseCodeOnUs", CountryUS, KeyStringLayer1, 5, Bytes({0, 0, 0x67}), "", kNone, ""},
    {"FullStringWithCodeWithoutText", CountryUS, KeyStringLayer1, 5,
     Bytes({0, 0, 0x1C, 0x1C, 0x1C, 0x1C, 0x1C, 0x1C, 0x1C, 0x1C, 0x1C, 0x1C, 0x1C, 0x1C, 0x1C, 0x1C, 0x1C, 0x1C,
            0x1C, 0x1C, 0x1C, 0x1C, 0x1C, 0x1C, 0x1C, 0x1C, 0x1C, 0x1C, 0x1C, 0x1C, 0x1C, 0x02}),
     "", kNone, ""},
    // The "00" key's text does not come from its bytes.
    {"Key66String", CountryUS, KeyStringLayer1, 66, Bytes({0, 0, 0x02, 0x12}), "old", Bytes({0, 0, 0x02, 0x12}),
     "00"},
    {"Key66StringLayer2", CountryUS, KeyStringLayer2, 66, kNone, "", kNone, "00"},
};
// clang-format on

// A snapshot of everything the renderer could touch.
struct Snapshot {
  // Copies the name and both definitions of every key record, the name and definition of every
  // lock position, and the editing buffer, so that two snapshots compare equal only when none of
  // these differ.
  explicit Snapshot(const Configuration& cfg) : buffer(cfg.KeyCodeBuffer) {
    for (const KeyRecord& k : cfg.Keys) keys.push_back({k.Name1, k.Code1, k.Name2, k.Code2});
    for (const LockPosition& p : cfg.KeyLockConfig.Positions) positions.push_back({p.Name, p.Code});
  }
  struct Key {
    std::string name1;
    KeyDefinition code1;
    std::string name2;
    KeyDefinition code2;
    bool operator==(const Key&) const = default;
  };
  struct Position {
    std::string name;
    KeyDefinition code;
    bool operator==(const Position&) const = default;
  };
  // The defaulted comparison walks keys, positions and buffer member by member, so a change in any
  // record, not only the targeted one, makes two snapshots unequal.
  bool operator==(const Snapshot&) const = default;
  std::vector<Key> keys;
  std::vector<Position> positions;
  KeyDefinition buffer;
};

// The bytes and the text that a kind and an index address.
struct Target {
  // Points into a live Configuration, so it is only valid while that configuration exists and its
  // containers are left as they are.
  KeyDefinition* code;
  std::string* text;
};
// Both layer-1 kinds share Code1 and Name1, both layer-2 kinds share Code2 and Name2, and every
// other kind falls to a lock position; the index is used as given, so callers pass only indexes
// the table's rows use.
Target TargetOf(Configuration& cfg, int kind, int index) {
  switch (kind) {
    case KeySingleLayer1:
    case KeyStringLayer1: return {&cfg.Keys[index].Code1, &cfg.Keys[index].Name1};
    case KeySingleLayer2:
    case KeyStringLayer2: return {&cfg.Keys[index].Code2, &cfg.Keys[index].Name2};
    default: return {&cfg.KeyLockConfig.Positions[index].Code, &cfg.KeyLockConfig.Positions[index].Name};
  }
}

class StoredDefinition : public ::testing::TestWithParam<Case> {};

// The expected configuration is a copy of the seeded one with only the addressed pair overwritten,
// so the final snapshot check catches a write to any other record or to the buffer.
TEST_P(StoredDefinition, IsRenderedAndPruned) {
  const Case& c = GetParam();
  Layouts layouts;
  // The tables must be loaded before rendering; some rows only pass with their own layout, as
  // NationalCharacter names its code only with the French tables loaded.
  layouts.LoadCountryTables(c.layout);
  Configuration cfg;
  Target t = TargetOf(cfg, c.kind, c.index);
  *t.code = c.before;
  *t.text = c.textBefore;
  // Copied after seeding, so it differs from cfg only where after and textAfter differ from before
  // and textBefore.
  Configuration expected = cfg;
  Target e = TargetOf(expected, c.kind, c.index);
  *e.code = c.after;
  *e.text = c.textAfter;

  // The arguments are index then kind, the reverse of the order TargetOf takes.
  layouts.ShowKeyDefinition(cfg, c.index, c.kind);

  EXPECT_EQ(*t.code, c.after);
  EXPECT_EQ(*t.text, c.textAfter);
  // The streamed message is printed only when the comparison fails.
  EXPECT_TRUE(Snapshot(cfg) == Snapshot(expected)) << "something else was touched";
}

// Each instantiation is named after its row, so row names must be unique and made only of letters,
// digits and underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Cases, StoredDefinition, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// A rendered string is appended to the existing name rather than replacing it, so two calls on the
// same bytes give "a " and then "a a ".
TEST(StoredDefinition, TextIsAppendedAgainWhenNotEmptied) {
  Layouts layouts;
  layouts.LoadCountryTables(CountryUS);
  Configuration cfg;
  cfg.Keys[3].Code1 = Bytes({0, 0, 0x1C});
  layouts.ShowKeyDefinition(cfg, 3, KeyStringLayer1);
  layouts.ShowKeyDefinition(cfg, 3, KeyStringLayer1);
  EXPECT_EQ(cfg.Keys[3].Name1, "a a ");
}

// Every record holds something the renderer would clear or rename.
Configuration FullOfDefinitions() {
  // The values are taken from rows that change their record: 0x02 has no text, a lone 0x12 opens a
  // group that is never closed, and 0x1C renders as "a"; any write to a record or the buffer
  // therefore shows up in a snapshot.
  Configuration cfg;
  for (KeyRecord& k : cfg.Keys) {
    k.Code1 = Bytes({0x02, 0x07});
    k.Name1 = "one";
    k.Code2 = Bytes({0, 0, 0x12});
    k.Name2 = "two";
  }
  for (LockPosition& p : cfg.KeyLockConfig.Positions) {
    p.Code = Bytes({0, 0, 0x02, 0x00, 0x55});
    p.Name = "pos";
  }
  cfg.KeyCodeBuffer = Bytes({0, 0, 0x1C});
  return cfg;
}

// Each call gets a fresh full configuration and must leave it and the registered box untouched; 69
// and 8 are one past the highest key and lock indexes the table's rows use (68 and 7), and -32768
// and 32767 are the 16-bit extremes.
TEST(StoredDefinition, UnknownKindsAndIndexesOutsideTheRecordsTouchNothing) {
  struct Call {
    int kind;
    int index;
  };
  // clang-format off
  const Call calls[] = {
      {0, 5},   {8, 5},   {-1, 5},  {100, 1},  // kinds that do nothing
      {KeySingleLayer1, 69}, {KeySingleLayer2, -1}, {KeyStringLayer1, 69}, {KeyStringLayer2, -32768},
      {LockSingle, 8},       {LockString, -1},      {LockString, 32767},
  };
  // clang-format on
  Layouts layouts;
  layouts.LoadCountryTables(CountryUS);
  FakeTextBox box;
  // Registered so that a call routed to the editor path would show up in the box's write count.
  layouts.RegisterDefinitionTextBox(CountryUS, &box);
  for (const Call& call : calls) {
    // Labels any failure inside this iteration with the kind and index that caused it.
    SCOPED_TRACE("kind " + std::to_string(call.kind) + " index " + std::to_string(call.index));
    Configuration cfg = FullOfDefinitions();
    const Snapshot before(cfg);
    layouts.ShowKeyDefinition(cfg, call.index, call.kind);
    EXPECT_TRUE(Snapshot(cfg) == before);
    // writes is never reset inside the loop, so it stays zero only if no call in the whole list
    // wrote the box.
    EXPECT_EQ(box.writes, 0);
  }
}

// Kind 7: the editing buffer's text is appended to the text box of the key
// definition window of the given layout; nothing is cleared.
struct EditorCase {
  const char* name;
  int layout;  // the loaded tables
  int window;  // the layout number passed
  int boxOf;   // the window whose box is written
  // Rendered like a stored string, except that a code with no text or beyond the table stops the
  // text where it is instead of wiping it, and a group left open stays open.
  KeyDefinition buffer;
  std::string textAfter;  // the box held "x " before
};

// Lets gtest print a failing editor case by its name.
void PrintTo(const EditorCase& c, std::ostream* os) { *os << c.name; }

// clang-format off
const EditorCase kEditorCases[] = {
    {"Codes", CountryUS, CountryUS, CountryUS, Bytes({0, 0, 0x1C, 0x29, 0x5A}), "x a Space Enter "},
    {"ShiftGroup", CountryUS, CountryUS, CountryUS, Bytes({0, 0, 0x12, 0x1C, 0x99, 0x1C}), "x Shift(L){ A } a "},
    {"StopsAtACodeWithoutText", CountryUS, CountryUS, CountryUS, Bytes({0, 0, 0x1C, 0x02, 0x1B}), "x a "},
    {"StopsAtACodeBeyondTheTable", CountryUS, CountryUS, CountryUS, Bytes({0, 0, 0x1C, 0xA5, 0x1B}), "x a "},
    {"KeepsGroupsOpen", CountryUK, CountryUK, CountryUK, Bytes({0, 0, 0xA0, 0x14, 0x1C}), "x AltGr{ Ctrl(L){ a "},
    {"FrenchWindow", CountryFrance, CountryFrance, CountryFrance, Bytes({0, 0, 0x15, 0x7D}), "x a KP9* "},
    {"OtherNumbersWriteTheUsWindow", CountryUS, 9, CountryUS, Bytes({0, 0, 0x1C}), "x a "},
    {"NegativeNumbersWriteTheUsWindow", CountryUS, -1, CountryUS, Bytes({0, 0, 0x1C}), "x a "},
    {"FullBuffer", CountryUS, CountryUS, CountryUS, FullStringWithOpenGroup(),
     "x " + FullStringWithOpenGroupText()},
    {"EmptyBuffer", CountryUS, CountryUS, CountryUS, kNone, "x "},
};
// clang-format on

class EditorBox : public ::testing::TestWithParam<EditorCase> {};

// Every window gets its own box seeded with "x ", so the final loop proves that exactly one box,
// boxOf, was appended to while the others kept their text, and the snapshot proves the buffer and
// records were only read.
TEST_P(EditorBox, IsAppendedToTheWindowsBox) {
  const EditorCase& c = GetParam();
  Layouts layouts;
  layouts.LoadCountryTables(c.layout);
  // One box per layout number from 0 to kCountryCount - 1, indexed by the same number the renderer
  // is given.
  FakeTextBox boxes[kCountryCount];
  for (int w = 0; w < kCountryCount; ++w) {
    boxes[w].text = "x ";
    layouts.RegisterDefinitionTextBox(w, &boxes[w]);
  }
  Configuration cfg = FullOfDefinitions();
  cfg.KeyCodeBuffer = c.buffer;
  const Snapshot before(cfg);

  // For EditorText the index argument is a window's layout number, not a key index; the rows
  // passing 9 and -1 show that such numbers fall back to the US window.
  layouts.ShowKeyDefinition(cfg, c.window, EditorText);

  EXPECT_TRUE(Snapshot(cfg) == before);  // buffer and records as they were
  for (int w = 0; w < kCountryCount; ++w) EXPECT_EQ(boxes[w].text, w == c.boxOf ? c.textAfter : "x ") << w;
}

// Each editor case is named after its row.
INSTANTIATE_TEST_SUITE_P(Cases, EditorBox, ::testing::ValuesIn(kEditorCases),
                         [](const ::testing::TestParamInfo<EditorCase>& info) { return std::string(info.param.name); });

// DefinitionTextBoxOf falls back to the US box for an unknown number such as 12, but a known
// window whose box was unregistered gives null, and rendering for that window then writes no box,
// not even the US one.
TEST(EditorBox, NeedsTheWindowsBox) {
  Layouts layouts;
  layouts.LoadCountryTables(CountryUS);
  FakeTextBox us, japan;
  layouts.RegisterDefinitionTextBox(CountryUS, &us);
  layouts.RegisterDefinitionTextBox(CountryJapan, &japan);
  EXPECT_EQ(layouts.DefinitionTextBoxOf(CountryJapan), &japan);
  EXPECT_EQ(layouts.DefinitionTextBoxOf(12), &us);
  // Removal goes by pointer, leaving the US registration in place.
  layouts.UnregisterDefinitionTextBox(&japan);
  EXPECT_EQ(layouts.DefinitionTextBoxOf(CountryJapan), nullptr);

  Configuration cfg;
  cfg.KeyCodeBuffer = Bytes({0, 0, 0x1C});
  layouts.ShowKeyDefinition(cfg, CountryJapan, EditorText);  // that window is not open
  EXPECT_EQ(japan.writes, 0);
  EXPECT_EQ(us.writes, 0);
}

}  // namespace
}  // namespace zolt
