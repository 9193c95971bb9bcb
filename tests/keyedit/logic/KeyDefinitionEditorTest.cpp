// The editing of one key definition: on-screen keys in both modes, groups,
// "Back one", loading, storing and the layer key.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "ConfigFixtures.h"
#include "FakePrompt.h"
#include "keyedit/logic/DefinitionWindows.h"
#include "keyedit/logic/KeyDefinitionEditor.h"

using namespace zolt;

namespace {

// US rows of the on-screen keyboard.
constexpr int kA = 43, kS = 44, kC = 57, kX = 56, kOne = 15, kSeven = 21, kInsert = 72, kNull = 0;
constexpr int kKpSeven = 86, kKpSlash = 83, kKpEnter = 96;

struct FakeBox : DefinitionTextBox {
  std::string text;
  std::string Text() const override { return text; }
  void SetText(const std::string& t) override { text = t; }
};

class Editor : public ::testing::Test {
 public:
  explicit Editor(std::int16_t country = CountryUS) {
    test::StartUp(cfg, layouts, country);
    layouts.RegisterDefinitionTextBox(country, &box);
    ws.SettingMode = SettingKey;
    ws.CurrentKey = 12;
    ws.CurrentLayer = 1;
  }
  ~Editor() override { layouts.UnregisterDefinitionTextBox(&box); }

  // A fresh window on the current key, activated.
  KeyDefinitionEditor& Open() {
    ed = std::make_unique<KeyDefinitionEditor>(cfg, ws, layouts, prompt, box, cfg.CountryIndex);
    ed->Form_Activate();
    return *ed;
  }
  KeyDefinitionEditor& OpenSingle() {
    Open().OptSingle_Click();
    return *ed;
  }
  KeyDefinitionEditor& OpenString() {
    Open().OptString_Click();
    return *ed;
  }
  void Keys(std::initializer_list<int> rows) {
    for (int r : rows) ed->CmdKB_Key_Click(r);
  }
  void Letters(int n) {
    for (int i = 0; i < n; ++i) ed->CmdKB_Key_Click(kA);
  }
  // The string's codes, bytes 2 to CodeCount + 1.
  std::string Codes() const {
    return ByteListText(std::span<const Byte>(cfg.KeyCodeBuffer).subspan(kFirstMacroByte, ed->CodeCount));
  }
  std::string Bytes(const KeyDefinition& d, int n) const { return ByteListText(std::span<const Byte>(d).first(n)); }
  // Whether the stored key keeps its bytes when it is read back.
  bool SurvivesReadBack() {
    const KeyDefinition before = cfg.Keys[ws.CurrentKey].Code1;
    test::RenderAll(cfg, layouts);
    return cfg.Keys[ws.CurrentKey].Code1 == before && !cfg.Keys[ws.CurrentKey].Name1.empty();
  }

