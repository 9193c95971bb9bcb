#include "settings/KeyLock.h"
#include "core/Records.h"
#include "core/WindowState.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>

#include "settings/KeylockAD.h"
#include "settings/logic/KeyLockLogic.h"
#include "ui_KeyLock.h"
#include "widgets/Options.h"
#include "widgets/QtCodePage.h"

namespace zolt {
KeyLock::KeyLock(AppContext& app, KeyDefinitionOpener openKeyDefinition, QWidget* parent)
    : NoDefaultDialog(parent),
      app_(app),
      openKeyDefinition_(std::move(openKeyDefinition)),
      ui_(std::make_unique<Ui::KeyLock>()) {
  ui_->setupUi(this);
  for (int i = 0; i < kLockButtonCount; ++i) {
    auto* button = new QPushButton(ui_->Frame1);
    button->setObjectName(QString("CmdKey_Lock(%1)").arg(i));
    button->setAccessibleName(QString("Key Lock %1").arg(i));
    button->setMinimumSize(84, 48);
    ui_->GridLockButtons->addWidget(button, 1, i);
    connect(button, &QPushButton::clicked, this, [this, i] { CmdKey_Lock_Click(i); });
    cmdKeyLock_[static_cast<std::size_t>(i)] = button;
  }
  MakeNoButtonDefault();
  OnSelected(ui_->OptSingle, this, [this] { OptSingle_Click(); });
  OnSelected(ui_->OptString, this, [this] { OptString_Click(); });
  connect(ui_->CmdKAS, &QPushButton::clicked, this, [this] { CmdKAS_Click(); });
  connect(ui_->CmdRM, &QPushButton::clicked, this, [this] { CmdRM_Click(); });
}

KeyLock::~KeyLock() = default;

// The format is chosen again at every activation, and its effect applied even
// when its option was selected already: over USB a window kept loaded with
// "Ascii Code String" selected still makes LockControl true and enables the
// position buttons.
void KeyLock::Form_Activate() {
  if (app_.ws.UseUsb) {
    ui_->OptString->setEnabled(false);
    Choose(ui_->OptSingle);
  } else {
    ui_->OptString->setEnabled(true);
    Choose(app_.cfg.KeyLockConfig.LockControl ? ui_->OptSingle : ui_->OptString);
  }
  RefreshLockButtons();
}

void KeyLock::Choose(QRadioButton* option) {
  if (!option->isChecked()) {
    option->setChecked(true);  // its handler runs on the change
  } else if (option == ui_->OptSingle) {
    OptSingle_Click();
  } else {
    OptString_Click();
  }
}

void KeyLock::OptSingle_Click() {
  ui_->CmdKAS->setEnabled(false);
  app_.cfg.KeyLockConfig.LockControl = true;
  RefreshLockButtons();
}

void KeyLock::OptString_Click() {
  ui_->CmdKAS->setEnabled(true);
  app_.cfg.KeyLockConfig.LockControl = false;
  RefreshLockButtons();
}

void KeyLock::RefreshLockButtons() {
  for (int i = 0; i < kLockButtonCount; ++i) {
    const LockButtonView view = LockButtonFor(app_.cfg.KeyLockConfig, i);
    QPushButton* button = CmdKey_Lock(i);
    button->setText(CaptionOfName(view.caption));
    button->setAccessibleDescription(AnsiToQString(view.caption).replace('\n', ' '));
    if (view.toolTip) button->setToolTip(AnsiToQString(*view.toolTip));
    button->setEnabled(view.enabled);
  }
}

void KeyLock::CmdKey_Lock_Click(int Index) {
  app_.ws.CurrentKey = static_cast<std::int16_t>(Index);
  if (openKeyDefinition_) openKeyDefinition_(KeyDefinitionWindowFor(app_.cfg.CountryIndex));
  Form_Activate();
  // Back from the definition window, the keys go on from the position just
  // edited, however its button was pressed: the window takes them again
  // itself, as no window manager may give it them.
  if (!isVisible()) return;
  activateWindow();
  if (CmdKey_Lock(Index)->isEnabled()) CmdKey_Lock(Index)->setFocus(Qt::OtherFocusReason);
}

void KeyLock::CmdKAS_Click() {
  {
    KeylockAD advanced(app_, this);
    advancedRunner_(advanced);
  }
  Form_Activate();
}

void KeyLock::CmdRM_Click() { hide(); }

void KeyLock::closeEvent(QCloseEvent* event) {
  unloaded_ = true;
  QDialog::closeEvent(event);
}

KeyLockWindow::KeyLockWindow(AppContext& app, KeyLock::KeyDefinitionOpener openKeyDefinition, QWidget* parent)
    : app_(app), openKeyDefinition_(std::move(openKeyDefinition)), parent_(parent) {}

KeyLockWindow::~KeyLockWindow() = default;

void KeyLockWindow::Open() {
  if (!window_) window_ = std::make_unique<KeyLock>(app_, openKeyDefinition_, parent_);
  window_->Form_Activate();
  runner_(*window_);
  if (window_->Unloaded()) window_.reset();
}

}  // namespace zolt
