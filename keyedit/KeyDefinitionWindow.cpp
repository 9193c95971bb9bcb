#include "keyedit/KeyDefinitionWindow.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextDocument>
#include <QtMath>

#include "highlight/rtbSyntax.h"
#include "keyedit/KeyEditCaptions.h"
#include "keyedit/LatchButton.h"
#include "keyedit/WrapButton.h"
#include "ui_KeyDefinitionWindow.h"
#include "widgets/QtCodePage.h"

namespace zolt {

namespace {

constexpr int kPixelsPerQuarter = 10;  // a plain key is 40 by 40 pixels

QRect PixelsOf(const KeyPlace& p) {
  return {p.X * kPixelsPerQuarter, p.Y * kPixelsPerQuarter, p.W * kPixelsPerQuarter - 2, p.H * kPixelsPerQuarter - 2};
}

constexpr const char* kPairNames[kGroupPairCount] = {"BtnShift", "BtnCtrl", "BtnAlt"};
constexpr const char* kShiftCaptions[2] = {"Shift(L)", "Shift(R)"};
constexpr const char* kCtrlCaptions[2] = {"Ctrl(L)", "Ctrl(R)"};

}  // namespace

KeyDefinitionWindow::KeyDefinitionWindow(AppContext& app, int layoutNumber, QWidget* parent)
    : NoDefaultDialog(parent),
      app_(app),
      info_(DefinitionWindowOf(layoutNumber)),
      ui_(std::make_unique<Ui::KeyDefinitionWindow>()) {
  ui_->setupUi(this);
  setObjectName(QString::fromLatin1(info_.Name));
  setWindowTitle(QString::fromLatin1(info_.Caption));
  setAccessibleName(windowTitle());
  SetUpDefinitionBox(*ui_->rtbItem, false, BoxLines::Wrapped);

  box_ = std::make_unique<DefinitionBoxAdapter>(*ui_->rtbItem, app_.layouts, info_.FormCountry);
  editor_ =
      std::make_unique<KeyDefinitionEditor>(app_.cfg, app_.ws, app_.layouts, app_.prompt, *box_, info_.FormCountry);
  editor_->ShowLetterCaptions = [this](bool upper) { ShowLetterCaptions(upper); };

  BuildKeyboard();
  FitDefinitionBox();
  connect(ui_->OptSingle, &QRadioButton::toggled, this, [this](bool on) {
    if (on) Handle([this] { editor_->OptSingle_Click(); });
  });
  connect(ui_->OptString, &QRadioButton::toggled, this, [this](bool on) {
    if (on) Handle([this] { editor_->OptString_Click(); });
  });
  connect(ui_->ChkLayer, &QCheckBox::toggled, this, [this](bool on) { editor_->SetLayerChecked(on); });
  connect(ui_->CmdBack, &QPushButton::clicked, this, [this] { Handle([this] { editor_->CmdBack_Click(); }); });
  connect(ui_->CmdCls, &QPushButton::clicked, this, [this] { Handle([this] { editor_->CmdCls_Click(); }); });
  connect(ui_->CmdOK, &QPushButton::clicked, this, [this] {
    Handle([this] { editor_->CmdOK_Click(); });
    Close(DefinitionClose::OK);
  });
  connect(ui_->CmdCancel, &QPushButton::clicked, this, [this] {
    Handle([this] { editor_->CmdCancel_Click(); });
    Close(DefinitionClose::Cancel);
  });
  Form_Load();
  SyncControls();
}

KeyDefinitionWindow::~KeyDefinitionWindow() = default;

void KeyDefinitionWindow::BuildKeyboard() {
  const KeyboardGeometry& g = GeometryOf(info_.Shape);
  QWidget* board = ui_->Keyboard;
  QFont keyFont = board->font();
  keyFont.setPointSizeF(7.5);
  board->setFont(keyFont);
  board->setFixedSize(g.Width * kPixelsPerQuarter, g.Height * kPixelsPerQuarter);
  for (int i = 0; i <= info_.LastKey; ++i) {
    auto* key = new WrapButton(board);
    key->setObjectName(QStringLiteral("CmdKB_Key(%1)").arg(i));
    key->setAccessibleName(QStringLiteral("Key %1").arg(i));
    key->setAutoDefault(false);
    key->setGeometry(PixelsOf(g.Keys[static_cast<std::size_t>(i)]));
    connect(key, &QPushButton::clicked, this, [this, i] { Handle([this, i] { editor_->CmdKB_Key_Click(i); }); });
    keys_.push_back(key);
  }
  for (int p = 0; p < kGroupPairCount; ++p) {
    const auto pair = static_cast<GroupPair>(p);
    for (int i = 0; i < 2; ++i) {
      const char* caption = pair == GroupPair::Shift  ? kShiftCaptions[i]
                            : pair == GroupPair::Ctrl ? kCtrlCaptions[i]
                                                      : info_.AltCaptions[static_cast<std::size_t>(i)];
      auto* latch = new LatchButton(QString::fromLatin1(caption), board);
      latch->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(kPairNames[p])).arg(i));
      latch->setAccessibleName(QString::fromLatin1(caption));
      latch->setGeometry(PixelsOf(g.Latches[p][i]));
      connect(latch, &LatchButton::LatchDown, this,
              [this, pair, i] { Handle([=, this] { editor_->LatchDown(pair, i); }); });
      connect(latch, &LatchButton::LatchUp, this,
              [this, pair, i] { Handle([=, this] { editor_->LatchUp(pair, i); }); });
      latches_[p][i] = latch;
    }
  }
}

