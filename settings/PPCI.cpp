#include "PPCI.h"

#include <QKeyEvent>

#include "core/platform/Prompt.h"
#include "settings/logic/PpciLogic.h"
#include "ui_PPCI.h"
#include "widgets/AppContext.h"
#include "widgets/QtCodePage.h"

namespace zolt {
namespace {

bool IsLineBreak(QChar c) { return c == u'\r' || c == u'\n'; }

// The text of an edit without the line breaks the edit put in (by pasting or
// dropping), as a typed Enter puts none; the breaks the text held before
// stay. `cursor` becomes the place after what was put in.
QString DropInsertedLineBreaks(const QString& before, const QString& after, int& cursor) {
  qsizetype head = 0;
  while (head < before.size() && head < after.size() && before[head] == after[head]) ++head;
  qsizetype tail = 0;
  while (tail < before.size() - head && tail < after.size() - head &&
         before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
    ++tail;
  QString inserted = after.mid(head, after.size() - head - tail);
  inserted.removeIf(IsLineBreak);
  cursor = static_cast<int>(head + inserted.size());
  return after.left(head) + inserted + after.right(tail);
}

bool IsEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

}  // namespace

PPCI::PPCI(AppContext& app, PpciCaller& caller, QWidget* parent)
    : NoDefaultDialog(parent), app_(app), caller_(caller), ui_(std::make_unique<Ui::PPCI>()) {
  ui_->setupUi(this);
  MakeNoButtonDefault();
  // The list is as tall as its four tokens.
  QListWidget* list = ui_->lstPrePost;
  list->setMaximumHeight(list->sizeHintForRow(0) * list->count() + 2 * list->frameWidth() + 2);
  // An edit reports its text before the box reports the change, so shownText_
  // still holds the text before the edit.
  connect(ui_->txtPrePost, &QLineEdit::textChanged, this, [this](const QString& text) { shownText_ = text; });
  connect(ui_->txtPrePost, &QLineEdit::textEdited, this, [this](const QString& text) {
    int cursor = 0;
    const QString kept = DropInsertedLineBreaks(shownText_, text, cursor);
    if (kept == text) return;
    ui_->txtPrePost->setText(kept);
    ui_->txtPrePost->setCursorPosition(cursor);
  });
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
  QListWidget* list = ui_->lstPrePost;
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Enter in the text is discarded; Enter or Space in the list appends the
    // chosen token, as a double click does.
    if (IsEnter(key) && watched == ui_->txtPrePost) return true;
    if ((IsEnter(key) || key == Qt::Key_Space) && watched == list) {
      lstPrePost_DblClick();
      return true;
    }
  }
  // The list taking the focus chooses its first token, so that the arrow
  // keys move from there and Enter has a token to append.
  if (event->type() == QEvent::FocusIn && watched == list && list->currentItem() == nullptr) list->setCurrentRow(0);
  return NoDefaultDialog::eventFilter(watched, event);
}

void OpenPPCI(AppContext& app, PpciCaller& caller, QWidget* parent, const ModalRunner& run) {
  PPCI window(app, caller, parent);
  run(window);
}

}  // namespace zolt
