#include "Key_Delay.h"

#include <QKeyEvent>

#include "core/Records.h"
#include "core/WindowState.h"
#include "settings/logic/KeyParameters.h"
#include "ui_Key_Delay.h"
#include "widgets/KeyboardOperation.h"

namespace zolt {

Key_Delay::Key_Delay(AppContext& app, QWidget* parent)
    : NoDefaultDialog(parent), app_(app), ui_(std::make_unique<Ui::Key_Delay>()) {
  ui_->setupUi(this);
  MakeNoButtonDefault();
  setModal(true);
  ui_->Slider_ScanCode_Time->setRange(KeyDelayRange.Min, KeyDelayRange.Max);
  ui_->Slider_AsciiCode_Time->setRange(CharacterDelayRange.Min, CharacterDelayRange.Max);
  connect(ui_->Slider_ScanCode_Time, &QSlider::valueChanged, this, [this] { Slider_ScanCode_Time_Change(); });
  connect(ui_->Slider_AsciiCode_Time, &QSlider::valueChanged, this, [this] { Slider_AsciiCode_Time_Change(); });
  // The delay boxes only show the sliders' values, which the sliders carry:
  // Tab passes them by.
  TakeOutOfTabChain(*ui_->TxtScanCode_Time);
  TakeOutOfTabChain(*ui_->TxtAsciiCode_Time);
  connect(ui_->CmdOK, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
  connect(ui_->cmdPrevious, &QPushButton::clicked, this, [this] { cmdPrevious_Click(); });
  Form_Load();
}

Key_Delay::~Key_Delay() = default;

void Key_Delay::Form_Load() {
  // Over USB the delays are not the keyboard's to take (the main window opens
  // this window over PS/2 only).
  const bool delays = !app_.ws.UseUsb;
  const std::initializer_list<QWidget*> delayControls = {
      ui_->Frame1, ui_->Label1, ui_->TxtScanCode_Time,  ui_->Slider_ScanCode_Time,
      ui_->Frame2, ui_->Label2, ui_->TxtAsciiCode_Time, ui_->Slider_AsciiCode_Time};
  for (QWidget* w : delayControls) w->setEnabled(delays);

  // A stored value the slider does not have puts it at the nearer end; the
  // boxes show the sliders.
  const KeyParameterChoice shown = LoadKeyParameters(app_.cfg);
  ui_->Slider_ScanCode_Time->setValue(shown.keyDelay);
  Slider_ScanCode_Time_Change();  // also when the slider stood there already
  ui_->Slider_AsciiCode_Time->setValue(shown.characterDelay);
  Slider_AsciiCode_Time_Change();

  (shown.repeat ? ui_->OptRepY : ui_->OptRepN)->setChecked(true);
}

// The first value the window edits is the key delay's slider.
QWidget* Key_Delay::FirstFocus() {
  return ui_->Slider_ScanCode_Time->isEnabled() ? ui_->Slider_ScanCode_Time : nullptr;
}

void Key_Delay::Slider_ScanCode_Time_Change() {
  ui_->TxtScanCode_Time->setText(QString::number(ui_->Slider_ScanCode_Time->value()));
}

void Key_Delay::Slider_AsciiCode_Time_Change() {
  ui_->TxtAsciiCode_Time->setText(QString::number(ui_->Slider_AsciiCode_Time->value()));
}

void Key_Delay::CmdOK_Click() {
  StoreKeyParameters(
      app_.cfg, {ui_->Slider_ScanCode_Time->value(), ui_->Slider_AsciiCode_Time->value(), ui_->OptRepY->isChecked()});
}

void Key_Delay::cmdPrevious_Click() { done(QDialog::Rejected); }

}  // namespace zolt
