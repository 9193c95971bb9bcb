#include "settings/KBTCO.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <algorithm>
#include <iterator>

#include "ui_KBTCO.h"
#include "widgets/KeyboardOperation.h"

namespace zolt {

namespace {

// TxtKeyNO in rows of 10, 10, 12, 12, 12 and 12 boxes.
constexpr int kKeyRows[] = {10, 10, 12, 12, 12, 12};
// Wide enough for the largest counter, 16777215.
constexpr const char* kWidestCounter = "16777215";

}  // namespace

KBTCO::KBTCO(AppContext& app, UsbLink& usb, EventPump& events, QWidget* parent)
    : NoDefaultDialog(parent),
      ui_(std::make_unique<Ui::KBTCO>()),
      logic_({app.cfg, app.prompt, app.clock, usb, events}, *this) {
  ui_->setupUi(this);
  MakeNoButtonDefault();
  setModal(true);
  BuildKeyBoxes();
  QLineEdit* const others[] = {ui_->TxtKeyLock_Total, ui_->TxtKeyLock_Resetable, ui_->TxtMSR_Total,
                               ui_->TxtMSR_Resetable, ui_->TxtMSR_Misread,       ui_->TxtMSR_Misread_Restable};
  std::copy(std::begin(others), std::end(others), boxes_.begin() + kTcoKeyCounters);
  // The counters are read, not worked: Tab passes them by.
  for (QLineEdit* box : boxes_) TakeOutOfTabChain(*box);

  timerPage_.setObjectName(QStringLiteral("TimerPage"));
  timerPage_.setInterval(kTcoPageTickMs);
  connect(&timerPage_, &QTimer::timeout, this, [this] { logic_.TimerPage_Timer(); });

  connect(ui_->CmdReset_KeyLock, &QPushButton::clicked, this, [this] { logic_.CmdReset_KeyLock_Click(); });
  connect(ui_->CmdReset_MSR_Total, &QPushButton::clicked, this, [this] { logic_.CmdReset_MSR_Total_Click(); });
  connect(ui_->CmdReset_MSR_Misreads, &QPushButton::clicked, this, [this] { logic_.CmdReset_MSR_Misreads_Click(); });
  connect(ui_->CmdResetAll, &QPushButton::clicked, this, [this] { logic_.CmdResetAll_Click(); });
  connect(ui_->CmdOK, &QPushButton::clicked, this, [this] { logic_.CmdOK_Click(); });
  connect(ui_->cmdPrevious, &QPushButton::clicked, this, [this] { logic_.cmdPrevious_Click(); });

  logic_.Form_Load();
}

KBTCO::~KBTCO() = default;

// The key repeat option: a reset button would reset the keyboard's counters at
// a single key, while the option is stored only with "Save Setting".
QWidget* KBTCO::FirstFocus() { return RepeatOptionYes() ? ui_->OptRepY : ui_->OptRepN; }

void KBTCO::BuildKeyBoxes() {
  const int width = fontMetrics().horizontalAdvance(QLatin1String(kWidestCounter)) + 12;
  int key = 0;
  int row = 0;
  for (const int count : kKeyRows) {
    for (int column = 0; column < count; ++column, ++key) {
      auto* box = new QLineEdit(ui_->Frame1);
      box->setObjectName(QStringLiteral("TxtKeyNO(%1)").arg(key));
      box->setAccessibleName(QStringLiteral("KeyNO %1").arg(key));
      // Shows only what the keyboard counted.
      box->setReadOnly(true);
      box->setFixedWidth(width);
      ui_->KeyNOGrid->addWidget(box, row, column);
      boxes_[static_cast<std::size_t>(key)] = box;
    }
    ++row;
  }
}

void KBTCO::SetRepeatOption(bool yes) { (yes ? ui_->OptRepY : ui_->OptRepN)->setChecked(true); }

bool KBTCO::RepeatOptionYes() const { return ui_->OptRepY->isChecked(); }

void KBTCO::SetPageTimer(bool on) {
  if (on)
    timerPage_.start();
  else
    timerPage_.stop();
}

void KBTCO::ShowCounterText(int box, const std::string& text) {
  boxes_[static_cast<std::size_t>(box)]->setText(QString::fromStdString(text));
}

void KBTCO::Unload() {
  timerPage_.stop();
  done(QDialog::Rejected);
}

void KBTCO::closeEvent(QCloseEvent* event) {
  // While a reply is awaited the window closes once it is in.
  if (!logic_.QueryUnload()) {
    event->ignore();
    return;
  }
  timerPage_.stop();
  QDialog::closeEvent(event);
}

}  // namespace zolt
