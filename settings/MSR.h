// "MSR Setting": the reader's nine choices; every option stores its value the
// moment it is selected.
#pragma once

#include <memory>

#include "widgets/ModalRunner.h"
#include "widgets/NoDefaultDialog.h"

namespace Ui {
class MSR;
}

namespace zolt {

struct AppContext;

class MSR : public NoDefaultDialog {
  Q_OBJECT

 public:
  // `run` shows the windows opened from here (MSR_AD, and PPCI from it).
  MSR(AppContext& app, QWidget* parent = nullptr, ModalRunner run = ExecModal);
  ~MSR() override;

  void Form_Load();
  void OptT1FE_Click();
  void OptT1FD_Click();
  void OptT2FE_Click();
  void OptT2FD_Click();
  void OptT3FE_Click();
  void OptT3FD_Click();
  void OptSSY_Click();
  void OptSSN_Click();
  void OptGBRY_Click();
  void OptGBRN_Click();
  void OptMEBY_Click();
  void OptMEBN_Click();
  void OptCDLE_Click();
  void OptCDLD_Click();
  void OptSLS_Click();
  void OptSLN_Click();
  void OptMOWM_Click();
  void OptMOWB_Click();
  void OptMOWMB_Click();
  void CmdMSR_AD_Click();
  void CmdExit_Click();

  Ui::MSR& ui() { return *ui_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  AppContext& app_;
  ModalRunner run_;
  std::unique_ptr<Ui::MSR> ui_;
};

}  // namespace zolt
