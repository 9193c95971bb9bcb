/*
 * Turns stored key and lock-position definitions into the texts the windows show.
 * LoadCountryTables points tables_ at one country's prebuilt tables, which the naming steps read
 * through ScanNames(). ShowKeyDefinition dispatches by definition kind: NameSingle names a
 * two-byte single definition, RenderString spells a string code by code and zeroes what it cannot
 * show, and RenderEditorText appends the editing buffer's text to the box a window registered
 * under its layout number. RebuildDefinitionTexts redoes every key and position.
 */
#include "layouts/Layouts.h"
#include "core/Records.h"

#include "layouts/LayoutModules.h"

namespace zolt {

namespace {

// A module's two loaders; kModules lists them in CountryIndex order, so an entry out of place
// would give a country another's tables.
struct Module {
  void (*LoadKeyLayout)(std::vector<LayoutKey>&);
  void (*LoadScanNames)(ScanNameTable&);
};

// By CountryIndex.
constexpr std::array<Module, kCountryCount> kModules = {{
    {&ENKB::LoadKeyLayout, &ENKB::LoadScanNames},
    {&UKKB::LoadKeyLayout, &UKKB::LoadScanNames},
    {&FRKB::LoadKeyLayout, &FRKB::LoadScanNames},
    {&GMKB::LoadKeyLayout, &GMKB::LoadScanNames},
    {&SPKB::LoadKeyLayout, &SPKB::LoadScanNames},
    {&ITKB::LoadKeyLayout, &ITKB::LoadScanNames},
    {&SWKB::LoadKeyLayout, &SWKB::LoadScanNames},
    {&JPKB::LoadKeyLayout, &JPKB::LoadScanNames},
}};

// The numeric pad's "00" key: its definition is fixed, and the callers give it
// again after every rendering pass.
constexpr char kDoubleZeroText[] = "00";

// The modifier groups of a string. One Alt flag serves both Alt groups.
struct Groups {
  bool Shift = false;
  bool Ctrl = false;
  bool Alt = false;

