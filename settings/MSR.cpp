/*
 * Shows the reader's choices as option pairs, plus one group of three for make and break output,
 * and ties each option to a handler that writes its value straight into MsrConfig. There is no
 * separate save step, so Exit only accepts. Form_Load sets every option from the stored values.
 * Over USB it disables the make and break frame and its options. The advanced button opens MSR_AD
 * through run_, which is handed on so the windows opened from there are shown the same way.
 */
#include "MSR.h"

#include <QShowEvent>

#include "core/Records.h"
#include "core/WindowState.h"
#include "settings/MSR_AD.h"
#include "ui_MSR.h"
#include "widgets/AppContext.h"
#include "widgets/Options.h"

namespace zolt {

MSR::MSR(AppContext& app, QWidget* parent, ModalRunner run)
    : NoDefaultDialog(parent), app_(app), run_(std::move(run)), ui_(std::make_unique<Ui::MSR>()) {
  ui_->setupUi(this);
  MakeNoButtonDefault();
  // clang-format off
  const std::pair<QRadioButton*, void (MSR::*)()> options[] = {
      {ui_->OptT1FE, &MSR::OptT1FE_Click}, {ui_->OptT1FD, &MSR::OptT1FD_Click},
      {ui_->OptT2FE, &MSR::OptT2FE_Click}, {ui_->OptT2FD, &MSR::OptT2FD_Click},
      {ui_->OptT3FE, &MSR::OptT3FE_Click}, {ui_->OptT3FD, &MSR::OptT3FD_Click},
      {ui_->OptSSY, &MSR::OptSSY_Click},   {ui_->OptSSN, &MSR::OptSSN_Click},
      {ui_->OptGBRY, &MSR::OptGBRY_Click}, {ui_->OptGBRN, &MSR::OptGBRN_Click},
      {ui_->OptMEBY, &MSR::OptMEBY_Click}, {ui_->OptMEBN, &MSR::OptMEBN_Click},
      {ui_->OptCDLE, &MSR::OptCDLE_Click}, {ui_->OptCDLD, &MSR::OptCDLD_Click},
      {ui_->OptSLS, &MSR::OptSLS_Click},   {ui_->OptSLN, &MSR::OptSLN_Click},
      {ui_->OptMOWM, &MSR::OptMOWM_Click}, {ui_->OptMOWB, &MSR::OptMOWB_Click},
      {ui_->OptMOWMB, &MSR::OptMOWMB_Click},
  };
  // clang-format on
  for (const auto& [option, handler] : options) OnSelected(option, this, [this, h = handler] { (this->*h)(); });
  connect(ui_->CmdMSR_AD, &QPushButton::clicked, this, [this] { CmdMSR_AD_Click(); });
  connect(ui_->CmdExit, &QPushButton::clicked, this, [this] { CmdExit_Click(); });
  Form_Load();
}

MSR::~MSR() = default;

void MSR::Form_Load() {
  const bool ps2 = !app_.ws.UseUsb;
  // Only Frame14 and the three make and break options depend on the link; the other options keep
  // the state the form gives them.
  for (QWidget* w : {static_cast<QWidget*>(ui_->Frame14), static_cast<QWidget*>(ui_->OptMOWM),
                     static_cast<QWidget*>(ui_->OptMOWB), static_cast<QWidget*>(ui_->OptMOWMB)})
    w->setEnabled(ps2);

  // Each selection writes back the value just read.
  const MsrSettings& m = app_.cfg.MsrConfig;
  (m.CdlEnable ? ui_->OptCDLE : ui_->OptCDLD)->setChecked(true);
  (m.ReadOkBeep ? ui_->OptGBRY : ui_->OptGBRN)->setChecked(true);
  (m.ReadErrorBeep ? ui_->OptMEBY : ui_->OptMEBN)->setChecked(true);
  (m.OutLrc ? ui_->OptSLS : ui_->OptSLN)->setChecked(true);
  (m.Track1Out ? ui_->OptT1FE : ui_->OptT1FD)->setChecked(true);
  (m.Track2Out ? ui_->OptT2FE : ui_->OptT2FD)->setChecked(true);
  (m.Track3Out ? ui_->OptT3FE : ui_->OptT3FD)->setChecked(true);
  (m.SendStart ? ui_->OptSSY : ui_->OptSSN)->setChecked(true);
  // OutMakeBreak maps onto the three options. A value matching none of them leaves all three
  // unchecked, and nothing is stored for it until one is chosen.
  switch (m.OutMakeBreak) {
    case MsrMake: ui_->OptMOWM->setChecked(true); break;
    case MsrBreak: ui_->OptMOWB->setChecked(true); break;
    case MsrBoth: ui_->OptMOWMB->setChecked(true); break;
    default: break;  // no option stands for another value
  }
}

void MSR::showEvent(QShowEvent* event) {
  NoDefaultDialog::showEvent(event);
  // The window opens on its buttons at the top right, since an arrow key on
  // an option would store another choice. From them Tab goes on along their
  // row, Track 1 and "Good Beep Read", and then down the window row by row.
  QWidget* previous = ui_->CmdExit;
  // setTabOrder(a, b) puts b right after a. Chaining each option to the one before gives CmdExit,
  // OptT1FE, OptT1FD, OptGBRY, OptGBRN.
  for (QWidget* option : {ui_->OptT1FE, ui_->OptT1FD, ui_->OptGBRY, ui_->OptGBRN}) {
    setTabOrder(previous, option);
    previous = option;
  }
}

// Each handler stores one field and touches no other control, so the pairs are independent of one
// another.
void MSR::OptT1FE_Click() { app_.cfg.MsrConfig.Track1Out = true; }
void MSR::OptT1FD_Click() { app_.cfg.MsrConfig.Track1Out = false; }
void MSR::OptT2FE_Click() { app_.cfg.MsrConfig.Track2Out = true; }
void MSR::OptT2FD_Click() { app_.cfg.MsrConfig.Track2Out = false; }
void MSR::OptT3FE_Click() { app_.cfg.MsrConfig.Track3Out = true; }
void MSR::OptT3FD_Click() { app_.cfg.MsrConfig.Track3Out = false; }
void MSR::OptSSY_Click() { app_.cfg.MsrConfig.SendStart = true; }
void MSR::OptSSN_Click() { app_.cfg.MsrConfig.SendStart = false; }
void MSR::OptGBRY_Click() { app_.cfg.MsrConfig.ReadOkBeep = true; }
void MSR::OptGBRN_Click() { app_.cfg.MsrConfig.ReadOkBeep = false; }
void MSR::OptMEBY_Click() { app_.cfg.MsrConfig.ReadErrorBeep = true; }
void MSR::OptMEBN_Click() { app_.cfg.MsrConfig.ReadErrorBeep = false; }
void MSR::OptCDLE_Click() { app_.cfg.MsrConfig.CdlEnable = true; }
void MSR::OptCDLD_Click() { app_.cfg.MsrConfig.CdlEnable = false; }
void MSR::OptSLS_Click() { app_.cfg.MsrConfig.OutLrc = true; }
void MSR::OptSLN_Click() { app_.cfg.MsrConfig.OutLrc = false; }
void MSR::OptMOWM_Click() { app_.cfg.MsrConfig.OutMakeBreak = MsrMake; }
void MSR::OptMOWB_Click() { app_.cfg.MsrConfig.OutMakeBreak = MsrBreak; }
void MSR::OptMOWMB_Click() { app_.cfg.MsrConfig.OutMakeBreak = MsrBoth; }

// The advanced window lives on the stack for one showing. It therefore loads MsrConfig afresh each
// time and is destroyed when run_ returns.
void MSR::CmdMSR_AD_Click() {
  MSR_AD window(app_, this, run_);
  run_(window);
}

// Accepting only closes the window, since every choice was stored when it was selected.
void MSR::CmdExit_Click() { accept(); }

}  // namespace zolt
