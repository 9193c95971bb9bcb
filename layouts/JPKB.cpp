// The Japanese layout, with the Yen key (row 27), the key beside the right
// Shift (row 100) and the special keys SK1 to SK4.
#include "layouts/LayoutData.h"
#include "layouts/LayoutModules.h"

namespace zolt::JPKB {
namespace {
using namespace layoutdata;

constexpr LayoutTraits kTraits{.WindowKeys = 104, .NullUpperCaption = "", .AltRightName = AltRight::AltR};

constexpr KeyRow kOwnRows[] = {
    One(14, "SK4", 0x0E),
    Two(15, "!", "1", 0x16),
    Two(16, "\"", "2", 0x1E),
    Two(17, "#", "3", 0x26),
    Two(18, "$", "4", 0x25),
    Two(19, "%", "5", 0x2E),
    Two(20, "&&", "6", 0x36),
    Two(21, "'", "7", 0x3D),
    Two(22, "(", "8", 0x3E),
    Two(23, ")", "9", 0x46),
    // The "0" key has one legend and no shifted character; it keeps its
    // legend under Shift too, so that a string holding it inside a Shift
    // group keeps its text when it is rebuilt.
    One(24, "0", 0x45),
    Two(25, "=", "-", 0x4E),
    Two(26, "~", "^", 0x55),
    Two(27, "|", "\\", 0x6A),
    Two(30, "Q", "q", 0x15),
    Two(31, "W", "w", 0x1D),
    Two(35, "Y", "y", 0x35),
    Two(40, "`", "@", 0x54),
    Two(41, "{", "[", 0x5B),
    Two(43, "A", "a", 0x1C),
    Two(52, "+", ";", 0x4C),
    Two(53, "*", ":", 0x52),
    Two(55, "Z", "z", 0x1A),
    Two(61, "M", "m", 0x3A),
    Two(62, "<", ",", 0x41),
    Two(63, ">", ".", 0x49),
    Two(64, "?", "/", 0x4A),
    Two(99, "}", "]", 0x5D),
    Two(100, "_", "\\", 0x51),
    One(101, "SK1", 0x67),
    One(102, "SK2", 0x64),
    One(103, "SK3", 0x13),
};

// Shift with the "7" key shows the grave accent in strings.
constexpr NameOverride kOverrides[] = {
    {0x3D, NameField::MacroShiftText, "`"},
};

constexpr auto kKeyLayout = BuildKeyLayout<kRows>(kOwnRows, kTraits);
constexpr auto kScanNames = BuildScanNames(kKeyLayout, kTraits, kOverrides);
}  // namespace

void LoadKeyLayout(std::vector<LayoutKey>& keyLayout) { FillKeyLayout(kKeyLayout, keyLayout); }
void LoadScanNames(ScanNameTable& scanNames) { FillScanNames(kScanNames, scanNames); }

}  // namespace zolt::JPKB