  Configuration cfg;
  WindowState ws;
  Layouts layouts;
  test::FakePrompt prompt;
  FakeBox box;
  std::unique_ptr<KeyDefinitionEditor> ed;
};

// --- On-screen keys ---

struct SingleCase {
  int row;
  const char* text;
  const char* bytes;
  const char* label;
};

TEST_F(Editor, SingleKeyReplacesTheDefinition) {
  // clang-format off
  const SingleCase cases[] = {
      {kA, "a", "1C 00", "28"},
      {kInsert, "Insert", "70 80", "112 128"},
      {kNull, "NULL", "00 81", "0 129"},
      {kKpEnter, "KPEnter", "5A 80", "90 128"},
      {kKpSeven, "KP7", "6C 00", "108"},
      {kKpSlash, "KP/", "4A 80", "74 128"},
      {kSeven, "7", "3D 00", "61"},
  };
  // clang-format on
  for (const SingleCase& c : cases) {
    SCOPED_TRACE(c.text);
    OpenSingle();
    ed->CmdKB_Key_Click(kInsert);
    ed->CmdKB_Key_Click(c.row);
    EXPECT_EQ(box.text, c.text);
    EXPECT_EQ(Bytes(cfg.KeyCodeBuffer, 2), c.bytes);
    EXPECT_EQ(ed->Label1, c.label);
    EXPECT_EQ(ed->CodeCount, 1);
    EXPECT_TRUE(std::all_of(cfg.KeyCodeBuffer.begin() + 2, cfg.KeyCodeBuffer.end(), [](Byte b) { return b == 0; }));
  }
  EXPECT_TRUE(prompt.messages.empty());
}

struct StringCase {
  int row;
  bool shift;
  const char* text;
  Byte code;
};

TEST_F(Editor, StringKeyAppendsItsTextAndCode) {
  // clang-format off
  const StringCase cases[] = {
      {kA, false, "a ", 0x1C},         {kA, true, "A ", 0x1C},
      {kKpEnter, false, "Enter ", 0x5A}, {kKpSlash, false, "KP/ ", 0x9C},
      {kKpSeven, true, "KP7 ", 0x6C},   {kInsert, false, "Insert ", 0x8B},
      {65, false, "Windows(L) ", 0xA2}, {66, false, "Space ", 0x29},
      {70, false, "Scroll Lock ", 0x7E}, {71, false, "Brk ", 0x9E},
      {81, false, "Right ", 0x8F},      {82, false, "Num Lock ", 0x77},
      // The legend "&&" is the name "&".
      {kSeven, true, "& ", 0x3D},
  };
  // clang-format on
  for (const StringCase& c : cases) {
    SCOPED_TRACE(c.text);
    OpenString();
    if (c.shift) ed->ShiftOpen = true;
    ed->CmdKB_Key_Click(c.row);
    EXPECT_EQ(box.text, c.text);
    EXPECT_EQ(ed->CodeCount, 1);
    EXPECT_EQ(cfg.KeyCodeBuffer[2], c.code);
  }
}

TEST_F(Editor, NullKeyOnlyInSingleMode) {
  OpenSingle();
  EXPECT_TRUE(ed->NullKeyEnabled());
  ed->OptString_Click();
  EXPECT_FALSE(ed->NullKeyEnabled());
  ed->CmdKB_Key_Click(kNull);
  EXPECT_EQ(ed->CodeCount, 0);
}

TEST_F(Editor, ThirtyFirstCodeIsRefused) {
  OpenString();
  Letters(30);
  const std::string text = box.text;
  const KeyDefinition bytes = cfg.KeyCodeBuffer;
  ed->CmdKB_Key_Click(kS);
  EXPECT_EQ(prompt.Texts(), std::vector<std::string>{"Over 30 Character"});
  EXPECT_EQ(prompt.messages[0].icon, MsgIcon::None);
  EXPECT_EQ(ed->CodeCount, 30);
  EXPECT_EQ(box.text, text);
  EXPECT_EQ(cfg.KeyCodeBuffer, bytes);
}

// --- Modes ---

TEST_F(Editor, ChangingModeEmptiesTheDefinitionButKeepsGroups) {
  OpenString();
  ed->LatchDown(GroupPair::Shift, 0);
  Keys({kA});
  ed->OptSingle_Click();
  EXPECT_EQ(ed->CodeLimit, 1);
  EXPECT_EQ(ed->CodeCount, 0);
  EXPECT_EQ(box.text, "");
  EXPECT_EQ(cfg.KeyCodeBuffer, KeyDefinition{});
  EXPECT_TRUE(ed->ShiftOpen);
  EXPECT_FALSE(ed->ButtonEnabled(GroupPair::Shift, 1));
  ed->OptString_Click();
  EXPECT_EQ(ed->CodeLimit, 30);
  EXPECT_TRUE(ed->ShiftOpen);

  // The mode already chosen: nothing changes.
  Keys({kA, kS});
  ed->OptString_Click();
  EXPECT_EQ(Codes(), "1C 1B");
  EXPECT_EQ(box.text, "A S ");
}

// --- Groups ---

TEST_F(Editor, GroupsAddTheirPressAndRelease) {
  // clang-format off
  struct Case {
    GroupPair pair;
    int index;
    int row;
    const char* text;
    const char* codes;
  } cases[] = {
      {GroupPair::Shift, 1, kOne, "Shift(R){ ! } ", "59 16 99"},
      {GroupPair::Shift, 0, kA, "Shift(L){ A } ", "12 1C 99"},
      {GroupPair::Ctrl, 1, kX, "Ctrl(R){ x } ", "14 22 9A"},
      {GroupPair::Ctrl, 0, kX, "Ctrl(L){ x } ", "14 22 9A"},
      {GroupPair::Alt, 0, kX, "Alt(L){ x } ", "11 22 9B"},
      {GroupPair::Alt, 1, kX, "Alt(R){ x } ", "A0 22 A1"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    OpenString();
    ed->LatchDown(c.pair, c.index);
    EXPECT_TRUE(ed->GroupOpen(c.pair));
    EXPECT_FALSE(ed->ButtonEnabled(c.pair, 1 - c.index));
    EXPECT_TRUE(ed->ButtonEnabled(c.pair, c.index));
    ed->CmdKB_Key_Click(c.row);
    ed->LatchUp(c.pair, c.index);
    EXPECT_FALSE(ed->GroupOpen(c.pair));
    EXPECT_TRUE(ed->ButtonEnabled(c.pair, 1 - c.index));
    EXPECT_EQ(box.text, c.text);
    EXPECT_EQ(Codes(), c.codes);
  }
}

TEST_F(Editor, ShiftPressShowsByteZeroAndReleaseRecaptionsLetters) {
  OpenString();
  std::vector<bool> captions;
  ed->ShowLetterCaptions = [&](bool upper) { captions.push_back(upper); };
  ed->LatchDown(GroupPair::Shift, 0);
  EXPECT_EQ(ed->Label1, "0");
  ed->LatchUp(GroupPair::Shift, 0);
  EXPECT_EQ(captions, std::vector<bool>{false});
}

TEST_F(Editor, NoRoomForPressOrRelease) {
  // 30 codes: a press opens no group, its release does nothing.
  OpenString();
  Letters(30);
  ed->LatchDown(GroupPair::Shift, 0);
  EXPECT_FALSE(ed->ShiftOpen);
  EXPECT_TRUE(ed->ButtonEnabled(GroupPair::Shift, 1));
  ed->LatchUp(GroupPair::Shift, 0);
  EXPECT_EQ(prompt.Texts(), std::vector<std::string>{"Over 30 Character"});
  EXPECT_EQ(ed->CodeCount, 30);

  // 29 codes: the press takes the 30th, the release is refused.
  prompt.messages.clear();
  OpenString();
  Letters(29);
  ed->LatchDown(GroupPair::Ctrl, 0);
  EXPECT_TRUE(ed->CtrlOpen);
  ed->LatchUp(GroupPair::Ctrl, 0);
  EXPECT_EQ(prompt.Texts(), std::vector<std::string>{"Over 30 Character"});
  EXPECT_TRUE(ed->CtrlOpen);
  EXPECT_FALSE(ed->ButtonEnabled(GroupPair::Ctrl, 1));
  EXPECT_EQ(cfg.KeyCodeBuffer[31], 0x14);
}

TEST_F(Editor, SingleModeLatchShowsRoomMessageWithOne) {
  OpenSingle();
  ed->CmdKB_Key_Click(kA);
  ed->LatchDown(GroupPair::Alt, 1);
  EXPECT_EQ(prompt.Texts(), std::vector<std::string>{"Over 1 Character"});
  EXPECT_FALSE(ed->AltOpen);
  EXPECT_EQ(Bytes(cfg.KeyCodeBuffer, 3), "1C 00 00");
  EXPECT_EQ(box.text, "a");
}

// A group whose press is gone closes without a release: the release would
// stand alone in the string.
TEST_F(Editor, ReleaseAfterItsPressIsGoneAddsNothing) {
  // clang-format off
  struct Case {
    const char* how;
    void (*removePress)(KeyDefinitionEditor&);
  } cases[] = {
      {"Clear Setting", [](KeyDefinitionEditor& e) { e.CmdCls_Click(); }},
      {"Back one", [](KeyDefinitionEditor& e) { e.CmdBack_Click(); }},
      {"Single and back", [](KeyDefinitionEditor& e) { e.OptSingle_Click(); e.OptString_Click(); }},
      {"Single", [](KeyDefinitionEditor& e) { e.OptSingle_Click(); }},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    prompt.messages.clear();
    OpenString();
    ed->LatchDown(GroupPair::Alt, 1);
    c.removePress(*ed);
    EXPECT_TRUE(ed->AltOpen);
    EXPECT_FALSE(ed->ButtonEnabled(GroupPair::Alt, 0));
    ed->LatchUp(GroupPair::Alt, 1);
    EXPECT_FALSE(ed->AltOpen);
    EXPECT_TRUE(ed->ButtonEnabled(GroupPair::Alt, 0));
    EXPECT_EQ(ed->CodeCount, 0);
    EXPECT_EQ(cfg.KeyCodeBuffer, KeyDefinition{});
    EXPECT_EQ(box.text, "");
    EXPECT_TRUE(prompt.messages.empty());
  }
}

// --- Back one ---

TEST_F(Editor, BackOneKeepsGroupsWhole) {
  // clang-format off
  struct Case {
    const char* name;
    std::vector<Byte> stored;
    std::vector<const char*> steps;  // codes after each "Back one"
  } cases[] = {
      {"Shift(L) a release", {0x12, 0x1C, 0x99}, {"12 99", ""}},
      {"a s", {0x1C, 0x1B}, {"1C", ""}},
      // The inner group's release is the outer group's last inner code.
      {"Ctrl(L) Shift(L) a release both", {0x14, 0x12, 0x1C, 0x99, 0x9A}, {"14 12 99 9A", "14 9A", ""}},
      // Groups crossing each other.
      {"Ctrl Shift release Ctrl release Shift", {0x14, 0x12, 0x1B, 0x9A, 0x99}, {"14 12 9A 99", "14 9A", ""}},
      // A release whose press is gone, as a file can hold: removed alone.
      {"9A 1C", {0x9A, 0x1C}, {"9A", ""}},
      {"1C 9B 9A", {0x1C, 0x9B, 0x9A}, {"9B 9A", "9B", ""}},
      // An open group's inner code, then the empty open group.
      {"Alt(R) a open", {0xA0, 0x1C}, {"A0", ""}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cfg.Keys[12].Code1 = KeyDefinition{};
    std::copy(c.stored.begin(), c.stored.end(), cfg.Keys[12].Code1.begin() + 2);
    cfg.Keys[12].Name1 = "stored";
    Open();
    ASSERT_TRUE(ed->StringMode());
    for (const char* step : c.steps) {
      ed->CmdBack_Click();
      EXPECT_EQ(Codes(), step);
    }
    ed->CmdBack_Click();  // empty: nothing happens
    EXPECT_EQ(ed->CodeCount, 0);
    EXPECT_EQ(cfg.KeyCodeBuffer, KeyDefinition{});
    EXPECT_EQ(box.text, "");
    // The next key goes to the first code; bytes 0 and 1 stay 00.
    ed->CmdKB_Key_Click(kA);
    EXPECT_EQ(Bytes(cfg.KeyCodeBuffer, 4), "00 00 1C 00");
  }
}

TEST_F(Editor, BackOneRebuildsTheTextFromTheNameTables) {
  OpenString();
  ed->LatchDown(GroupPair::Ctrl, 1);
  ed->LatchDown(GroupPair::Shift, 0);
  Keys({kA, kS});
  EXPECT_EQ(box.text, "Ctrl(R){ Shift(L){ A S ");
  ed->CmdBack_Click();
  EXPECT_EQ(box.text, "Ctrl(L){ Shift(L){ A ");
  // The inner code of an open group goes; the groups stay open.
  EXPECT_TRUE(ed->ShiftOpen);
  EXPECT_TRUE(ed->CtrlOpen);
  ed->LatchUp(GroupPair::Shift, 0);
  ed->CmdKB_Key_Click(kKpSeven);
  ed->CmdBack_Click();
  EXPECT_EQ(box.text, "Ctrl(L){ Shift(L){ A } ");
}

TEST_F(Editor, BackOneSkipsCodesOutsideTheNameTables) {
  // A single cleared on reading keeps bytes 2 to 31, which a string then holds.
  cfg.Keys[12].Code1 = test::Definition({0x00, 0x00, 0x1C, 0xC5, 0xFF, 0x1B});
  cfg.Keys[12].Name1 = "";
  Open();
  EXPECT_EQ(ed->CodeCount, 4);
  ed->CmdBack_Click();
  EXPECT_EQ(Codes(), "1C C5 FF");
  EXPECT_EQ(box.text, "a   ");
}

TEST_F(Editor, BackOneInSingleModeEmptiesTheDefinition) {
  OpenSingle();
  ed->CmdBack_Click();  // empty: nothing happens
  EXPECT_EQ(box.text, "");
  ed->CmdKB_Key_Click(kInsert);
  ed->CmdBack_Click();
  EXPECT_EQ(box.text, "");
  EXPECT_EQ(ed->CodeCount, 0);
  EXPECT_EQ(cfg.KeyCodeBuffer, KeyDefinition{});
  ed->CmdOK_Click();
  EXPECT_EQ(cfg.Keys[12].Code1, KeyDefinition{});
  EXPECT_EQ(cfg.Keys[12].Name1, "");
}

// --- Closing groups on "OK" ---

TEST_F(Editor, OkClosesOpenGroups) {
  // clang-format off
  struct Case {
    const char* name;
    void (*edit)(Editor&);
    const char* codes;
  } cases[] = {
      {"Shift a Ctrl c",
       [](Editor& t) {
         t.ed->LatchDown(GroupPair::Shift, 0);
         t.Keys({kA});
         t.ed->LatchDown(GroupPair::Ctrl, 0);
         t.Keys({kC});
       },
       "12 1C 14 21 9A 99"},
      {"Shift(L) and Alt(R), the last opened first",
       [](Editor& t) {
         t.ed->LatchDown(GroupPair::Shift, 0);
         t.ed->LatchDown(GroupPair::Alt, 1);
         t.Keys({kA});
       },
       "12 A0 1C A1 99"},
      {"Shift and 29 letters",
       [](Editor& t) {
         t.ed->LatchDown(GroupPair::Shift, 0);
         t.Letters(29);
       },
       "12 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 99"},
      // The press took the 30th code: the empty group goes whole.
      {"29 letters and Shift",
       [](Editor& t) {
         t.Letters(29);
         t.ed->LatchDown(GroupPair::Shift, 0);
       },
       "1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C"},
      // A closed group at the end of a full string keeps its press and release.
      {"Ctrl open, a closed Shift group ends the full string",
       [](Editor& t) {
         t.ed->LatchDown(GroupPair::Ctrl, 0);
         t.Letters(26);
         t.ed->LatchDown(GroupPair::Shift, 0);
         t.Keys({kS});
         t.ed->LatchUp(GroupPair::Shift, 0);
       },
       "14 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 12 99 9A"},
      // The Shift flag's press is gone: only the Ctrl group takes room.
      {"stale Shift flag, Ctrl and 29 letters",
       [](Editor& t) {
         t.ed->LatchDown(GroupPair::Shift, 0);
         t.ed->CmdCls_Click();
         t.ed->LatchDown(GroupPair::Ctrl, 0);
         t.Letters(29);
       },
       "14 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 9A"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cfg.Keys[12] = KeyRecord{};
    OpenString();
    c.edit(*this);
    ed->CmdOK_Click();
    ed.reset();
    KeyDefinition expected{};
    ParseByteList(c.codes, std::span<Byte>(expected).subspan(kFirstMacroByte));
    EXPECT_EQ(cfg.Keys[12].Code1, expected);
    EXPECT_TRUE(SurvivesReadBack());
  }
}

TEST_F(Editor, OkRendersTheClosedStringAnew) {
  OpenString();
  ed->LatchDown(GroupPair::Ctrl, 1);
  Keys({kA});
  ed->CmdOK_Click();
  EXPECT_EQ(cfg.Keys[12].Name1, "Ctrl(L){ a } ");
  EXPECT_EQ(box.text, "");
  EXPECT_EQ(ed->CodeCount, 0);
}

// A group left open in a stored full string, flags all off: "Back one" makes
// room and "OK" closes it, so reading it back keeps it.
TEST_F(Editor, OkClosesGroupsTheFlagsDoNotKnow) {
  cfg.Keys[12].Code1 = test::Definition({0x00, 0x00, 0x12});
  for (int i = 3; i < 32; ++i) cfg.Keys[12].Code1[i] = 0x1C;
  test::RenderAll(cfg, layouts);
  ASSERT_FALSE(cfg.Keys[12].Name1.empty());
  Open();
  EXPECT_FALSE(ed->ShiftOpen);
  ed->CmdBack_Click();
  ed->CmdOK_Click();
  EXPECT_EQ(cfg.Keys[12].Code1[30], 0x1C);
  EXPECT_EQ(cfg.Keys[12].Code1[31], 0x99);
  EXPECT_TRUE(SurvivesReadBack());
}

// --- Loading ---

TEST_F(Editor, LoadingAKey) {
  // clang-format off
  struct Case {
    const char* name;
    KeyDefinition code;
    const char* text;
    bool string;
    int count;
    const char* buffer;  // bytes 0 to 7
  } cases[] = {
      {"single", test::Definition({0x1C, 0x00}), "a", false, 1, "1C 00 00 00 00 00 00 00"},
      {"single without a name", test::Definition({0x1C, 0x00}), "", false, 0, "00 00 00 00 00 00 00 00"},
      {"string", test::Definition({0, 0, 0x1C, 0x1B, 0x1C, 0x1B, 0x1C}), "a s a s a ", true, 5,
       "00 00 1C 1B 1C 1B 1C 00"},
      {"string without a name", test::Definition({0, 0, 0x1C}), "", true, 1, "00 00 1C 00 00 00 00 00"},
      {"empty", KeyDefinition{}, "", true, 0, "00 00 00 00 00 00 00 00"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const int layer : {1, 2}) {
      ws.CurrentLayer = static_cast<std::int16_t>(layer);
      cfg.Keys[12] = KeyRecord{};
      (layer == 1 ? cfg.Keys[12].Code1 : cfg.Keys[12].Code2) = c.code;
      (layer == 1 ? cfg.Keys[12].Name1 : cfg.Keys[12].Name2) = c.text;
      cfg.KeyCodeBuffer.fill(0x55);  // left over from an earlier window
      Open();
      EXPECT_EQ(ed->StringMode(), c.string);
      EXPECT_EQ(ed->CodeLimit, c.string ? 30 : 1);
      EXPECT_EQ(ed->CodeCount, c.count);
      EXPECT_EQ(box.text, c.text);
      EXPECT_EQ(Bytes(cfg.KeyCodeBuffer, 8), c.buffer);
      EXPECT_TRUE(ed->ChkLayerVisible);
    }
  }
  // The next key goes after the stored codes, its text after the name.
  cfg.Keys[12].Code1 = test::Definition({0, 0, 0x1C, 0x1B, 0x1C, 0x1B, 0x1C});
  cfg.Keys[12].Name1 = "a s a s a ";
  ws.CurrentLayer = 1;
  Open();
  ed->CmdKB_Key_Click(kS);
  EXPECT_EQ(cfg.KeyCodeBuffer[7], 0x1B);
  EXPECT_EQ(box.text, "a s a s a s ");
}

TEST_F(Editor, LoadingAKeyLockPosition) {
  ws.SettingMode = SettingKeyLock;
  ws.CurrentKey = 3;
  LockPosition& p = cfg.KeyLockConfig.Positions[3];
  p.Code = test::Definition({0, 0, 0x1C, 0x1B, 0x1C, 0x1B});
  p.Name = "a s a s ";
  Open();
  EXPECT_FALSE(ed->ChkLayerVisible);
  EXPECT_TRUE(ed->StringMode());
  EXPECT_EQ(ed->CodeCount, 4);
  EXPECT_EQ(box.text, "a s a s ");

  p.Name = "";
  Open();
  EXPECT_EQ(ed->CodeCount, 0);
  EXPECT_EQ(cfg.KeyCodeBuffer, KeyDefinition{});

  p.Code = test::Definition({0x70, 0x80});
  p.Name = "Insert";
  Open();
  EXPECT_FALSE(ed->StringMode());
  EXPECT_EQ(ed->CodeCount, 1);
  EXPECT_EQ(Bytes(cfg.KeyCodeBuffer, 2), "70 80");
}

// --- Storing ---

TEST_F(Editor, LayerKeyOnOkAndCancel) {
  // clang-format off
  struct Case {
    int before;
    bool checked;
    bool ok;
    int after;
  } cases[] = {
      {0, true, true, 12},  {15, true, true, 12},  {15, false, true, 15}, {12, false, true, 0},
      {12, true, true, 12}, {15, true, false, 15}, {12, false, false, 12},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.before << (c.checked ? " checked " : " unchecked ")
                                    << (c.ok ? "OK" : "Cancel"));
    cfg.LayerKeyPos = static_cast<std::int16_t>(c.before);
    Open();
    EXPECT_EQ(ed->ChkLayerChecked, c.before == 12);
    ed->SetLayerChecked(c.checked);
    c.ok ? ed->CmdOK_Click() : ed->CmdCancel_Click();
    EXPECT_EQ(cfg.LayerKeyPos, c.after);
    EXPECT_FALSE(ed->ChkLayerChecked);
  }
}

TEST_F(Editor, OkStoresIntoTheLayerAndCancelStoresNothing) {
  ws.CurrentLayer = 2;
  cfg.Keys[12].KeyNo = 0;
  OpenSingle();
  ed->CmdKB_Key_Click(kInsert);
  ed->CmdOK_Click();
  EXPECT_EQ(cfg.Keys[12].KeyNo, 12);
  EXPECT_EQ(cfg.Keys[12].Name2, "Insert");
  EXPECT_EQ(Bytes(cfg.Keys[12].Code2, 3), "70 80 00");
  EXPECT_EQ(cfg.Keys[12].Code1, KeyDefinition{});

  const Configuration before = cfg;
  Open();
  ed->OptString_Click();
  Keys({kA});
  ed->CmdCancel_Click();
  EXPECT_EQ(test::Dump(cfg), test::Dump(before));
  EXPECT_EQ(box.text, "");
}

// A position's open groups are closed on "OK" too: reading back would wipe it.
TEST_F(Editor, OkOnAKeyLockPositionClosesItsGroups) {
  ws.SettingMode = SettingKeyLock;
  ws.CurrentKey = 5;
  OpenString();
  ed->LatchDown(GroupPair::Shift, 1);
  Keys({kA});
  ed->CmdOK_Click();
  const LockPosition& p = cfg.KeyLockConfig.Positions[5];
  EXPECT_EQ(Bytes(p.Code, 5), "00 00 59 1C 99");
  EXPECT_EQ(p.Name, "Shift(R){ A } ");
  test::RenderAll(cfg, layouts);
  EXPECT_EQ(p.Name, "Shift(R){ A } ");
}

// The text of a key with the legend "&&" is its name "&", the same when the
// definition is read back.
TEST_F(Editor, AmpersandKeysAreNamedWithOneAmpersand) {
  OpenString();
  ed->LatchDown(GroupPair::Shift, 0);
  Keys({kSeven});
  ed->LatchUp(GroupPair::Shift, 0);
  ed->CmdOK_Click();
  EXPECT_EQ(cfg.Keys[12].Name1, "Shift(L){ & } ");
  test::RenderAll(cfg, layouts);
  EXPECT_EQ(cfg.Keys[12].Name1, "Shift(L){ & } ");
}

class FrenchEditor : public Editor {
 protected:
  FrenchEditor() : Editor(CountryFrance) {}
};

TEST_F(FrenchEditor, AmpersandKeysAreNamedWithOneAmpersand) {
  OpenSingle();
  ed->CmdKB_Key_Click(15);
  EXPECT_EQ(box.text, "&");
  ed->CmdOK_Click();
  test::RenderAll(cfg, layouts);
  EXPECT_EQ(cfg.Keys[12].Name1, "&");
}

// --- What one code can show ---

class EveryLayoutEditor : public Editor, public ::testing::WithParamInterface<std::int16_t> {
 protected:
  EveryLayoutEditor() : Editor(GetParam()) {}
  bool Listed(const std::string& text) const { return std::binary_search(texts.begin(), texts.end(), text); }

  const int lastKey = DefinitionWindowOf(GetParam()).LastKey;
  const std::vector<std::string> texts = StringCodeTexts(layouts, lastKey);
};

// Each text that one code adds to a string, by a key in and out of a Shift
// group, by a latching button, by "Back one" or as a stored string is named,
// is one the list holds.
TEST_P(EveryLayoutEditor, StringCodeTextsHoldWhatEveryCodeShows) {
  ASSERT_TRUE(std::is_sorted(texts.begin(), texts.end()));
  for (int row = 1; row <= lastKey; ++row)
    for (const bool shift : {false, true}) {
      SCOPED_TRACE(testing::Message() << "row " << row << (shift ? " in a Shift group" : ""));
      OpenString();
      ed->ShiftOpen = shift;
      ed->CmdKB_Key_Click(row);
      EXPECT_TRUE(Listed(box.text)) << box.text;
    }
  for (const GroupPair pair : {GroupPair::Shift, GroupPair::Ctrl, GroupPair::Alt})
    for (const int side : {0, 1}) {
      OpenString();
      ed->LatchDown(pair, side);
      EXPECT_TRUE(Listed(box.text)) << box.text;
      const std::size_t pressed = box.text.size();
      ed->LatchUp(pair, side);
      EXPECT_TRUE(Listed(box.text.substr(pressed))) << box.text;
    }
  // Every code as a stored string names it and as "Back one" leaves it, alone
  // and in a Shift group. A code without a name shows nothing but its blank.
  const std::string group = "Shift(L){ ";
  for (int code = 1; code < kScanNameCount; ++code)
    for (const bool shift : {false, true}) {
      SCOPED_TRACE(testing::Message() << "code " << code << (shift ? " in a Shift group" : ""));
      const Byte c = static_cast<Byte>(code);
      cfg.Keys[12].Code1 = shift ? test::Definition({0, 0, 0x12, c, 0x99}) : test::Definition({0, 0, c});
      test::RenderAll(cfg, layouts);
      const std::string& named = cfg.Keys[12].Name1;
      if (!named.empty()) {
        const std::size_t inner = shift ? group.size() : 0;
        EXPECT_TRUE(Listed(named.substr(inner, named.size() - inner - (shift ? 2 : 0)))) << named;
      }
      cfg.Keys[12].Code1 = shift ? test::Definition({0, 0, 0x12, c, 0x1C}) : test::Definition({0, 0, c, 0x1C});
      cfg.Keys[12].Name1 = "stored";
      Open().CmdBack_Click();
      const std::string left = box.text.substr(shift ? group.size() : 0);
      EXPECT_TRUE(Listed(left) || left == " ") << box.text;
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, EveryLayoutEditor, ::testing::Range<std::int16_t>(0, kCountryCount));

}  // namespace
