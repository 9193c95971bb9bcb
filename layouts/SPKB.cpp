// The Spanish layout.
#include "layouts/LayoutData.h"
#include "layouts/LayoutModules.h"

namespace zolt::SPKB {
namespace {
using namespace layoutdata;

// The same traits go to both builders below, so the key table and the name table are made with the
// same settings.
constexpr LayoutTraits kTraits{.WindowKeys = 100, .NullUpperCaption = "", .AltRightName = AltRight::AltGr};

// clang-format off
constexpr KeyRow kOwnRows[] = {
    Two(14, "\xAA", "\xBA", 0x0E),  // ª º
    Two(15, "!", "1", 0x16),
    Two(16, "\"", "2", 0x1E),
    Two(17, "\xB7", "3", 0x26),  // ·
    Two(18, "$", "4", 0x25),
    Two(19, "%", "5", 0x2E),
    Two(20, "&&", "6", 0x36),
    Two(21, "/", "7", 0x3D),
    Two(22, "(", "8", 0x3E),
    Two(23, ")", "9", 0x46),
    Two(24, "=", "0", 0x45),
    Two(25, "?", "'", 0x4E),
    Two(26, "\xBF", "\xA1", 0x55),  // ¿ ¡
    Two(27, ">", "<", 0x61),
    Two(30, "Q", "q", 0x15),
    Two(31, "W", "w", 0x1D),
    Two(35, "Y", "y", 0x35),
    Two(40, "^", "`", 0x54),
    Two(41, "*", "+", 0x5B),
    Two(43, "A", "a", 0x1C),
    Two(52, "\xD1", "\xF1", 0x4C),  // Ñ ñ
    Two(53, "\xA8", "\xB4", 0x52),  // ¨ ´
    Two(55, "Z", "z", 0x1A),
    Two(61, "M", "m", 0x3A),
    Two(62, ";", ",", 0x41),
    Two(63, ":", ".", 0x49),
    Two(64, "_", "-", 0x4A),
    Two(99, "\xC7", "\xE7", 0x5C),  // Ç ç
};
// clang-format on

constexpr auto kKeyLayout = BuildKeyLayout<kRows>(kOwnRows, kTraits);
// The name table is built from the finished key layout, not from the own rows, so it sees every
// key the layout ended with, shared rows included.
constexpr auto kScanNames = BuildScanNames(kKeyLayout, kTraits);
}  // namespace

// Both tables are built at compile time; loading only hands the built key table and the caller's
// vector to FillKeyLayout.
void LoadKeyLayout(std::vector<LayoutKey>& keyLayout) { FillKeyLayout(kKeyLayout, keyLayout); }
// Fills the caller's name table from the name table built at compile time, in the same way.
void LoadScanNames(ScanNameTable& scanNames) { FillScanNames(kScanNames, scanNames); }

}  // namespace zolt::SPKB
