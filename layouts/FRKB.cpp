// The French layout. The moved letters keep the codes of their positions.
#include "layouts/LayoutData.h"
#include "layouts/LayoutModules.h"

namespace zolt::FRKB {
namespace {
using namespace layoutdata;

constexpr LayoutTraits kTraits{.WindowKeys = 100, .NullUpperCaption = "", .AltRightName = AltRight::AltGr};

// clang-format off
constexpr KeyRow kOwnRows[] = {
    // The key left of "1" has one legend and no shifted character; it keeps
    // its legend under Shift too, so that a string holding it inside a Shift
    // group keeps its text when it is rebuilt.
    One(14, "\xB2", 0x0E),  // ²
    Two(15, "1", "&&", 0x16),
    Two(16, "2", "\xE9", 0x1E),  // é
    Two(17, "3", "\"", 0x26),
    Two(18, "4", "'", 0x25),
    Two(19, "5", "(", 0x2E),
    Two(20, "6", "-", 0x36),
    Two(21, "7", "\xE8", 0x3D),  // è
    Two(22, "8", "_", 0x3E),
    Two(23, "9", "\xE7", 0x46),  // ç
    Two(24, "0", "\xE0", 0x45),  // à
    Two(25, "\xB0", ")", 0x4E),  // °
    Two(26, "+", "=", 0x55),
    Two(27, ">", "<", 0x61),
    Two(30, "A", "a", 0x15),
    Two(31, "Z", "z", 0x1D),
    Two(35, "Y", "y", 0x35),
    Two(40, "\xA8", "^", 0x54),  // ¨
    Two(41, "\xA3", "$", 0x5B),  // £
    Two(43, "Q", "q", 0x1C),
    Two(52, "M", "m", 0x4C),
    Two(53, "%", "\xF9", 0x52),  // ù
    Two(55, "W", "w", 0x1A),
    Two(61, "?", ",", 0x3A),  // the question mark itself
    Two(62, ".", ";", 0x41),
    Two(63, "/", ":", 0x49),
    Two(64, "\xA7", "!", 0x4A),  // §
    Two(99, "\xB5", "*", 0x5C),  // µ
};
// clang-format on

// The keypad's 3 and 9 show their shifted characters in strings.
constexpr NameOverride kOverrides[] = {
    {0x7A, NameField::MacroShiftText, "KP3+"},
    {0x7A, NameField::MacroText, "KP3+"},
    {0x7D, NameField::MacroShiftText, "KP9*"},
    {0x7D, NameField::MacroText, "KP9*"},
};

constexpr auto kKeyLayout = BuildKeyLayout<kRows>(kOwnRows, kTraits);
constexpr auto kScanNames = BuildScanNames(kKeyLayout, kTraits, kOverrides);
}  // namespace

void LoadKeyLayout(std::vector<LayoutKey>& keyLayout) { FillKeyLayout(kKeyLayout, keyLayout); }
void LoadScanNames(ScanNameTable& scanNames) { FillScanNames(kScanNames, scanNames); }

}  // namespace zolt::FRKB
