#include "keyedit/KB_Layer.h"
#include "core/Records.h"
#include "core/WindowState.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>

#include "highlight/RichTextBox.h"
#include "highlight/rtbSyntax.h"
#include "keyedit/KeyEditCaptions.h"
#include "keyedit/WrapButton.h"
#include "keyedit/logic/KeyMatrix.h"
#include "ui_KB_Layer.h"
#include "widgets/KeyboardOperation.h"
#include "widgets/QtCodePage.h"

namespace zolt {

namespace {

QRect PixelsOf(const TwipsRect& r) {
  const auto px = [](int twips) { return static_cast<int>(twips / kTwipsPerPixel); };
  return {px(r.Left), px(r.Top), px(r.Width), px(r.Height)};
}

}  // namespace

KB_Layer::KB_Layer(AppContext& app, QWidget* parent)
    : NoDefaultDialog(parent), app_(app), ui_(std::make_unique<Ui::KB_Layer>()) {
  ui_->setupUi(this);
  setFixedSize(size());
  SetUpDefinitionBox(*ui_->rtbItem, true, BoxLines::One);
  // The preview follows the pointer; there is nothing in it to select.
  TakeOutOfTabChain(*ui_->rtbItem);
  for (QPushButton* b : {ui_->CmdLayer, ui_->CmdRM}) b->setAutoDefault(false);
  // The background's pointer movements empty the preview.
  setMouseTracking(true);
  BuildKeys();
  connect(ui_->CmdLayer, &QPushButton::clicked, this, [this] { CmdLayer_Click(); });
  connect(ui_->CmdRM, &QPushButton::clicked, this, [this] { CmdRM_Click(); });
  Form_Load();
}

KB_Layer::~KB_Layer() = default;

void KB_Layer::BuildKeys() {
  for (int k = 1; k <= kKeyCount; ++k) {
    const bool pad = IsPadKey(k);
    auto* key = new WrapButton(pad ? ui_->Frame2 : ui_->Frame1);
    key->setObjectName(QStringLiteral("CmdKBKey(%1)").arg(k));
    key->setAccessibleName(QStringLiteral("Key %1").arg(k));
    key->setAutoDefault(false);
    key->setGeometry(PixelsOf(KeyMatrixButtonTwips(k)));
    if (pad)
      key->setText(QString::fromLatin1(PadKeyDesignCaption(k)));
    else
      key->SetWhiteFace(true);
    key->setMouseTracking(true);
    key->installEventFilter(this);
    connect(key, &QPushButton::clicked, this, [this, k] { CmdKBKey_Click(k); });
    keys_[static_cast<std::size_t>(k)] = key;
  }
}

QPushButton* KB_Layer::CmdKBKey(int index) const {
  return index >= 1 && index <= kKeyCount ? keys_[static_cast<std::size_t>(index)] : nullptr;
}

void KB_Layer::SetKeyCaption(int index, const std::string& caption) {
  QPushButton* key = CmdKBKey(index);
  if (key == nullptr) return;
  key->setText(CaptionOfName(caption));
  key->setAccessibleDescription(PlainCaption(key->text()));
}

void KB_Layer::RefreshKeyCaptions() {
  for (int k = 1; k <= kKeyCount; ++k) SetKeyCaption(k, KeyCaptionInLayer(app_.cfg, k, app_.ws.CurrentLayer));
}

void KB_Layer::Form_Load() {
  if (app_.ws.CurrentLayer != 1 && app_.ws.CurrentLayer != 2) app_.ws.CurrentLayer = 1;
  ui_->LabCL->setText(QString::fromStdString(CurrentLayerCaption(app_.ws.CurrentLayer)));
}

void KB_Layer::Form_Activate() { RefreshKeyCaptions(); }

void KB_Layer::showEvent(QShowEvent* event) {
  // Back on the key just edited, its focus is drawn as after a Tab, so that
  // the operator sees where the keys go on from.
  if (CmdKBKey(focusKey_) != nullptr) setAttribute(Qt::WA_KeyboardFocusChange);
  NoDefaultDialog::showEvent(event);
  // The keys are numbered as they are read, row by row, the pad keys among
  // them; Tab follows the numbers.
  for (int k = 2; k <= kKeyCount; ++k) setTabOrder(CmdKBKey(k - 1), CmdKBKey(k));
  Form_Activate();
}

// A key opens its definition window and changes nothing; "Layer" would
// switch the layer. Back from a key's definition window, the operator goes on
// from that key.
QWidget* KB_Layer::FirstFocus() {
  QPushButton* key = CmdKBKey(focusKey_);
  return key != nullptr ? key : CmdKBKey(1);
}

void KB_Layer::CmdLayer_Click() {
  app_.ws.CurrentLayer = app_.ws.CurrentLayer == 1 ? 2 : 1;
  ui_->LabCL->setText(QString::fromStdString(CurrentLayerCaption(app_.ws.CurrentLayer)));
  RefreshKeyCaptions();
}

void KB_Layer::CmdKBKey_MouseMove(int index) {
  ui_->rtbItem->SetText(AnsiToQString(KeyPreviewText(app_.cfg, index, app_.ws.CurrentLayer)));
  ui_->LabCKN->setText(QString::fromStdString(CurrentKeyNumberCaption(app_.cfg, index)));
}

void KB_Layer::Form_MouseMove() { ui_->rtbItem->SetText(QString()); }

void KB_Layer::CmdKBKey_Click(int index) {
  app_.ws.CurrentKey = static_cast<std::int16_t>(index);
  pickedKey_ = index;
  focusKey_ = index;
  done(QDialog::Accepted);
}

void KB_Layer::CmdRM_Click() {
  pickedKey_ = 0;
  done(QDialog::Rejected);
}

bool KB_Layer::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseMove) {
    for (int k = 1; k <= kKeyCount; ++k)
      if (watched == keys_[static_cast<std::size_t>(k)]) CmdKBKey_MouseMove(k);
  }
  return QDialog::eventFilter(watched, event);
}

void KB_Layer::mouseMoveEvent(QMouseEvent* event) {
  // Only the window's own background: a frame, label or box passes its
  // pointer movements on to the window too.
  if (childAt(event->position().toPoint()) == nullptr) Form_MouseMove();
  QDialog::mouseMoveEvent(event);
}

}  // namespace zolt
