// What the RFID window does with the records: its working copy at the
// opening, the output way of each option, and what "Save Settings" stores.
#pragma once

#include <array>

#include "core/Codes.h"

namespace zolt {

struct Configuration;

constexpr int kRfidScanBoxes = 16;
using RfidScanBytes = std::array<Byte, kRfidScanBoxes>;

// Opening: the working copy is cleared, then takes the two character affixes,
// the output type and the output way of RfidConfig.
void LoadRfidEdit(Configuration& c);

// The output-way options, in the order of their frame.
enum class RfidWayOption { None, Make, Break, Both };

// The option that shows an output way; None for a value no option stands for.
RfidWayOption RfidWayOptionFor(Byte outMakeBreak);

// "Save Settings": the output type, the output way and the character affixes
// of the working copy, and the scan codes of the boxes, all at once.
void SaveRfidSettings(Configuration& c, const RfidScanBytes& scanPreamble, const RfidScanBytes& scanPostamble);

}  // namespace zolt
