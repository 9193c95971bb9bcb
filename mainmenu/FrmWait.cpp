#include "FrmWait.h"

#include <QCloseEvent>
#include <QWindow>

#include "device/transfer/TransferEngine.h"
#include "ui_FrmWait.h"
#include "widgets/FormFont.h"
#include "widgets/QtCodePage.h"

namespace zolt {

FrmWait::FrmWait(TransferEngine& engine, QWidget* parent)
    : QDialog(parent), engine_(engine), ui_(std::make_unique<Ui::FrmWait>()) {
  UseFormFont(*this);
  ui_->setupUi(this);
  // No close button: the operation ends the window.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(size());
  setModal(true);
  timer1_.setInterval(kWaitTickMs);
  connect(&timer1_, &QTimer::timeout, this, [this] { Timer1_Timer(); });
  timer1_.start();  // runs as soon as the window is loaded
}

FrmWait::~FrmWait() = default;

void FrmWait::Timer1_Timer() {
  const std::string next = engine_.WaitTick(QStringToAnsi(ui_->Label1->text()));
  if (!unloaded_) ui_->Label1->setText(AnsiToQString(next));
}

void FrmWait::Unload() {
  unloaded_ = true;
  timer1_.stop();
  done(QDialog::Accepted);
}

void FrmWait::reject() {
  // Escape does not end a running operation.
  if (unloaded_) QDialog::reject();
}

void FrmWait::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The window's caption is empty, but the platform fills an empty title in
  // with the program's name: one blank shows as the empty caption.
  if (QWindow* window = windowHandle()) window->setTitle(QStringLiteral(" "));
}

void FrmWait::closeEvent(QCloseEvent* event) {
  if (unloaded_)
    event->accept();
  else
    event->ignore();
}

}  // namespace zolt
