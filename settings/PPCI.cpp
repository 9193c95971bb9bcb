#include "PPCI.h"

#include <QKeyEvent>

#include "core/platform/Prompt.h"
#include "settings/logic/PpciLogic.h"
#include "ui_PPCI.h"
#include "widgets/AppContext.h"
#include "widgets/QtCodePage.h"

namespace zolt {

PPCI::PPCI(AppContext& app, PpciCaller& caller, QWidget* parent)
    : NoDefaultDialog(parent), app_(app), caller_(caller), ui_(std::make_unique<Ui::PPCI>()) {
  ui_->setupUi(this);
  MakeNoButtonDefault();
  // The list is as tall as its four tokens.
  QListWidget* list = ui_->lstPrePost;
  list->setMaximumHeight(list->sizeHintForRow(0) * list->count() + 2 * list->frameWidth() + 2);
  ui_->txtPrePost->installEventFilter(this);
  ui_->lstPrePost->installEventFilter(this);
  connect(ui_->lstPrePost, &QListWidget::itemDoubleClicked, this, [this] { lstPrePost_DblClick(); });
  connect(ui_->CmdOK, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
  connect(ui_->CmdCancel, &QPushButton::clicked, this, [this] { CmdCancel_Click(); });
  Form_Load();
}

PPCI::~PPCI() = default;

void PPCI::Form_Load() { ui_->txtPrePost->setText(caller_.PpciBoxText(app_.ws.PpciField)); }

void PPCI::Form_Activate() { ui_->txtPrePost->setFocus(); }

void PPCI::lstPrePost_DblClick() {
  const QListWidgetItem* item = ui_->lstPrePost->currentItem();
  if (item) ui_->txtPrePost->setText(ui_->txtPrePost->text() + item->text());
}

void PPCI::CmdOK_Click() {
  const PpciTarget target = PpciTargetFor(app_.cfg, app_.ws);
  const QString text = ui_->txtPrePost->text();
  const AffixTextCheck check = CheckAffixText(text.toStdU32String(), target.limit);
  if (!check.accepted) {
    app_.prompt.Message(check.message);
    Form_Activate();  // back from the message box
    return;
  }
  if (!target.bytes.empty()) {
    caller_.SetPpciBoxText(app_.ws.PpciField, text);
    TextToAffixBytes(target.bytes, check.codes);
  }
  accept();
}

void PPCI::CmdCancel_Click() { reject(); }

void PPCI::showEvent(QShowEvent* event) {
  NoDefaultDialog::showEvent(event);
  Form_Activate();
}

bool PPCI::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // Enter in the text is discarded; in the list it appends the token, as a
    // double click does.
    if (enter && watched == ui_->txtPrePost) return true;
    if (enter && watched == ui_->lstPrePost) {
      lstPrePost_DblClick();
      return true;
    }
  }
  return NoDefaultDialog::eventFilter(watched, event);
}

void OpenPPCI(AppContext& app, PpciCaller& caller, QWidget* parent, const ModalRunner& run) {
  PPCI window(app, caller, parent);
  run(window);
}

}  // namespace zolt
