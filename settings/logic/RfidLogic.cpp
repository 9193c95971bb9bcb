/*
 * Moves RFID settings between RfidConfig and the window's working copy RfidEdit. LoadRfidEdit
 * fills the working copy as the window opens, SaveRfidSettings writes it back together with the
 * scan-code boxes, and RfidWayOptionFor maps a stored output way to its option.
 */
#include "RfidLogic.h"
#include "core/Records.h"

namespace zolt {

void LoadRfidEdit(Configuration& c) {
  ClearRfidEdit(c);
  c.RfidEdit.CodePreamble = c.RfidConfig.CodePreamble;
  c.RfidEdit.CodePostamble = c.RfidConfig.CodePostamble;
  c.RfidEdit.OutScan = c.RfidConfig.OutScan;
  c.RfidEdit.OutMakeBreak = c.RfidConfig.OutMakeBreak;
}

RfidWayOption RfidWayOptionFor(Byte outMakeBreak) {
  switch (outMakeBreak) {
    case RfidMake: return RfidWayOption::Make;
    case RfidBreak: return RfidWayOption::Break;
    case RfidBoth: return RfidWayOption::Both;
    default: return RfidWayOption::None;
  }
}

void SaveRfidSettings(Configuration& c, const RfidScanBytes& scanPreamble, const RfidScanBytes& scanPostamble) {
  RfidSettings& r = c.RfidConfig;
  r.OutMakeBreak = c.RfidEdit.OutMakeBreak;
  r.OutScan = c.RfidEdit.OutScan;
  r.CodePostamble = c.RfidEdit.CodePostamble;
  r.CodePreamble = c.RfidEdit.CodePreamble;
  // The scan affixes come from the boxes, not from RfidEdit.
  r.ScanPostamble = scanPostamble;
  r.ScanPreamble = scanPreamble;
}

}  // namespace zolt
