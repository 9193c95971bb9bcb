/*
 * Runs the RFID settings window. The constructor builds the widgets, adds an Edit button to each
 * character frame and a hex row for each scan-code affix, connects the handlers, and then calls
 * Form_Load. Form_Load calls LoadRfidEdit and shows RfidConfig in the boxes and options. The
 * option handlers write the output type and output way into the working copy RfidEdit, and they
 * enable either the character frames or the scan frames. The Edit buttons open PPCI, which reads
 * and writes the character boxes through PpciBoxText and SetPpciBoxText. OK reads the hex boxes,
 * passes them to SaveRfidSettings and accepts the window.
 */
#include "RFID.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "core/Records.h"
#include "core/TextRoutines.h"
#include "settings/logic/PpciLogic.h"
#include "ui_RFID.h"
#include "widgets/AffixBox.h"
#include "widgets/AppContext.h"
#include "widgets/ControlArrays.h"
#include "widgets/HexEntry.h"
#include "widgets/Options.h"
#include "widgets/QtCodePage.h"

namespace zolt {

RFID::RFID(AppContext& app, QWidget* parent, ModalRunner run)
    : NoDefaultDialog(parent),
      app_(app),
      run_(std::move(run)),
      ui_(std::make_unique<Ui::RFID>()),
      hexFilter_(new HexEntryFilter(app.prompt, this)) {
  // setupUi must run before BuildControls, because BuildControls reaches into the frames and into
  // layoutScanFrames that it creates.
  ui_->setupUi(this);
  BuildControls();
  MakeNoButtonDefault();
  // clang-format off
  const std::pair<QRadioButton*, void (RFID::*)()> options[] = {
      {ui_->OptROTC, &RFID::OptROTC_Click}, {ui_->OptROTS, &RFID::OptROTS_Click},
      {ui_->OptROWM, &RFID::OptROWM_Click}, {ui_->OptROWB, &RFID::OptROWB_Click},
      {ui_->OptROWMB, &RFID::OptROWMB_Click},
  };
  // clang-format on
  for (const auto& [option, handler] : options) OnSelected(option, this, [this, h = handler] { (this->*h)(); });
  connect(ui_->CmdOK, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
  connect(ui_->CmdExit, &QPushButton::clicked, this, [this] { CmdExit_Click(); });
  // Form_Load comes after every connection, so each option it checks reaches its handler.
  Form_Load();
}

RFID::~RFID() = default;

void RFID::BuildControls() {
  // The character boxes change only through PPCI: they show the affix, can be
  // selected and copied, but take no typing, deleting or pasting.
  const std::pair<QGroupBox*, QLineEdit*> charSides[] = {{ui_->Frame9, ui_->TxtRFID_Preamble},
                                                         {ui_->Frame8, ui_->TxtRFID_Postamble}};
  // i is both the index into charSides and the field number CmdEdit_Click hands on. 0 is the
  // preamble and 1 is the postamble, which matches CharBox.
  for (int i = 0; i < 2; ++i) {
    const auto& [frame, box] = charSides[i];
    FitAffixBox(*box);
    auto* edit = new QPushButton(QStringLiteral("Edit"), frame);
    edit->setObjectName(ElementName("CmdEdit", i));
    edit->setAccessibleName(SpokenCaption(frame->title()) + QStringLiteral(" Edit"));
    connect(edit, &QPushButton::clicked, this, [this, i] { CmdEdit_Click(i); });
    frame->layout()->addWidget(edit);
  }
  // The frame pointers are kept so ShowRfidAffixMode can enable or disable a whole row at once.
  // The rows are added to layoutScanFrames in call order, preamble first.
  preambleScanFrame_ = BuildScanFrame("Frame27(0)", "RFID  Preamble ", "TxtRFID_Preamble_SC", preambleScan_);
  postambleScanFrame_ = BuildScanFrame("Frame28", "RFID Postamble", "TxtRFID_Postamble_SC", postambleScan_);
}

QGroupBox* RFID::BuildScanFrame(const char* frameName, const char* caption, const char* array, ScanBoxes& boxes) {
  QGroupBox* frame = HexBoxRow(frameName, caption, array, boxes, *hexFilter_, this);
  // The cast relies on HexBoxRow giving the frame a QHBoxLayout. The stretch keeps the boxes
  // packed at the start of the row.
  static_cast<QHBoxLayout*>(frame->layout())->addStretch();
  ui_->layoutScanFrames->addWidget(frame);
  return frame;
}

void RFID::Form_Load() {
  // Over USB, the output type and output way controls are disabled, so the operator cannot change
  // them.
  const bool ps2 = !app_.ws.UseUsb;
  for (QWidget* w : std::initializer_list<QWidget*>{ui_->Frame14, ui_->OptROWM, ui_->OptROWB, ui_->OptROWMB,
                                                    ui_->Frame20, ui_->OptROTC, ui_->OptROTS})
    w->setEnabled(ps2);

  LoadRfidEdit(app_.cfg);
  const RfidSettings& r = app_.cfg.RfidConfig;
  ui_->TxtRFID_Preamble->setText(AnsiToQString(AffixBoxText(r.CodePreamble)));
  ui_->TxtRFID_Postamble->setText(AnsiToQString(AffixBoxText(r.CodePostamble)));
  ShowHexBytes(preambleScan_, r.ScanPreamble);
  ShowHexBytes(postambleScan_, r.ScanPostamble);

  // The window is new, so each selection below runs its option's handler,
  // which sets the working copy again and enables the matching side.
  switch (RfidWayOptionFor(r.OutMakeBreak)) {
    case RfidWayOption::Both: ui_->OptROWMB->setChecked(true); break;
    case RfidWayOption::Make: ui_->OptROWM->setChecked(true); break;
    case RfidWayOption::Break: ui_->OptROWB->setChecked(true); break;
    case RfidWayOption::None: break;  // held in the working copy and saved as it is
  }
  // Over USB the keyboard sends the characters.
  (ps2 && r.OutScan ? ui_->OptROTS : ui_->OptROTC)->setChecked(true);
}

// OutScan false means the character affixes are sent. Only the character frames are enabled.
void RFID::OptROTC_Click() {
  app_.cfg.RfidEdit.OutScan = false;
  ShowRfidAffixMode(true);
}

// OutScan true means the scan-code affixes are sent. Only the hex rows are enabled.
void RFID::OptROTS_Click() {
  app_.cfg.RfidEdit.OutScan = true;
  ShowRfidAffixMode(false);
}

// Exactly one side is enabled at a time: the two character frames, or the two scan frames.
void RFID::ShowRfidAffixMode(bool charMode) {
  ui_->Frame9->setEnabled(charMode);
  ui_->Frame8->setEnabled(charMode);
  preambleScanFrame_->setEnabled(!charMode);
  postambleScanFrame_->setEnabled(!charMode);
}

// Each way option writes only the working copy. RfidConfig changes only through SaveRfidSettings
// on OK.
void RFID::OptROWM_Click() { app_.cfg.RfidEdit.OutMakeBreak = RfidMake; }
void RFID::OptROWB_Click() { app_.cfg.RfidEdit.OutMakeBreak = RfidBreak; }
void RFID::OptROWMB_Click() { app_.cfg.RfidEdit.OutMakeBreak = RfidBoth; }

// PpciField must be set first, because PPCI takes the affix to edit from it. Outside the reader
// mode, 0 edits CodePreamble and 1 edits CodePostamble. The call returns after PPCI has closed,
// and by then the box already shows the accepted text.
void RFID::CmdEdit_Click(int index) {
  app_.ws.PpciField = static_cast<Byte>(index);
  OpenPPCI(app_, *this, this, run_);
}

void RFID::CmdOK_Click() {
  // Both arrays start as zeros before the boxes are read into them. The scan affixes are taken
  // from the boxes only here, on OK.
  RfidScanBytes preamble{};
  RfidScanBytes postamble{};
  ReadHexBytes(preambleScan_, preamble);
  ReadHexBytes(postambleScan_, postamble);
  SaveRfidSettings(app_.cfg, preamble, postamble);
  accept();
}

void RFID::CmdExit_Click() { reject(); }

// Any field other than 0 gives the postamble box, just as PPCI stores any PpciField other than 0
// into CodePostamble.
QLineEdit* RFID::CharBox(Byte field) const { return field == 0 ? ui_->TxtRFID_Preamble : ui_->TxtRFID_Postamble; }

QString RFID::PpciBoxText(Byte field) const { return CharBox(field)->text(); }

void RFID::SetPpciBoxText(Byte field, const QString& text) { CharBox(field)->setText(text); }

}  // namespace zolt
