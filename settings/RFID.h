// "RFID": the RFID reader's output type and output way, its two character
// affixes (edited in PPCI through the working copy RfidEdit) and its two
// scan-code affixes (typed in hexadecimal). Only "Save Settings" stores;
// "Previous" and the close box leave RfidConfig as it was.
#pragma once

#include <QString>
#include <array>
#include <memory>

#include "settings/PpciCaller.h"
#include "settings/logic/RfidLogic.h"
#include "widgets/ModalRunner.h"
#include "widgets/NoDefaultDialog.h"

class QGroupBox;
class QLineEdit;

namespace Ui {
class RFID;
}

namespace zolt {

struct AppContext;
class HexEntryFilter;

class RFID : public NoDefaultDialog, public PpciCaller {
  Q_OBJECT

 public:
  // `run` shows PPCI.
  RFID(AppContext& app, QWidget* parent = nullptr, ModalRunner run = ExecModal);
  ~RFID() override;

  void Form_Load();
  void OptROTC_Click();
  void OptROTS_Click();
  void OptROWM_Click();
  void OptROWB_Click();
  void OptROWMB_Click();
  void CmdEdit_Click(int index);
  void CmdOK_Click();
  void CmdExit_Click();

  // PpciCaller: field 0 the preamble's character box, any other the postamble's.
  QString PpciBoxText(Byte field) const override;
  void SetPpciBoxText(Byte field, const QString& text) override;

  Ui::RFID& ui() { return *ui_; }

 private:
  using ScanBoxes = std::array<QLineEdit*, kRfidScanBoxes>;

  void BuildControls();
  QGroupBox* BuildScanFrame(const char* frameName, const char* caption, const char* array, ScanBoxes& boxes);
  void ShowRfidAffixMode(bool charMode);
  QLineEdit* CharBox(Byte field) const;

  AppContext& app_;
  ModalRunner run_;
  std::unique_ptr<Ui::RFID> ui_;
  HexEntryFilter* hexFilter_;
  QGroupBox* preambleScanFrame_ = nullptr;   // Frame27(0)
  QGroupBox* postambleScanFrame_ = nullptr;  // Frame28
  ScanBoxes preambleScan_{};                 // TxtRFID_Preamble_SC
  ScanBoxes postambleScan_{};                // TxtRFID_Postamble_SC
};

}  // namespace zolt
