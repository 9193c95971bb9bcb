/*
 * Builds the advanced reader window at run time from kAffixNames. Each of the ten affixes gets a
 * read-only character box with an Edit button, and a row of hexadecimal scan-code boxes. Form_Load
 * first makes the working copy with LoadMsrEdit, then fills both sides from MsrConfig and sets the
 * output type. The output type's handler stores OutScan and enables only the side in use. Edit
 * sets PpciField and opens PPCI, which reaches the character box through PpciBoxText and
 * SetPpciBoxText. OK reads every scan box and passes them, with the output type, to
 * SaveMsrAffixes; Exit only rejects.
 */
#include "MSR_AD.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "core/Records.h"
#include "core/TextRoutines.h"
#include "settings/logic/PpciLogic.h"
#include "ui_MSR_AD.h"
#include "widgets/AffixBox.h"
#include "widgets/AppContext.h"
#include "widgets/ControlArrays.h"
#include "widgets/HexEntry.h"
#include "widgets/Options.h"
#include "widgets/QtCodePage.h"

namespace zolt {
namespace {

// Object names and captions for one affix: the character box and its frame on one side, and the
// scan-code array and its frame on the other.
struct AffixControlNames {
  const char* charBox;
  const char* charFrame;
  const char* charCaption;
  const char* scanArray;
  const char* scanFrame;
  const char* scanCaption;
};

// Affix k = 0 to 9, top to bottom on both sides.
constexpr AffixControlNames kAffixNames[kMsrAffixCount] = {
    {"TxtMsr_Preamble", "Frame9", "Msr Data Preamble", "TxtMsr_Preamble_SC", "Frame27(0)", "Msr  Preamble "},
    {"TxtMsr_Postamble", "Frame8", "Msr Data Postamble", "TxtMsr_Postamble_SC", "Frame28", "Msr Postamble"},
    {"TxtT1_Preamble", "Frame10", "Track 1 Preamble", "TxtT1_Preamble_SC", "Frame29", "Track 1 Preamble"},
    {"TxtT1_Postamble", "Frame11", "Track 1 Postamble", "TxtT1_Postamble_SC", "Frame30", "Track 1 Postamble"},
    {"TxtT2_Preamble", "Frame12", "Track 2  Preamble", "TxtT2_Preamble_SC", "Frame31", "Track 2 Preamble"},
    {"TxtT2_Postamble", "Frame13", "Track 2 Postamble", "TxtT2_Postamble_SC", "Frame32", "Track 2 Postamble"},
    {"TxtT3_Preamble", "Frame15", "Track 3 Preamble", "TxtT3_Preamble_SC", "Frame33", "Track 3 Preamble"},
    {"TxtT3_Postamble", "Frame17", "Track 3 Postamble", "TxtT3_Postamble_SC", "Frame34", "Track 3 Postamble"},
    {"TxtJIS2_Preamble", "Frame18", "Jis II Preamble", "TxtJIS2_Preamble_SC", "Frame35", "Jis II Preamble"},
    {"TxtJIS2_Postamble", "Frame23", "Jis II Postamble", "TxtJIS2_Postamble_SC", "Frame36", "Jis II Postamble"},
};

}  // namespace

// hexFilter_ has this window as its Qt parent, which deletes it along with the window; all scan
// boxes share this one filter.
MSR_AD::MSR_AD(AppContext& app, QWidget* parent, ModalRunner run)
    : NoDefaultDialog(parent),
      app_(app),
      run_(std::move(run)),
      ui_(std::make_unique<Ui::MSR_AD>()),
      hexFilter_(new HexEntryFilter(app.prompt, this)) {
  ui_->setupUi(this);
  // BuildAffixes has to come before Form_Load, which writes into every box it creates.
  BuildAffixes();
  MakeNoButtonDefault();
  OnSelected(ui_->OptMOTC, this, [this] { OptMOTC_Click(); });
  OnSelected(ui_->OptMOTS, this, [this] { OptMOTS_Click(); });
  connect(ui_->CmdOK, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
  connect(ui_->CmdExit, &QPushButton::clicked, this, [this] { CmdExit_Click(); });
  Form_Load();
}

MSR_AD::~MSR_AD() = default;

void MSR_AD::BuildAffixes() {
  // Ten framed rows on each side above the output type: the frames keep
  // their margins narrow.
  for (QLayout* layout : std::initializer_list<QLayout*>{ui_->layoutFrame26, ui_->layoutFrame19, ui_->layoutFrame20})
    TightFrameMargins(*layout);
  // k indexes kAffixNames and affixes_ alike and is the field number Edit hands to PPCI. Row k
  // therefore shows what MsrCodeAffix and MsrScanAffix give for k.
  for (int k = 0; k < kMsrAffixCount; ++k) {
    const AffixControlNames& n = kAffixNames[k];
    Affix& a = affixes_[static_cast<std::size_t>(k)];

    QGroupBox* charFrame = RowFrame(n.charFrame, n.charCaption, ui_->Frame19);
    // The characters change only through PPCI: the box shows them, can be
    // selected and copied, but takes no typing, deleting or pasting.
    a.charBox = new QLineEdit(charFrame);
    a.charBox->setObjectName(QString::fromLatin1(n.charBox));
    a.charBox->setAccessibleName(SpokenCaption(QString::fromLatin1(n.charCaption)));
    a.charBox->setReadOnly(true);
    FitAffixBox(*a.charBox);
    auto* edit = new QPushButton(QStringLiteral("Edit"), charFrame);
    edit->setObjectName(ElementName("CmdEdit", k));
    edit->setAccessibleName(SpokenCaption(QString::fromLatin1(n.charCaption)) + QStringLiteral(" Edit"));
    connect(edit, &QPushButton::clicked, this, [this, k] { CmdEdit_Click(k); });
    charFrame->layout()->addWidget(a.charBox);
    charFrame->layout()->addWidget(edit);
    ui_->layoutFrame19->addWidget(charFrame);

    // HexBoxRow builds the frame and fills a.scan with its boxes. Form_Load and CmdOK_Click then
    // reach the boxes only through a.scan.
    QGroupBox* scanFrame = HexBoxRow(n.scanFrame, n.scanCaption, n.scanArray, a.scan, *hexFilter_, ui_->Frame26);
    ui_->layoutFrame26->addWidget(scanFrame);
  }
}

void MSR_AD::Form_Load() {
  LoadMsrEdit(app_.cfg);
  const MsrSettings& m = app_.cfg.MsrConfig;
  for (int k = 0; k < kMsrAffixCount; ++k) {
    Affix& a = affixes_[static_cast<std::size_t>(k)];
    a.charBox->setText(AnsiToQString(AffixBoxText(MsrCodeAffix(m, k))));
    ShowHexBytes(a.scan, MsrScanAffix(m, k));
  }
  // The window is new, so the selection below always runs its option's
  // handler: over USB that stores OutScan false at once.
  if (app_.ws.UseUsb) {
    // Over USB the output type is fixed to characters: checking OptMOTC enables only the character
    // side, and both options are then disabled.
    ui_->OptMOTC->setChecked(true);
    ui_->OptMOTC->setEnabled(false);
    ui_->OptMOTS->setEnabled(false);
  } else {
    ui_->OptMOTC->setEnabled(true);
    ui_->OptMOTS->setEnabled(true);
    (m.OutScan ? ui_->OptMOTS : ui_->OptMOTC)->setChecked(true);
  }
}

void MSR_AD::OptMOTC_Click() { ShowMsrAffixMode(true); }

void MSR_AD::OptMOTS_Click() { ShowMsrAffixMode(false); }

// OutScan is written the moment an option is chosen, not on OK, and Exit leaves it as stored. The
// side not in use is disabled but not cleared, so its values stay.
void MSR_AD::ShowMsrAffixMode(bool charMode) {
  app_.cfg.MsrConfig.OutScan = !charMode;
  ui_->Frame19->setEnabled(charMode);
  ui_->Frame26->setEnabled(!charMode);
}

void MSR_AD::CmdEdit_Click(int index) {
  // PpciField tells PPCI which affix it edits. PPCI loads the text through PpciBoxText with this
  // number and can write it back through SetPpciBoxText.
  app_.ws.PpciField = static_cast<Byte>(index);
  OpenPPCI(app_, *this, this, run_);
  // Focus returns to the affix's character box whether PPCI was accepted or cancelled.
  affixes_[static_cast<std::size_t>(index)].charBox->setFocus();
}

void MSR_AD::CmdOK_Click() {
  // scan starts zeroed, and ReadHexBytes fills entry k from the boxes of row k.
  MsrScanAffixes scan{};
  for (std::size_t k = 0; k < kMsrAffixCount; ++k) ReadHexBytes(affixes_[k].scan, scan[k]);
  SaveMsrAffixes(app_.cfg, ui_->OptMOTS->isChecked(), scan);
  accept();
}

void MSR_AD::CmdExit_Click() { reject(); }

// field comes from PpciField. A number past the ten affixes gives an empty text here, and
// SetPpciBoxText ignores it.
QString MSR_AD::PpciBoxText(Byte field) const {
  if (field >= kMsrAffixCount) return {};
  return affixes_[field].charBox->text();
}

void MSR_AD::SetPpciBoxText(Byte field, const QString& text) {
  if (field < kMsrAffixCount) affixes_[field].charBox->setText(text);
}

}  // namespace zolt