  // Either Shift press sets the one Shift flag and either Alt press sets Alt, so groups of the
  // same kind are not counted apart.
  void Open(Byte c) {
    if (c == MacroCode::ShiftLPress || c == MacroCode::ShiftRPress)
      Shift = true;
    else if (c == MacroCode::CtrlPress)
      Ctrl = true;
    else if (c == MacroCode::AltRPress || c == MacroCode::AltLPress)
      Alt = true;
  }
  // Either Alt release clears Alt, whichever Alt press set it.
  void Close(Byte c) {
    if (c == MacroCode::ShiftRelease)
      Shift = false;
    else if (c == MacroCode::CtrlRelease)
      Ctrl = false;
    else if (c == MacroCode::AltLRelease || c == MacroCode::AltRRelease)
      Alt = false;
  }
  bool AnyOpen() const { return Shift || Ctrl || Alt; }
};

// First byte of a string definition's codes.

}  // namespace

const LayoutTables Layouts::kNoTables;

void Layouts::LoadCountryTables(int countryIndex) {
  // Every layout's tables, built on the first load of any (a thread-safe
  // start-up of the static).
  static const std::array<LayoutTables, kCountryCount> kTables = [] {
    // Built once, the tables live for the whole run, so tables_ may keep pointing into them.
    std::array<LayoutTables, kCountryCount> all;
    for (int c = 0; c < kCountryCount; ++c) {
      kModules[c].LoadKeyLayout(all[c].keyLayout);
      kModules[c].LoadScanNames(all[c].scanNames);
    }
    return all;
  }();
  // ValidCountry decides the country used, and loadedCountry_ records that value rather than the
  // argument.
  const int country = ValidCountry(countryIndex);
  tables_ = &kTables[country];
  loadedCountry_ = country;
}

const std::string& MacroTextOf(const ScanNameTable& names, Byte code, bool shift) {
  static const std::string kNone;
  // An empty result is how RenderString and RenderEditorText learn that a code cannot be shown;
  // the static keeps the reference valid.
  if (code >= kScanNameCount) return kNone;
  return shift ? names[code].MacroShiftText : names[code].MacroText;
}

void Layouts::ShowKeyDefinition(Configuration& cfg, int index, int kind) {
  using namespace DefinitionKind;
  // Keys accept 0 to kKeyCount, lock positions 0 to kLockPositionCount - 1; an index outside
  // returns with nothing changed.
  const bool isKey = index >= 0 && index <= kKeyCount;
  const bool isPosition = index >= 0 && index < kLockPositionCount;
  switch (kind) {
    case KeySingleLayer1:
    case KeySingleLayer2: {
      if (!isKey) return;
      KeyRecord& key = cfg.Keys[index];
      KeyDefinition& code = kind == KeySingleLayer1 ? key.Code1 : key.Code2;
      // The double-zero key's single definition with a plain prefix keeps its text untouched.
      if (index == kDoubleZeroKey && code[1] == PrefixPlain) return;
      NameSingle(code, kind == KeySingleLayer1 ? key.Name1 : key.Name2);
      return;
    }
    case KeyStringLayer1:
    case KeyStringLayer2: {
      if (!isKey) return;
      KeyRecord& key = cfg.Keys[index];
      std::string& text = kind == KeyStringLayer1 ? key.Name1 : key.Name2;
      // Its string text is always "00", whatever its codes hold.
      if (index == kDoubleZeroKey) {
        text = kDoubleZeroText;
        return;
      }
      RenderString(kind == KeyStringLayer1 ? key.Code1 : key.Code2, text);
      return;
    }
    case LockSingle:
      if (!isPosition) return;
      NameSingle(cfg.KeyLockConfig.Positions[index].Code, cfg.KeyLockConfig.Positions[index].Name);
      return;
    case LockString:
      if (!isPosition) return;
      RenderString(cfg.KeyLockConfig.Positions[index].Code, cfg.KeyLockConfig.Positions[index].Name);
      return;
    // Here index is the layout number whose text box gets the buffer's text.
    case EditorText: RenderEditorText(cfg.KeyCodeBuffer, index); return;
    default: return;
  }
}

void Layouts::NameSingle(KeyDefinition& code, std::string& text) const {
  const Byte scan = code[0];
  const Byte prefix = code[1];
  const std::string* name = nullptr;
  if (scan < kScanNameCount) {
    const ScanName& row = ScanNames()[scan];
    // The prefix byte picks which name field of the scan code's row applies; an unknown prefix
    // leaves no name.
    switch (prefix) {
      case PrefixPlain: name = &row.KeyName; break;
      case PrefixE0: name = &row.E0KeyName; break;
      case PrefixPrintScreen:
      case PrefixPause:
      case PrefixNull: name = &row.SpecialKeyName; break;
      default: break;
    }
  }
  if (name != nullptr && !name->empty()) {
    text = *name;
  } else {
    code[0] = 0;
    code[1] = 0;
    text.clear();
  }
}

void Layouts::RenderString(KeyDefinition& code, std::string& text) const {
  Groups groups;
  std::size_t end = 0;
  bool stopped = false;
  // Text is appended to, so callers clear it first, as RebuildDefinitionTexts does.
  for (std::size_t i = kFirstMacroByte; i < code.size(); ++i) {
    const Byte c = code[i];
    // Opening before the lookup lets a Shift press itself be looked up in the Shift texts.
    groups.Open(c);
    // A release is looked up with its own group still open.
    const std::string& shown = MacroTextOf(ScanNames(), c, groups.Shift);
    groups.Close(c);
    // A Shift release outside a Shift group has no MacroText, so it stops here, and the whole
    // definition, prefix bytes included, is zeroed and its text cleared.
    if (shown.empty()) {  // a code that cannot be shown
      end = 0;
      stopped = true;
      break;
    }
    if (shown == " ") {  // the end of the string
      // Code 0x00 shows " ", so the bytes from it on are zeroed and the text up to it is kept.
      end = i;
      stopped = true;
      break;
    }
    text += shown;
    text += ' ';
  }
  // All 30 codes used: the string stays as it is.
  if (!stopped) return;
  // A string that ends inside an open group is wiped entirely.
  if (groups.AnyOpen()) end = 0;
  for (std::size_t i = end; i < code.size(); ++i) code[i] = 0;
  if (end == 0) text.clear();
}

void Layouts::RenderEditorText(const KeyDefinition& buffer, int layoutNumber) const {
  DefinitionTextBox* box = textBoxes_[ValidCountry(layoutNumber)];
  if (box == nullptr) return;  // the window is not open
  // Only Shift is tracked, as it alone changes which text a code shows; the buffer is read and
  // never trimmed.
  std::string appended;
  bool shift = false;
  for (std::size_t i = kFirstMacroByte; i < buffer.size(); ++i) {
    const Byte c = buffer[i];
    if (c == MacroCode::ShiftLPress || c == MacroCode::ShiftRPress) shift = true;
    const std::string& shown = MacroTextOf(ScanNames(), c, shift);
    if (c == MacroCode::ShiftRelease) shift = false;
    // Stops at the end mark or at a code that cannot be shown.
    if (shown.empty() || shown == " ") break;
    appended += shown;
    appended += ' ';
  }
  // One write: the box colours its whole text at every write.
  if (!appended.empty()) box->SetText(box->Text() + appended);
}

void Layouts::RebuildDefinitionTexts(Configuration& cfg) {
  for (int k = 1; k <= kKeyCount; ++k) {
    KeyRecord& key = cfg.Keys[k];
    // Names are cleared first because RenderString appends to them.
    key.Name1.clear();
    key.Name2.clear();
    // IsSingleDefinition chooses the kind for each layer on its own, so one key may hold a single
    // definition in one layer and a string in the other.
    ShowKeyDefinition(
        cfg, k, IsSingleDefinition(key.Code1) ? DefinitionKind::KeySingleLayer1 : DefinitionKind::KeyStringLayer1);
    ShowKeyDefinition(
        cfg, k, IsSingleDefinition(key.Code2) ? DefinitionKind::KeySingleLayer2 : DefinitionKind::KeyStringLayer2);
  }
  for (int p = 0; p < kLockPositionCount; ++p) {
    LockPosition& position = cfg.KeyLockConfig.Positions[p];
    position.Name.clear();
    ShowKeyDefinition(cfg, p,
                      IsSingleDefinition(position.Code) ? DefinitionKind::LockSingle : DefinitionKind::LockString);
  }
}

void Layouts::RegisterDefinitionTextBox(int layoutNumber, DefinitionTextBox* box) {
  // A layout number out of range is ignored.
  if (layoutNumber < 0 || layoutNumber >= kCountryCount) return;
  textBoxes_[layoutNumber] = box;
}

void Layouts::UnregisterDefinitionTextBox(DefinitionTextBox* box) {
  // Every slot holding this box is cleared, so a box registered under several numbers leaves all
  // of them.
  for (DefinitionTextBox*& registered : textBoxes_)
    if (registered == box) registered = nullptr;
}

DefinitionTextBox* Layouts::DefinitionTextBoxOf(int layoutNumber) const {
  // A null result means no window has a box registered under that layout.
  return textBoxes_[ValidCountry(layoutNumber)];
}

}  // namespace zolt