// The box shows the whole definition, however long, without scrolling: it is
// as tall as the longest string of the layout needs at the width the keyboard
// above it gives. A string of 30 codes wraps into no more lines than 30 codes
// of the widest text one code shows, each kept whole on its line.
void KeyDefinitionWindow::FitDefinitionBox() {
  RichTextBox& box = *ui_->rtbItem->rtb();
  const QFontMetricsF metrics(box.font());
  QString widest;
  for (const std::string& text : StringCodeTexts(app_.layouts, info_.LastKey)) {
    const QString shown = AnsiToQString(text);
    if (metrics.horizontalAdvance(shown) > metrics.horizontalAdvance(widest)) widest = shown;
  }
  // Only the blank after the code may break the line.
  widest = widest.trimmed().replace(u' ', QChar::Nbsp) + u' ';

  QTextDocument longest;
  longest.setDefaultFont(box.font());
  longest.setDocumentMargin(box.document()->documentMargin());
  longest.setDefaultTextOption(box.document()->defaultTextOption());
  longest.setPlainText(widest.repeated(KeyDefinitionEditor::kStringLimit));
  // The box takes its width from the keyboard above it, through its frame.
  layout()->activate();
  ui_->Frame1->layout()->activate();
  const int frame = box.frameWidth();
  longest.setTextWidth(ui_->rtbItem->width() - 2 * frame);
  ui_->rtbItem->setFixedHeight(qCeil(longest.size().height()) + 2 * frame);
}

QPushButton* KeyDefinitionWindow::CmdKB_Key(int index) const {
  return index >= 0 && index < static_cast<int>(keys_.size()) ? keys_[static_cast<std::size_t>(index)] : nullptr;
}

void KeyDefinitionWindow::SetKeyCaption(int index, const std::string& legendCaption) {
  QPushButton* key = keys_[static_cast<std::size_t>(index)];
  key->setText(AnsiToQString(legendCaption));
  key->setAccessibleDescription(PlainCaption(key->text()));
}

void KeyDefinitionWindow::Form_Load() {
  const auto& rows = app_.layouts.KeyLayout();
  for (int i = 0; i < KeyCount(); ++i) {
    if (static_cast<std::size_t>(i) >= rows.size()) break;
    const LayoutKey& r = rows[static_cast<std::size_t>(i)];
    if (r.SingleCaption || IsLetterRow(i))
      SetKeyCaption(i, r.LowerCaption);
    else
      SetKeyCaption(i, r.UpperCaption + "\n" + r.LowerCaption);
  }
}

void KeyDefinitionWindow::ShowLetterCaptions(bool upper) {
  const auto& rows = app_.layouts.KeyLayout();
  for (int i = 0; i < KeyCount() && static_cast<std::size_t>(i) < rows.size(); ++i)
    if (IsLetterRow(i))
      SetKeyCaption(
          i, upper ? rows[static_cast<std::size_t>(i)].UpperCaption : rows[static_cast<std::size_t>(i)].LowerCaption);
}

void KeyDefinitionWindow::Form_Activate() {
  if (activated_) return;
  activated_ = true;
  Handle([this] { editor_->Form_Activate(); });
}

void KeyDefinitionWindow::showEvent(QShowEvent* event) {
  // Once per opening: a message box closing over the window must not load
  // the definition again. Loaded first, so that "Layer KEY" is shown or
  // hidden before the Tab chain is made.
  Form_Activate();
  NoDefaultDialog::showEvent(event);
}

// Every control of the window changes the definition or its mode when a key
// works it (a key button, a latch, the options, "Layer KEY"), or stores it or
// closes the window: the window itself holds the focus until the operator
// tabs to a control.
QWidget* KeyDefinitionWindow::FirstFocus() { return this; }

void KeyDefinitionWindow::SyncControls() {
  {
    const QSignalBlocker single(ui_->OptSingle), string(ui_->OptString);
    ui_->OptSingle->setChecked(editor_->Mode() == EditMode::Single);
    ui_->OptString->setChecked(editor_->Mode() == EditMode::String);
  }
  {
    const QSignalBlocker layer(ui_->ChkLayer);
    ui_->ChkLayer->setChecked(editor_->ChkLayerChecked);
  }
  ui_->ChkLayer->setVisible(editor_->ChkLayerVisible);
  ui_->Label1->setText(QString::fromStdString(editor_->Label1));
  if (QPushButton* null = CmdKB_Key(0)) null->setEnabled(editor_->NullKeyEnabled());
  for (int p = 0; p < kGroupPairCount; ++p)
    for (int i = 0; i < 2; ++i) latches_[p][i]->setEnabled(editor_->ButtonEnabled(static_cast<GroupPair>(p), i));
}

void KeyDefinitionWindow::Close(DefinitionClose how) {
  closedBy_ = how;
  done(how == DefinitionClose::OK ? QDialog::Accepted : QDialog::Rejected);
}

}  // namespace zolt
