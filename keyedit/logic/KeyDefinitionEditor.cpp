#include "keyedit/logic/KeyDefinitionEditor.h"
#include "core/Records.h"

#include <algorithm>
#include <cstdlib>

namespace zolt {

namespace {

constexpr int kFirstCode = static_cast<int>(kFirstMacroByte);
constexpr int kLastByte = static_cast<int>(kKeyDefinitionSize) - 1;

// The latching buttons by pair and index.
constexpr LatchCodes kLatchCodes[kGroupPairCount][2] = {
    {{"Shift(L){ ", MacroCode::ShiftLPress, MacroCode::ShiftRelease, GroupKind::Shift},
     {"Shift(R){ ", MacroCode::ShiftRPress, MacroCode::ShiftRelease, GroupKind::Shift}},
    {{"Ctrl(L){ ", MacroCode::CtrlPress, MacroCode::CtrlRelease, GroupKind::Ctrl},
     {"Ctrl(R){ ", MacroCode::CtrlPress, MacroCode::CtrlRelease, GroupKind::Ctrl}},
    {{"Alt(L){ ", MacroCode::AltLPress, MacroCode::AltLRelease, GroupKind::AltLeft},
     {"Alt(R){ ", MacroCode::AltRPress, MacroCode::AltRRelease, GroupKind::AltRight}},
};
constexpr const char* kReleaseText = "} ";

// The group a code opens (its press) or closes (its release), if any.
bool GroupOfCode(Byte c, Byte LatchCodes::*side, GroupKind& kind) {
  for (const auto& pair : kLatchCodes)
    for (const LatchCodes& latch : pair)
      if (latch.*side == c) {
        kind = latch.Kind;
        return true;
      }
  return false;
}
bool PressKind(Byte c, GroupKind& kind) { return GroupOfCode(c, &LatchCodes::Press, kind); }
bool ReleaseKind(Byte c, GroupKind& kind) { return GroupOfCode(c, &LatchCodes::Release, kind); }
Byte ReleaseOfKind(GroupKind kind) {
  for (const auto& pair : kLatchCodes)
    for (const LatchCodes& latch : pair)
      if (latch.Kind == kind) return latch.Release;
  return 0;
}

// The groups of a string up to byte `last`: the press of every group still
// open (0: none) and, for every press that is closed, its release's index.
struct GroupScan {
  std::array<int, kGroupKindCount> openPress{};
  std::array<int, kKeyDefinitionSize> releaseOf{};
};
GroupScan ScanGroups(const KeyDefinition& buffer, int last) {
  GroupScan scan;
  for (int b = kFirstCode; b <= last; ++b) {
    GroupKind kind;
    if (PressKind(buffer[b], kind)) {
      scan.openPress[static_cast<int>(kind)] = b;
    } else if (ReleaseKind(buffer[b], kind)) {
      int& press = scan.openPress[static_cast<int>(kind)];
      if (press != 0) scan.releaseOf[press] = b;
      press = 0;
    }
  }
  return scan;
}

// Rows whose key is named after its upper legend with "KP" before it: the
// keypad digits and ".".
bool IsKeypadDigitRow(int row) {
  return (row >= 86 && row <= 88) || (row >= 90 && row <= 95) || row == 97 || row == 98;
}
// Keypad "/", "*", "-" and "+", named "KP" and their legend.
bool IsKeypadSignRow(int row) { return (row >= 83 && row <= 85) || row == 89; }
constexpr int kKeypadEnterRow = 96;
constexpr int kNullKeyRow = 0;

// Keys whose string code is the system's own, not their make code.
struct OwnCode {
  int Row;
  Byte Code;
};
// clang-format off
constexpr OwnCode kOwnStringCodes[] = {
    {65, MacroCode::WindowsL}, {67, MacroCode::WindowsR},    {68, MacroCode::WindowFunction},
    {69, MacroCode::PrintScreen}, {71, MacroCode::Pause},    {72, MacroCode::Insert},
    {73, MacroCode::Home},       {74, MacroCode::PageUp},    {75, MacroCode::Delete},
    {76, MacroCode::EndKey},     {77, MacroCode::PageDown},  {78, MacroCode::Up},
    {79, MacroCode::Left},       {80, MacroCode::Down},      {81, MacroCode::Right},
    {83, MacroCode::KeypadSlash},
};
// clang-format on

Byte HexByte(const std::string& hex) { return static_cast<Byte>(std::strtol(hex.c_str(), nullptr, 16) & 0xFF); }

// The text a key adds to a string, in a Shift group or not.
std::string KeyTextInString(const LayoutKey& r, int row, bool shift) {
  if (IsKeypadDigitRow(row)) return "KP" + LegendName(r.UpperCaption);
  if (IsKeypadSignRow(row)) return "KP" + LegendName(r.LowerCaption);
  if (row == kKeypadEnterRow) return LegendName(r.LowerCaption);
  return LegendName(shift ? r.UpperCaption : r.LowerCaption);
}

}  // namespace

const LatchCodes& LatchCodesOf(GroupPair pair, int index) { return kLatchCodes[static_cast<int>(pair)][index & 1]; }

std::string LegendName(const std::string& legend) {
  std::string name;
  for (std::size_t i = 0; i < legend.size(); ++i) {
    name += legend[i];
    if (legend[i] == '&' && i + 1 < legend.size() && legend[i + 1] == '&') ++i;
  }
  return name;
}

std::vector<std::string> StringCodeTexts(const Layouts& layouts, int lastKey) {
  std::vector<std::string> texts;
  const auto& rows = layouts.KeyLayout();
  // Row 0, the NULL key, adds nothing to a string.
  for (int row = kNullKeyRow + 1; row <= lastKey && static_cast<std::size_t>(row) < rows.size(); ++row)
    for (const bool shift : {false, true}) texts.push_back(KeyTextInString(rows[row], row, shift) + " ");
  for (const auto& pair : kLatchCodes)
    for (const LatchCodes& latch : pair) texts.emplace_back(latch.PressText);
  texts.emplace_back(kReleaseText);
  for (int code = 0; code < kScanNameCount; ++code)
    for (const bool shift : {false, true}) {
      const std::string& name = MacroTextOf(layouts.ScanNames(), static_cast<Byte>(code), shift);
      // " " ends a string and shows nothing.
      if (!name.empty() && name != " ") texts.push_back(name + " ");
    }
  std::sort(texts.begin(), texts.end());
  texts.erase(std::unique(texts.begin(), texts.end()), texts.end());
  return texts;
}

KeyDefinitionEditor::KeyDefinitionEditor(Configuration& cfg, WindowState& ws, Layouts& layouts, Prompt& prompt,
                                         DefinitionTextBox& rtbItem, int formCountry)
    : cfg_(cfg), ws_(ws), layouts_(layouts), prompt_(prompt), rtbItem_(rtbItem), formCountry_(formCountry) {}

bool& KeyDefinitionEditor::Flag(GroupPair pair) {
  switch (pair) {
    case GroupPair::Shift: return ShiftOpen;
    case GroupPair::Ctrl: return CtrlOpen;
    case GroupPair::Alt: break;
  }
  return AltOpen;
}

bool KeyDefinitionEditor::GroupOpen(GroupPair pair) const {
  switch (pair) {
    case GroupPair::Shift: return ShiftOpen;
    case GroupPair::Ctrl: return CtrlOpen;
    case GroupPair::Alt: break;
  }
  return AltOpen;
}

const LayoutKey& KeyDefinitionEditor::Row(int row) const {
  static const LayoutKey kNoKey{"", "", "00", "00", true};
  const auto& rows = layouts_.KeyLayout();
  return row >= 0 && static_cast<std::size_t>(row) < rows.size() ? rows[row] : kNoKey;
}

KeyDefinition* KeyDefinitionEditor::EditedCode() {
  const int k = ws_.CurrentKey;
  if (EditsKey()) {
    if (k < 0 || k > kKeyCount) return nullptr;
    return ws_.CurrentLayer == 1 ? &cfg_.Keys[k].Code1 : &cfg_.Keys[k].Code2;
  }
  if (k < 0 || k >= kLockPositionCount) return nullptr;
  return &cfg_.KeyLockConfig.Positions[k].Code;
}

std::string* KeyDefinitionEditor::EditedName() {
  const int k = ws_.CurrentKey;
  if (EditsKey()) {
    if (k < 0 || k > kKeyCount) return nullptr;
    return ws_.CurrentLayer == 1 ? &cfg_.Keys[k].Name1 : &cfg_.Keys[k].Name2;
  }
  if (k < 0 || k >= kLockPositionCount) return nullptr;
  return &cfg_.KeyLockConfig.Positions[k].Name;
}

// --- Loading ---

void KeyDefinitionEditor::Form_Activate() {
  ShiftOpen = CtrlOpen = AltOpen = false;
  if (EditsKey())
    LoadKey();
  else
    LoadPosition();
}

void KeyDefinitionEditor::LoadPosition() {
  ChkLayerVisible = false;
  const KeyDefinition* code = EditedCode();
  const std::string* name = EditedName();
  if (code == nullptr || name == nullptr) return;
  const bool single = IsSingleDefinition(*code);
  SelectMode(single ? EditMode::Single : EditMode::String);
  rtbItem_.SetText(*name);
  if (name->empty()) return;
  cfg_.KeyCodeBuffer = *code;
  CodeCount = single ? 1 : static_cast<std::int16_t>(std::count_if(code->begin() + kFirstCode, code->end(), [](Byte b) {
    return b != 0;
  }));
}

void KeyDefinitionEditor::LoadKey() {
  ChkLayerVisible = true;
  ChkLayerChecked = cfg_.LayerKeyPos == ws_.CurrentKey;
  const KeyDefinition* code = EditedCode();
  const std::string* name = EditedName();
  if (code == nullptr || name == nullptr) return;
  if (IsSingleDefinition(*code)) {
    SelectMode(EditMode::Single);
    if (!name->empty()) {
      cfg_.KeyCodeBuffer[0] = (*code)[0];
      cfg_.KeyCodeBuffer[1] = (*code)[1];
      CodeCount = 1;
    }
  } else {
    SelectMode(EditMode::String);
    std::copy(code->begin() + kFirstCode, code->end(), cfg_.KeyCodeBuffer.begin() + kFirstCode);
    CodeCount = static_cast<std::int16_t>(
        std::count_if(code->begin() + kFirstCode, code->end(), [](Byte b) { return b != 0; }));
  }
  rtbItem_.SetText(*name);
}

// --- Modes and room ---

void KeyDefinitionEditor::SelectMode(EditMode mode) {
  // Choosing the mode already chosen changes nothing.
  if (mode_ == mode) return;
  mode_ = mode;
  ClearKeyCodeBuffer();
  CodeLimit = mode == EditMode::String ? kStringLimit : kSingleLimit;
  rtbItem_.SetText("");
  CodeCount = 0;
}

void KeyDefinitionEditor::ClearKeyCodeBuffer() { cfg_.KeyCodeBuffer.fill(0); }

void KeyDefinitionEditor::ShowRoomMessage() { prompt_.Message("Over " + std::to_string(CodeLimit) + " Character"); }

bool KeyDefinitionEditor::ReserveCodeSlot() {
  ++CodeCount;
  if (CodeCount > CodeLimit) {
    --CodeCount;
    ShowRoomMessage();
    return false;
  }
  return true;
}

// --- On-screen keys ---

std::string KeyDefinitionEditor::SingleKeyName(int row) const {
  const LayoutKey& r = Row(row);
  if (IsKeypadDigitRow(row)) return "KP" + LegendName(r.UpperCaption);
  if (IsKeypadSignRow(row) || row == kKeypadEnterRow) return "KP" + LegendName(r.LowerCaption);
  return LegendName(r.LowerCaption);
}

std::string KeyDefinitionEditor::StringKeyText(int row) const { return KeyTextInString(Row(row), row, ShiftOpen); }

Byte KeyDefinitionEditor::StringKeyCode(int row) const {
  for (const OwnCode& own : kOwnStringCodes)
    if (own.Row == row) return own.Code;
  return HexByte(Row(row).ScanHex);
}

void KeyDefinitionEditor::CmdKB_Key_Click(int index) {
  if (mode_ == EditMode::String) {
    if (index == kNullKeyRow) return;  // the NULL key is disabled in string mode
    if (!ReserveCodeSlot()) return;
    rtbItem_.SetText(rtbItem_.Text() + StringKeyText(index) + " ");
    cfg_.KeyCodeBuffer[CodeCount + 1] = StringKeyCode(index);
    return;
  }
  // Single: the click replaces the definition.
  const LayoutKey& r = Row(index);
  CodeCount = 1;
  rtbItem_.SetText(SingleKeyName(index));
  cfg_.KeyCodeBuffer[0] = HexByte(r.ScanHex);
  cfg_.KeyCodeBuffer[1] = HexByte(r.PrefixHex);
  Label1 = std::to_string(cfg_.KeyCodeBuffer[0]);
  if (r.PrefixHex != "00") Label1 += " " + std::to_string(cfg_.KeyCodeBuffer[1]);
}

// --- Groups ---

std::vector<OpenGroup> KeyDefinitionEditor::OpenGroups() const {
  const auto press = ScanGroups(cfg_.KeyCodeBuffer, std::min(CodeCount + 1, kLastByte)).openPress;
  std::vector<OpenGroup> open;
  for (int k = 0; k < kGroupKindCount; ++k)
    if (press[k] != 0) open.push_back({press[k], static_cast<GroupKind>(k)});
  std::sort(open.begin(), open.end(), [](const OpenGroup& a, const OpenGroup& b) { return a.PressByte > b.PressByte; });
  return open;
}

bool KeyDefinitionEditor::GroupOpenInBuffer(GroupKind kind) const {
  const auto open = OpenGroups();
  return std::any_of(open.begin(), open.end(), [kind](const OpenGroup& g) { return g.Kind == kind; });
}

void KeyDefinitionEditor::LatchDown(GroupPair pair, int index) {
  index &= 1;
  if (Flag(pair)) return;
  // One key fills a single definition: a latching button finds no room there.
  if (mode_ != EditMode::String) {
    ShowRoomMessage();
    return;
  }
  if (!ReserveCodeSlot()) return;
  enabled_[Pair(pair)][1 - index] = false;
  const LatchCodes& codes = LatchCodesOf(pair, index);
  rtbItem_.SetText(rtbItem_.Text() + codes.PressText);
  cfg_.KeyCodeBuffer[CodeCount + 1] = codes.Press;
  Flag(pair) = true;
  if (pair == GroupPair::Shift) Label1 = std::to_string(cfg_.KeyCodeBuffer[0]);
}

void KeyDefinitionEditor::LatchUp(GroupPair pair, int index) {
  index &= 1;
  if (!Flag(pair)) return;
  const LatchCodes& codes = LatchCodesOf(pair, index);
  // A group whose press code is gone ("Clear Setting", "Back one", a change
  // of mode) closes without a release code: a release standing alone would
  // pair with nothing.
  const bool pressInBuffer = mode_ == EditMode::String && GroupOpenInBuffer(codes.Kind);
  if (pressInBuffer) {
    if (!ReserveCodeSlot()) return;
    rtbItem_.SetText(rtbItem_.Text() + kReleaseText);
    cfg_.KeyCodeBuffer[CodeCount + 1] = codes.Release;
  }
  enabled_[Pair(pair)][1 - index] = true;
  if (pair == GroupPair::Shift && ShowLetterCaptions) ShowLetterCaptions(false);
  Flag(pair) = false;
}

// --- Back one, clearing ---

void KeyDefinitionEditor::RemoveCodeAt(int byteIndex) {
  const int last = CodeCount + 1;
  for (int b = byteIndex; b < last; ++b) cfg_.KeyCodeBuffer[b] = cfg_.KeyCodeBuffer[b + 1];
  cfg_.KeyCodeBuffer[last] = 0;
  --CodeCount;
}

void KeyDefinitionEditor::RemoveLastCode() {
  if (CodeCount < 1) return;
  const int last = std::min(CodeCount + 1, kLastByte);
  // Every press paired with the release that closes it.
  const auto releaseOf = ScanGroups(cfg_.KeyCodeBuffer, last).releaseOf;
  // The last code that is not a release: the innermost group's last code.
  int b = last;
  GroupKind kind;
  while (b >= kFirstCode && ReleaseKind(cfg_.KeyCodeBuffer[b], kind)) --b;
  if (b < kFirstCode) {
    // Only releases whose presses are gone: the last one goes alone.
    RemoveCodeAt(last);
    return;
  }
  // An empty group goes whole, its release with its press.
  if (releaseOf[b] != 0) RemoveCodeAt(releaseOf[b]);
  RemoveCodeAt(b);
}

void KeyDefinitionEditor::RebuildText() {
  std::string text;
  bool shift = false;
  const int last = std::min(CodeCount + 1, kLastByte);
  for (int b = kFirstCode; b <= last; ++b) {
    const Byte c = cfg_.KeyCodeBuffer[b];
    if (c == 0) break;
    if (c == MacroCode::ShiftLPress || c == MacroCode::ShiftRPress) shift = true;
    text += MacroTextOf(layouts_.ScanNames(), c, shift);
    text += ' ';
    if (c == MacroCode::ShiftRelease) shift = false;
  }
  rtbItem_.SetText(text);
}

void KeyDefinitionEditor::CmdBack_Click() {
  if (CodeCount < 1) return;
  if (mode_ != EditMode::String) {
    // A single definition shown empty must not send its key: it goes whole.
    CmdCls_Click();
    return;
  }
  RemoveLastCode();
  RebuildText();
}

void KeyDefinitionEditor::CmdCls_Click() {
  rtbItem_.SetText("");
  CodeCount = 0;
  ClearKeyCodeBuffer();
}

void KeyDefinitionEditor::CloseOpenGroups() {
  if (mode_ != EditMode::String) return;
  std::vector<OpenGroup> open = OpenGroups();
  if (open.empty() && !ShiftOpen && !CtrlOpen && !AltOpen) return;
  // Make room for the releases as "Back one" does: a closed group keeps its
  // press and release, an open group left empty goes whole.
  while (!open.empty() && CodeLimit - CodeCount < static_cast<int>(open.size())) {
    RemoveLastCode();
    open = OpenGroups();
  }
  int b = CodeCount + kFirstCode;
  for (const OpenGroup& g : open) cfg_.KeyCodeBuffer[b++] = ReleaseOfKind(g.Kind);
  CodeCount = static_cast<std::int16_t>(CodeCount + open.size());
  ShiftOpen = CtrlOpen = AltOpen = false;
  rtbItem_.SetText("");
  layouts_.ShowKeyDefinition(cfg_, formCountry_, DefinitionKind::EditorText);
}

// --- Storing and leaving ---

void KeyDefinitionEditor::StoreKey() {
  const int key = ws_.CurrentKey;
  if (key < 0 || key > kKeyCount) return;
  cfg_.Keys[key].KeyNo = static_cast<std::int16_t>(key);
  CloseOpenGroups();
  if (ChkLayerChecked)
    cfg_.LayerKeyPos = static_cast<std::int16_t>(key);
  else if (cfg_.LayerKeyPos == key)
    cfg_.LayerKeyPos = 0;
  *EditedName() = rtbItem_.Text();
  *EditedCode() = cfg_.KeyCodeBuffer;
}

void KeyDefinitionEditor::StorePosition() {
  if (EditedCode() == nullptr) return;
  // A position's groups are closed too: a string left open is wiped when it
  // is read back.
  CloseOpenGroups();
  *EditedName() = rtbItem_.Text();
  *EditedCode() = cfg_.KeyCodeBuffer;
}

void KeyDefinitionEditor::Leave() {
  ChkLayerChecked = false;
  CodeCount = 0;
  rtbItem_.SetText("");
}

void KeyDefinitionEditor::CmdOK_Click() {
  if (EditsKey())
    StoreKey();
  else
    StorePosition();
  Leave();
}

void KeyDefinitionEditor::CmdCancel_Click() { Leave(); }

}  // namespace zolt
