// The keyboard layouts: the on-screen key table and the key name table of the
// chosen layout, the switch between layouts and the key-definition text
// renderer.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Codes.h"
#include "layouts/DefinitionTextBox.h"

namespace zolt {

struct Configuration;

// One on-screen key of the chosen layout. The legends are button captions:
// "&&" stands for one "&".
struct LayoutKey {
  std::string UpperCaption;
  std::string LowerCaption;
  std::string PrefixHex;  // the KeyPrefix of a single definition, two hex digits
  std::string ScanHex;    // the set-2 make code, two upper-case hex digits
  bool SingleCaption = false;
};

// How one code is named and shown. Empty texts: no name, or no display text
// in that state; " " (code 00 only) ends a string.
struct ScanName {
  std::int16_t Code = 0;
  std::string CodeHex;
  std::string KeyName;         // single definition, prefix 00
  std::string E0KeyName;       // single definition, prefix 80
  std::string SpecialKeyName;  // single definition, prefix 20, 40 or 81
  std::string MacroShiftText;  // string code while a Shift group is open
  std::string MacroText;       // string code otherwise
};

constexpr int kScanNameCount = MacroCode::Last + 1;  // codes 00 to A4
using ScanNameTable = std::array<ScanName, kScanNameCount>;

// The display text of a string code: MacroShiftText while a Shift group is
// open, else MacroText; empty for a code outside the table (A5 and above).
const std::string& MacroTextOf(const ScanNameTable& names, Byte code, bool shift);

// The kinds of ShowKeyDefinition.
namespace DefinitionKind {
constexpr int KeySingleLayer1 = 1;
constexpr int KeySingleLayer2 = 2;
constexpr int LockString = 3;
constexpr int KeyStringLayer1 = 4;
constexpr int KeyStringLayer2 = 5;
constexpr int LockSingle = 6;
constexpr int EditorText = 7;
}  // namespace DefinitionKind

// Both tables of one layout, as they are after it was loaded.
struct LayoutTables {
  std::vector<LayoutKey> keyLayout;
  ScanNameTable scanNames{};
};

class Layouts {
 public:
  // Switches KeyLayout and ScanNames to the layout's; any value outside 0 to 7
  // loads US. The tables of a layout are built once in a run and shared by
  // every Layouts; they never change.
  void LoadCountryTables(int countryIndex);
  int LoadedCountry() const { return loadedCountry_; }

  const std::vector<LayoutKey>& KeyLayout() const { return tables_->keyLayout; }
  const ScanNameTable& ScanNames() const { return tables_->scanNames; }

  // Rebuilds the text of a stored definition from its bytes with the loaded
  // tables, clearing what cannot be shown:
  //   1, 2  key `index` (1 to 68), single definition of layer 1 or 2
  //   4, 5  key `index`, string of layer 1 or 2 (appended to the text)
  //   6, 3  key-lock position `index` (0 to 7), single or string
  //   7     the editing buffer, appended to the text box of the key
  //         definition window of layout `index` (any other value: US)
  // Any other kind, or an index outside the records, does nothing.
  void ShowKeyDefinition(Configuration& cfg, int index, int kind);
  // Names every key of both layers and every key-lock position from its
  // bytes, as a file or the keyboard is read: each text emptied, then the
  // single kind when byte 0 or 1 is not zero, else the string kind.
  void RebuildDefinitionTexts(Configuration& cfg);

  // The key definition window of a layout (0 to 7) registers its text box
  // while it is open; kind 7 writes to it.
  void RegisterDefinitionTextBox(int layoutNumber, DefinitionTextBox* box);
  void UnregisterDefinitionTextBox(DefinitionTextBox* box);
  DefinitionTextBox* DefinitionTextBoxOf(int layoutNumber) const;

 private:
  void NameSingle(KeyDefinition& code, std::string& text) const;
  void RenderString(KeyDefinition& code, std::string& text) const;
  void RenderEditorText(const KeyDefinition& buffer, int layoutNumber) const;

  static const LayoutTables kNoTables;  // before the first load

  int loadedCountry_ = -1;
  const LayoutTables* tables_ = &kNoTables;
  std::array<DefinitionTextBox*, kCountryCount> textBoxes_{};
};

}  // namespace zolt
