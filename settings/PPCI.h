// "Preamble Postamble Characters Input": edits one character affix of the
// window that opened it (see PpciCaller.h).
#pragma once

#include <QString>
#include <memory>

#include "settings/PpciCaller.h"
#include "widgets/NoDefaultDialog.h"

namespace Ui {
class PPCI;
}

namespace zolt {

class PPCI : public NoDefaultDialog {
  Q_OBJECT

 public:
  PPCI(AppContext& app, PpciCaller& caller, QWidget* parent = nullptr);
  ~PPCI() override;

  void Form_Load();
  void Form_Activate();
  void lstPrePost_DblClick();
  void CmdOK_Click();
  void CmdCancel_Click();

  Ui::PPCI& ui() { return *ui_; }

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  AppContext& app_;
  PpciCaller& caller_;
  std::unique_ptr<Ui::PPCI> ui_;
  // The box's text as it was last changed.
  QString shownText_;
};

}  // namespace zolt
