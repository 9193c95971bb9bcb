// The advanced key-lock window: the first 16 bytes of the preamble, of the
// postamble and of the scan-code string of each position 0 to 5, typed as
// hexadecimal scan codes. Loaded afresh at every opening; only "Save
// Settings" stores.
#pragma once

#include <array>
#include <memory>

#include "settings/logic/KeyLockLogic.h"
#include "widgets/AppContext.h"
#include "widgets/HexEntry.h"
#include "widgets/NoDefaultDialog.h"

class QLineEdit;

namespace Ui {
class KeylockAD;
}

namespace zolt {

class KeylockAD : public NoDefaultDialog {
  Q_OBJECT

 public:
  explicit KeylockAD(AppContext& app, QWidget* parent = nullptr);
  ~KeylockAD() override;

  void Form_Load();
  void CmdOK_Click();
  void CmdRM_Click();

  // Box i (0 to 15) of a row (kScanRows: preamble, postamble, positions 0 to 5).
  QLineEdit* Box(int row, int i) const {
    return boxes_.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(i));
  }
  Ui::KeylockAD& ui() { return *ui_; }

  // A box's text as a byte: blanks removed, then read as hexadecimal.
  static int ParseHexText(const QString& text);

 protected:
 private:
  AppContext& app_;
  std::unique_ptr<Ui::KeylockAD> ui_;
  HexEntryFilter filter_;
  std::array<std::array<QLineEdit*, kEditedScanBytes>, kScanRowCount> boxes_{};
};

}  // namespace zolt
