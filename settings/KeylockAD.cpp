/*
 * Builds the advanced key-lock window as a grid of hexadecimal boxes, one row for each entry of
 * kScanRows with kEditedScanBytes boxes per row, all sharing filter_. Form_Load fills every box
 * from its row's bytes in KeyLockConfig, and CmdOK_Click writes every box back, so the
 * configuration changes only when Save Settings is pressed.
 */
#include "settings/KeylockAD.h"
#include "core/Records.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

#include "ui_KeylockAD.h"
#include "widgets/ControlArrays.h"

namespace zolt {

KeylockAD::KeylockAD(AppContext& app, QWidget* parent)
    : NoDefaultDialog(parent), app_(app), ui_(std::make_unique<Ui::KeylockAD>()), filter_(app.prompt) {
  ui_->setupUi(this);
  MakeNoButtonDefault();
  // Eight framed rows in two frames: the frames keep their margins narrow.
  TightFrameMargins(*ui_->LayoutFrame7);
  TightFrameMargins(*ui_->LayoutFrame11);
  // Each row's frame is looked up by name in the form built by setupUi, so every frameName in
  // kScanRows has to match a group box there.
  for (int row = 0; row < kScanRowCount; ++row) {
    const ScanRow& r = kScanRows[static_cast<std::size_t>(row)];
    auto* frame = findChild<QGroupBox*>(r.frameName);
    TightFrameMargins(*frame->layout());
    const QString caption = SpokenCaption(QString::fromLatin1(r.frameCaption));
    for (int i = 0; i < kEditedScanBytes; ++i)
      boxes_[static_cast<std::size_t>(row)][static_cast<std::size_t>(i)] =
          AddHexBox(frame, filter_, r.arrayName, i, caption, 14);
  }
  connect(ui_->CmdOK, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
  connect(ui_->CmdRM, &QPushButton::clicked, this, [this] { CmdRM_Click(); });
  // Form_Load runs only after every box exists, since it writes into all of them.
  Form_Load();
}

KeylockAD::~KeylockAD() = default;

void KeylockAD::Form_Load() {
  for (int i = 0; i < kEditedScanBytes; ++i)
    for (int row = 0; row < kScanRowCount; ++row)
      Box(row, i)->setText(QString::fromStdString(
          ByteToHexText(ScanRowField(app_.cfg.KeyLockConfig, row)[static_cast<std::size_t>(i)])));
}

void KeylockAD::CmdOK_Click() {
  for (int i = 0; i < kEditedScanBytes; ++i)
    for (int row = 0; row < kScanRowCount; ++row)
      ScanRowField(app_.cfg.KeyLockConfig, row)[static_cast<std::size_t>(i)] =
          static_cast<Byte>(ParseHexText(Box(row, i)->text()));
}

// What was typed since the last "Save Settings" goes with the window.
void KeylockAD::CmdRM_Click() { close(); }

// The copy is needed because remove changes its string in place; blanks anywhere are dropped, so
// "1 A" reads as "1A".
int KeylockAD::ParseHexText(const QString& text) { return HexBoxValue(QString(text).remove(' ')); }

}  // namespace zolt
