// The editing of one key definition, as the key definition windows of all
// eight layouts do it: the on-screen keys, the two modes, the Shift, Ctrl and
// Alt groups, "Back one", clearing and storing. It works on the editing buffer
// (KeyCodeBuffer), the window state below and the window's text box; the
// windows only bind their controls to it.
//
// It edits Keys(CurrentKey) of CurrentLayer when SettingMode is 1, otherwise
// KeyLockConfig.Positions(CurrentKey).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/WindowState.h"
#include "core/platform/Prompt.h"
#include "layouts/DefinitionTextBox.h"
#include "layouts/Layouts.h"

namespace zolt {

struct Configuration;

// The three pairs of latching buttons; index 0 of a pair is the left button.
enum class GroupPair { Shift = 0, Ctrl = 1, Alt = 2 };
constexpr int kGroupPairCount = 3;

enum class EditMode { None, Single, String };

// The kinds of group in a string, each with its press codes and its release.
enum class GroupKind { Shift = 0, Ctrl = 1, AltLeft = 2, AltRight = 3 };
constexpr int kGroupKindCount = 4;

// What a latching button adds to a string.
struct LatchCodes {
  const char* PressText;
  Byte Press;
  Byte Release;
  GroupKind Kind;
};
const LatchCodes& LatchCodesOf(GroupPair pair, int index);

// A group open at the end of a string: the byte index of its press, its kind.
struct OpenGroup {
  int PressByte;
  GroupKind Kind;
};

class KeyDefinitionEditor {
 public:
  static constexpr int kSingleLimit = 1;
  static constexpr int kStringLimit = static_cast<int>(kMacroCodeLimit);

  KeyDefinitionEditor(Configuration& cfg, WindowState& ws, Layouts& layouts, Prompt& prompt, DefinitionTextBox& rtbItem,
                      int formCountry);

  // --- Handlers ---
  // Loads the definition; runs once each time the window is opened.
  void Form_Activate();
  void OptSingle_Click() { SelectMode(EditMode::Single); }
  void OptString_Click() { SelectMode(EditMode::String); }
  void CmdKB_Key_Click(int index);
  void LatchDown(GroupPair pair, int index);
  void LatchUp(GroupPair pair, int index);
  void CmdBack_Click();
  void CmdCls_Click();
  void CmdOK_Click();
  void CmdCancel_Click();
  void SetLayerChecked(bool checked) { ChkLayerChecked = checked; }

  // --- Routines ---
  // Counts one more code when there is room; otherwise shows the room message.
  bool ReserveCodeSlot();
  void ClearKeyCodeBuffer();
  // Closes every group the string leaves open, innermost first, making room
  // for the releases by taking codes off the end as "Back one" does, and
  // renders the text anew.
  void CloseOpenGroups();
  // The groups whose press has no release after it, the last opened first.
  std::vector<OpenGroup> OpenGroups() const;

  // The name a key's click gives a single definition, and the text it adds
  // to a string (without the blank that follows it).
  std::string SingleKeyName(int row) const;
  std::string StringKeyText(int row) const;
  // The code a key's click adds to a string.
  Byte StringKeyCode(int row) const;

  // --- Window state ---
  int FormCountry() const { return formCountry_; }
  EditMode Mode() const { return mode_; }
  bool StringMode() const { return mode_ == EditMode::String; }
  bool NullKeyEnabled() const { return mode_ != EditMode::String; }
  bool ButtonEnabled(GroupPair pair, int index) const { return enabled_[Pair(pair)][index & 1]; }
  bool GroupOpen(GroupPair pair) const;
  bool EditsKey() const { return ws_.SettingMode == SettingKey; }

  std::int16_t CodeCount = 0;
  std::int16_t CodeLimit = 0;
  bool ShiftOpen = false;
  bool CtrlOpen = false;
  bool AltOpen = false;
  bool ChkLayerVisible = false;
  bool ChkLayerChecked = false;
  std::string Label1;  // shows nothing until a key gives it the bytes

  // The window captions its letter keys (rows 30 to 39, 43 to 51, 55 to 61)
  // with their upper (true) or lower (false) legends.
  std::function<void(bool upper)> ShowLetterCaptions;

 private:
  static int Pair(GroupPair p) { return static_cast<int>(p); }
  bool& Flag(GroupPair pair);
  void SelectMode(EditMode mode);
  void ShowRoomMessage();
  const LayoutKey& Row(int row) const;
  void LoadKey();
  void LoadPosition();
  void StoreKey();
  void StorePosition();
  void Leave();
  // Takes the last code off as "Back one" does, keeping every group whole.
  void RemoveLastCode();
  void RemoveCodeAt(int byteIndex);
  void RebuildText();
  bool GroupOpenInBuffer(GroupKind kind) const;
  KeyDefinition* EditedCode();
  std::string* EditedName();

  Configuration& cfg_;
  WindowState& ws_;
  Layouts& layouts_;
  Prompt& prompt_;
  DefinitionTextBox& rtbItem_;
  int formCountry_;
  EditMode mode_ = EditMode::None;
  std::array<std::array<bool, 2>, kGroupPairCount> enabled_{{{true, true}, {true, true}, {true, true}}};
};

// A legend as the text of a definition: the captions' "&&" is one "&".
std::string LegendName(const std::string& legend);

// Every text that one code of a string can add to the definition's text box
// of a window whose keys run to `lastKey`, its blank included: what the keys
// add in and out of a Shift group, what the latching buttons add, and the
// code names that "Back one", the closing of groups and a stored string show.
std::vector<std::string> StringCodeTexts(const Layouts& layouts, int lastKey);

}  // namespace zolt
