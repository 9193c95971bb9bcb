/*
 * Builds the tone window's five digit-only boxes, fills them from the configuration, and
 * range-checks a box each time its text changes. boxes_ is indexed like kToneBoxes, so index i
 * pairs a box with its load text, its range and its place in StoreTones.
 */
#include "Tone_Control.h"

#include "core/platform/Prompt.h"
#include "ui_Tone_Control.h"
#include "widgets/HexEntry.h"
#include "widgets/QtCodePage.h"

namespace zolt {

Tone_Control::Tone_Control(AppContext& app, QWidget* parent)
    : NoDefaultDialog(parent), app_(app), ui_(std::make_unique<Ui::Tone_Control>()) {
  ui_->setupUi(this);
  MakeNoButtonDefault();
  setModal(true);
  // This order must match kToneBoxes and the indexes 0 to 4 that the Change handlers pass to
  // RangeCheck.
  boxes_ = {ui_->TxtFre, ui_->TxtVolue, ui_->TxtDur, ui_->TxtR_Fre, ui_->TxtR_Vol};
  // One filter, owned by the window, serves all five boxes.
  auto* filter = new DigitEntryFilter(this);
  for (QLineEdit* box : boxes_) box->installEventFilter(filter);
  // These are connected before Form_Load, so the texts that Form_Load sets pass through RangeCheck
  // too.
  connect(ui_->TxtFre, &QLineEdit::textChanged, this, [this] { TxtFre_Change(); });
  connect(ui_->TxtVolue, &QLineEdit::textChanged, this, [this] { TxtVolue_Change(); });
  connect(ui_->TxtDur, &QLineEdit::textChanged, this, [this] { TxtDur_Change(); });
  connect(ui_->TxtR_Fre, &QLineEdit::textChanged, this, [this] { TxtR_Fre_Change(); });
  connect(ui_->TxtR_Vol, &QLineEdit::textChanged, this, [this] { TxtR_Vol_Change(); });
  connect(ui_->CmdExit, &QPushButton::clicked, this, [this] { CmdExit_Click(); });
  Form_Load();
}

Tone_Control::~Tone_Control() = default;

void Tone_Control::Form_Load() {
  // Setting a box's text runs its range check: a global out of range shows
  // "Over Limite" and leaves its box empty.
  for (std::size_t i = 0; i < boxes_.size(); ++i)
    boxes_[i]->setText(QString::fromStdString(ToneLoadText(app_.cfg, kToneBoxes[i])));
}

void Tone_Control::RangeCheck(std::size_t box) {
  // Text within its range returns here untouched. Only failing text brings the message and an
  // empty box.
  if (ToneTextPasses(QStringToAnsi(boxes_[box]->text()), kToneBoxes[box].range)) return;
  app_.prompt.Message("Over Limite");
  boxes_[box]->clear();  // runs the check again, which the empty box passes
}

void Tone_Control::CmdExit_Click() {
  std::array<std::string, kToneBoxCount> texts;
  // The texts go in box order, so StoreTones gets them in kToneBoxes order.
  for (std::size_t i = 0; i < boxes_.size(); ++i) texts[i] = QStringToAnsi(boxes_[i]->text());
  StoreTones(app_.cfg, texts);
  done(QDialog::Accepted);
}

}  // namespace zolt
