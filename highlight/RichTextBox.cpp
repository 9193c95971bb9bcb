/*
 * A Qt text edit that exposes rich-text box properties, methods and events, with lengths in twips,
 * colours as packed RGB values and errors thrown as ControlError numbers. Text and caret changes
 * are reported through two paths: OnTextChanged emits Change only when the characters differ or an
 * edit touched them, and ReportSelection emits SelChange only when start or length moved. Edits
 * that the operator or a property setter makes run inside JoinableEdit, so that colouring can join
 * their undo step. Format changes run with quiet_ raised, so they never count as text changes. Key
 * events first go to the KeyDown and KeyPress listeners, then through the lock, length and
 * protection checks, and only then to QTextEdit.
 */
#include "RichTextBox.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPagedPaintDevice>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <QTextList>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "core/CodePage.h"
#include "highlight/ControlError.h"

namespace zolt {

namespace {

// Character properties of our own.
constexpr int kProtectedProperty = QTextFormat::UserProperty + 1;
// Holds the SelCharOffset value as it was given; a format without it reads as 0 through
// intProperty.
constexpr int kCharOffsetProperty = QTextFormat::UserProperty + 2;

// Bits of the shift argument of the key and mouse events. For example, Ctrl+Alt gives 2 | 4 = 6.
constexpr qint16 kShiftMask = 1;
constexpr qint16 kCtrlMask = 2;
constexpr qint16 kAltMask = 4;
// Bits of the button argument of the mouse events, one per button.
constexpr qint16 kLeftButton = 1;
constexpr qint16 kRightButton = 2;
constexpr qint16 kMiddleButton = 4;
// Both Tab and Backtab report this code, so a listener cannot tell them apart by key code.
constexpr int kKeyTab = 9;
// The step between the tabs that SetSelTabCount adds, converted to pixels before use.
constexpr double kDefaultTabSpacingTwips = 720;

// Marked noreturn, so a switch whose default raises needs no value after it, as in
// SetSelAlignment.
[[noreturn]] void Raise(int number) { throw ControlError(number); }

// Folds the Qt modifiers into the shift bits; Meta and Keypad are dropped.
qint16 ShiftStateOf(Qt::KeyboardModifiers m) {
  qint16 s = 0;
  if (m & Qt::ShiftModifier) s |= kShiftMask;
  if (m & Qt::ControlModifier) s |= kCtrlMask;
  if (m & Qt::AltModifier) s |= kAltMask;
  return s;
}

// Takes one button for press and release events, and the held set for move events.
qint16 ButtonsOf(Qt::MouseButtons b) {
  qint16 v = 0;
  if (b & Qt::LeftButton) v |= kLeftButton;
  if (b & Qt::RightButton) v |= kRightButton;
  if (b & Qt::MiddleButton) v |= kMiddleButton;
  return v;
}

// The virtual key code of a key, as the keys of the US layout are numbered;
// 0 for a key without one.
qint16 VirtualKeyOf(const QKeyEvent* e) {
  // Letters keep their Qt code, which equals the upper-case character, so Key_A gives 0x41.
  const int k = e->key();
  const bool keypad = e->modifiers() & Qt::KeypadModifier;
  if (k >= Qt::Key_A && k <= Qt::Key_Z) return static_cast<qint16>(k);
  // A keypad digit becomes 0x60 plus the digit, so keypad 7 gives 0x67; a top-row 7 keeps the Qt
  // code, which is the character '7'.
  if (k >= Qt::Key_0 && k <= Qt::Key_9) return static_cast<qint16>(keypad ? 0x60 + (k - Qt::Key_0) : k);
  // F1 gives 0x70 and F12 gives 0x70 + 11 = 0x7B.
  if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return static_cast<qint16>(0x70 + (k - Qt::Key_F1));
  switch (k) {
    case Qt::Key_Backspace: return 0x08;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return kKeyTab;
    case Qt::Key_Clear: return 0x0C;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 0x0D;
    case Qt::Key_Shift: return 0x10;
    case Qt::Key_Control: return 0x11;
    case Qt::Key_Alt:
    case Qt::Key_AltGr: return 0x12;
    case Qt::Key_Pause: return 0x13;
    case Qt::Key_CapsLock: return 0x14;
    case Qt::Key_Escape: return 0x1B;
    case Qt::Key_Space: return 0x20;
    case Qt::Key_PageUp: return 0x21;
    case Qt::Key_PageDown: return 0x22;
    case Qt::Key_End: return 0x23;
    case Qt::Key_Home: return 0x24;
    case Qt::Key_Left: return 0x25;
    case Qt::Key_Up: return 0x26;
    case Qt::Key_Right: return 0x27;
    case Qt::Key_Down: return 0x28;
    case Qt::Key_Print: return 0x2C;
    case Qt::Key_Insert: return 0x2D;
    case Qt::Key_Delete: return 0x2E;
    case Qt::Key_Meta: return 0x5B;
    case Qt::Key_Menu: return 0x5D;
    case Qt::Key_NumLock: return 0x90;
    case Qt::Key_ScrollLock: return 0x91;
    // The keypad modifier splits one Qt key into two codes: keypad * gives 0x6A, and the other *
    // gives the code of the 8 key.
    case Qt::Key_Asterisk: return keypad ? 0x6A : 0x38;
    case Qt::Key_Plus: return keypad ? 0x6B : 0xBB;
    case Qt::Key_Minus: return keypad ? 0x6D : 0xBD;
    case Qt::Key_Period: return keypad ? 0x6E : 0xBE;
    case Qt::Key_Slash: return keypad ? 0x6F : 0xBF;
    // Shifted symbols report the key that types them on the US layout, so '!' reports '1' and '('
    // reports '9'.
    case Qt::Key_Exclam: return '1';
    case Qt::Key_At: return '2';
    case Qt::Key_NumberSign: return '3';
    case Qt::Key_Dollar: return '4';
    case Qt::Key_Percent: return '5';
    case Qt::Key_AsciiCircum: return '6';
    case Qt::Key_Ampersand: return '7';
    case Qt::Key_ParenLeft: return '9';
    case Qt::Key_ParenRight: return '0';
    case Qt::Key_Semicolon:
    case Qt::Key_Colon: return 0xBA;
    case Qt::Key_Equal: return 0xBB;
    case Qt::Key_Comma:
    case Qt::Key_Less: return 0xBC;
    case Qt::Key_Underscore: return 0xBD;
    case Qt::Key_Greater: return 0xBE;
    case Qt::Key_Question: return 0xBF;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde: return 0xC0;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft: return 0xDB;
    case Qt::Key_Backslash:
    case Qt::Key_Bar: return 0xDC;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight: return 0xDD;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl: return 0xDE;
    default: return 0;
  }
}

// The key that types a control character, for a KeyAscii the container changed.
int KeyOfCharacter(char32_t c) {
  // Only backspace, tab, carriage return and escape map to a key; any other character gives
  // Key_unknown, and the replacement event still carries it as text.
  switch (c) {
    case 8: return Qt::Key_Backspace;
    case 9: return Qt::Key_Tab;
    case 13: return Qt::Key_Return;
    case 27: return Qt::Key_Escape;
    default: return Qt::Key_unknown;
  }
}

// Rounds, then clamps to the 16-bit range: 40000.4 gives 32767 and -0.6 gives -1.
qint16 ToInt16(double v) { return static_cast<qint16>(std::clamp(std::lround(v), -32768L, 32767L)); }
// kTwipsPerPixel fixes the scale in both directions, so a value converted both ways comes back
// unchanged apart from rounding.
double PixelsOf(double twips) { return twips / kTwipsPerPixel; }
double TwipsOf(double pixels) { return pixels * kTwipsPerPixel; }

OleColor OleOf(const QColor& c) { return OleRgb(c.red(), c.green(), c.blue()); }

// An invalid QVariant stands for an argument that was left out and yields the default; a value
// that does not convert to an int raises 380.
int IntArgument(const QVariant& v, int missing) {
  if (!v.isValid()) return missing;
  bool ok = false;
  const int n = v.toInt(&ok);
  if (!ok) Raise(ErrorNumber::InvalidPropertyValue);
  return n;
}

// A missing flag takes the default; any other value is read with toBool and never raises.
bool FlagArgument(const QVariant& v, bool missing) { return v.isValid() ? v.toBool() : missing; }

// The colour a system colour number names, from the box's own palette.
QColor SystemColour(OleColor value, const QPalette& p) {
  // Only the low byte of the value picks the colour; numbers not listed fall back to the Base
  // colour of the palette.
  switch (value & 0xFFu) {
    case 4: return p.color(QPalette::Window);
    case 7: return p.color(QPalette::WindowText);
    case 8: return p.color(QPalette::Text);
    case 13: return p.color(QPalette::Highlight);
    case 14: return p.color(QPalette::HighlightedText);
    case 15: return p.color(QPalette::Button);
    case 18: return p.color(QPalette::ButtonText);
    default: return p.color(QPalette::Base);
  }
}

}  // namespace

// Red goes in the low byte, then green, then blue. For example, OleRgb(255, 0, 128) is 0x8000FF;
// each part is masked, so 256 counts as 0.
OleColor OleRgb(int red, int green, int blue) {
  return static_cast<OleColor>(red & 0xFF) | static_cast<OleColor>(green & 0xFF) << 8 |
         static_cast<OleColor>(blue & 0xFF) << 16;
}

// The reverse of OleRgb; the highest byte is not read.
QColor ColourOf(OleColor value) {
  return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                static_cast<int>((value >> 16) & 0xFF));
}

// ---------------------------------------------------------------------------

RichTextBox::RichTextBox(QWidget* parent) : QTextEdit(parent) {
  // Tab is typed into the text instead of moving the focus.
  setAcceptRichText(true);
  setTabChangesFocus(false);
  // Each setter is called with the member's current value so that the widget takes on the defaults
  // the members start with.
  SetAutoVerbMenu(autoVerbMenu_);
  SetBorderStyle(borderStyle_);
  ApplyPalette();
  // Marks a change as an edit only while a JoinableEdit runs and no quiet section is open;
  // OnTextChanged reads this mark and clears it.
  connect(document(), &QTextDocument::contentsChange, this, [this] {
    if (joinable_ && quiet_ == 0) edited_ = true;
  });
  connect(this, &QTextEdit::textChanged, this, &RichTextBox::OnTextChanged);
  // Both signals lead to ReportSelection, which drops the duplicates when one caret move fires
  // both.
  connect(this, &QTextEdit::cursorPositionChanged, this, &RichTextBox::ReportSelection);
  connect(this, &QTextEdit::selectionChanged, this, &RichTextBox::ReportSelection);
}

// Raises quiet_ so that the format change is not reported as a text change. The change joins the
// previous undo step only inside a joinable edit that has a step to join.
RichTextBox::FormatEdit::FormatEdit(RichTextBox& box)
    : box_(box), cursor_(box.document()), joined_(box.joinable_), undoable_(box.document()->availableUndoSteps() > 0) {
  ++box_.quiet_;
  if (joined_ && undoable_) {
    cursor_.joinPreviousEditBlock();
  } else {
    // Otherwise it opens a block of its own.
    cursor_.beginEditBlock();
  }
}

RichTextBox::FormatEdit::~FormatEdit() {
  cursor_.endEditBlock();
  // With no undo step before the change, the undo stack is emptied, so the change leaves no undo
  // step behind.
  if (!undoable_) box_.document()->clearUndoRedoStacks(QTextDocument::UndoStack);
  // The destructor must run on the same box as the constructor so that quiet_ comes back to its
  // earlier value.
  --box_.quiet_;
}

template <typename Edit>
void RichTextBox::JoinableEdit(Edit edit) {
  // The edit block makes the edit's undo step one that the colouring can join;
  // the change is reported when the block closes.
  const bool outer = joinable_;
  // The earlier value is put back afterwards, so a JoinableEdit nested in another keeps the outer
  // one joinable to the end.
  joinable_ = true;
  QTextCursor block(document());
  block.beginEditBlock();
  edit();
  block.endEditBlock();
  joinable_ = outer;
}

void RichTextBox::OnTextChanged() {
  // Changes made under ReplaceAll, FormatEdit or the format mergers are reported by their caller,
  // if at all.
  if (quiet_ > 0) return;
  // Only a change of the characters is a change of the text; a change of
  // their formats (also one that undo takes back) is not. An edit (typing,
  // pasting, a replaced selection) is one even when it puts back the same
  // characters: they come with the format before them.
  const bool edited = std::exchange(edited_, false);
  QString text = Text();
  // A format-only change leaves both the text and the edited mark unchanged, so it emits nothing.
  if (text == reportedText_ && !edited) return;
  reportedText_ = std::move(text);
  // The caret has already moved with the edit: report that first, so that a
  // listener sees the caret before and after the edit when the text changes.
  ReportSelection();
  emit Change();
}

// Emits SelChange only when start or length differs from the last report, so repeated Qt signals
// for one move give one event.
void RichTextBox::ReportSelection() {
  const int start = SelStart();
  const int length = SelLength();
  if (start == lastSelStart_ && length == lastSelLength_) return;
  lastSelStart_ = start;
  lastSelLength_ = length;
  emit SelChange();
}

// The document counts one more character than the text, the final paragraph separator, so an empty
// box gives 1 - 1 = 0.
int RichTextBox::TextLength() const { return document()->characterCount() - 1; }

// --- Text ------------------------------------------------------------------

QString RichTextBox::Text() const { return toPlainText(); }

void RichTextBox::ReplaceAll(const QString& text, bool rich) {
  // Keeps OnTextChanged silent during the load; the single Change is emitted below once the load
  // is done.
  ++quiet_;
  if (rich) {
    setHtml(text);
  } else {
    // The new text starts with plain formats: none of the old text's colours,
    // fonts or protection is carried over (QTextEdit::setPlainText would give
    // it the format at the caret).
    document()->setPlainText(text);
  }
  // The caret at the start, with no format of its own left for typing.
  setTextCursor(QTextCursor(document()));
  // quiet_ is lowered before the report, so that later edits are reported again.
  --quiet_;
  // A replaced text is a change even when it reads the same.
  reportedText_ = Text();
  ReportSelection();
  emit Change();
}

void RichTextBox::SetText(const QString& text) { ReplaceAll(text, false); }

QString RichTextBox::TextRTF() const { return toHtml(); }

void RichTextBox::SetTextRTF(const QString& richText) { ReplaceAll(richText, true); }

// --- Settings --------------------------------------------------------------

void RichTextBox::SetAutoVerbMenu(bool on) {
  // With the menu off, no context menu opens at all.
  autoVerbMenu_ = on;
  setContextMenuPolicy(on ? Qt::DefaultContextMenu : Qt::PreventContextMenu);
}

void RichTextBox::SetBackColor(OleColor colour) {
  backColor_ = colour;
  ApplyPalette();
}

void RichTextBox::SetBorderStyle(std::int32_t style) {
  // Only 0 (no frame) and 1 (sunken panel) are accepted; any other value raises 380 and leaves the
  // border as it was.
  if (style != 0 && style != 1) Raise(ErrorNumber::InvalidPropertyValue);
  borderStyle_ = style;
  setFrameStyle(style == 0 ? QFrame::NoFrame : QFrame::StyledPanel | QFrame::Sunken);
}

void RichTextBox::SetBulletIndent(float twips) {
  bulletIndent_ = twips;
  // One level of a bulleted list is indented by it; Qt's own width otherwise.
  constexpr double kQtIndentWidth = 40;
  // A twips value of zero or below puts back the fixed width of 40 pixels instead of the earlier
  // setting.
  document()->setIndentWidth(twips > 0 ? PixelsOf(twips) : kQtIndentWidth);
}

void RichTextBox::SetEnabled(bool on) {
  enabled_ = on;
  // The flag is kept apart from the widget's state so that the property reads back the value that
  // was set.
  setEnabled(on);
}

void RichTextBox::SetFileName(const QString& path) {
  // An empty path only forgets the name; the text stays.
  if (path.isEmpty()) {
    fileName_.clear();
    return;
  }
  // -1 lets LoadContent choose rich or plain from the file's content, and fileName_ changes only
  // when the load succeeds.
  LoadContent(path, -1);
}

void RichTextBox::SetHideSelection(bool on) {
  hideSelection_ = on;
  ApplyPalette();
}

void RichTextBox::SetLocked(bool on) {
  locked_ = on;
  // setReadOnly alone would leave the caret out of keyboard reach, hence the flags below.
  setReadOnly(on);
  // A locked box still has a caret that the operator moves and selects with.
  if (on) setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  // Pointer 0 depends on locked_, so the pointer is chosen again.
  ApplyPointer();
}

void RichTextBox::SetMaxLength(std::int32_t length) {
  // Zero is accepted and means no limit, as RoomLeft and EditAllowed read it.
  if (length < 0) Raise(ErrorNumber::InvalidPropertyValue);
  maxLength_ = length;
}

void RichTextBox::SetMouseIcon(const QPixmap& icon) {
  mouseIcon_ = icon;
  ApplyPointer();
}

void RichTextBox::SetMousePointer(std::int32_t pointer) {
  // Values 0 to 15 index the shapes in ApplyPointer; PointerCustom uses the icon; anything else
  // raises 380.
  if ((pointer < 0 || pointer > 15) && pointer != Rtf::PointerCustom) Raise(ErrorNumber::InvalidPropertyValue);
  mousePointer_ = pointer;
  ApplyPointer();
}

void RichTextBox::SetRightMargin(float twips) {
  rightMargin_ = twips;
  // A positive margin wraps at a fixed width of at least 1 pixel; zero or less wraps at the
  // widget's width.
  if (twips > 0) {
    setLineWrapMode(QTextEdit::FixedPixelWidth);
    setLineWrapColumnOrWidth(std::max(1, static_cast<int>(std::lround(PixelsOf(twips)))));
  } else {
    setLineWrapMode(QTextEdit::WidgetWidth);
  }
}

void RichTextBox::ApplyPalette() {
  QPalette p = QApplication::palette(this);
  // With the system flag set, the low byte names a palette colour of this box instead of an RGB
  // value.
  if (backColor_ & kSystemColourFlag) {
    const QColor c = SystemColour(backColor_, p);
    p.setColor(QPalette::Base, c);
  } else {
    p.setColor(QPalette::Base, ColourOf(backColor_));
  }
  // The inactive highlight is painted in the base and text colours, so the selection blends into
  // the text when the focus is elsewhere.
  if (hideSelection_) {
    // Without the focus the selection is not shown.
    p.setColor(QPalette::Inactive, QPalette::Highlight, p.color(QPalette::Inactive, QPalette::Base));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText, p.color(QPalette::Inactive, QPalette::Text));
  }
  // The palette is rebuilt from the application palette each time, so a background change and a
  // hide-selection change never undo each other.
  setPalette(p);
}

void RichTextBox::ApplyPointer() {
  // clang-format off
  static constexpr Qt::CursorShape kShapes[] = {
      Qt::IBeamCursor,     Qt::ArrowCursor,   Qt::CrossCursor,    Qt::IBeamCursor,   Qt::ArrowCursor,
      Qt::SizeAllCursor,   Qt::SizeBDiagCursor, Qt::SizeVerCursor, Qt::SizeFDiagCursor, Qt::SizeHorCursor,
      Qt::UpArrowCursor,   Qt::WaitCursor,    Qt::ForbiddenCursor, Qt::BusyCursor,    Qt::WhatsThisCursor,
      Qt::SizeAllCursor};
  // A custom pointer with no icon falls back to the widget's default cursor.
  if (mousePointer_ == Rtf::PointerCustom) {
    if (mouseIcon_.isNull()) {
      viewport()->unsetCursor();
    } else {
      viewport()->setCursor(QCursor(mouseIcon_));
    }
  } else if (mousePointer_ == 0) {
    // clang-format on
    viewport()->setCursor(locked_ ? Qt::ArrowCursor : Qt::IBeamCursor);
  } else {
    // mousePointer_ is 1 to 15 here, as SetMousePointer ensures, and each of these indexes one of
    // the 16 entries.
    viewport()->setCursor(kShapes[mousePointer_]);
  }
}

// --- Selection --------------------------------------------------------------

std::int32_t RichTextBox::SelStart() const { return textCursor().selectionStart(); }

// Never negative: a selection made backwards still measures from its lower end.
std::int32_t RichTextBox::SelLength() const {
  const QTextCursor c = textCursor();
  return c.selectionEnd() - c.selectionStart();
}

void RichTextBox::SetSelStart(std::int32_t start) {
  // A start past the end is moved to the end instead of raising; this also drops the selection.
  if (start < 0) Raise(ErrorNumber::InvalidPropertyValue);
  QTextCursor c = textCursor();
  // Only the start is given, so the anchor and caret meet and the selection length becomes 0.
  c.setPosition(std::min(start, TextLength()));
  setTextCursor(c);
}

void RichTextBox::SetSelLength(std::int32_t length) {
  if (length < 0) Raise(ErrorNumber::InvalidPropertyValue);
  const int start = SelStart();
  QTextCursor c = textCursor();
  c.setPosition(start);
  // The sum is taken in 64 bits, so a length near the int32 maximum clamps to the text length
  // instead of wrapping.
  c.setPosition(static_cast<int>(std::min<qint64>(qint64{start} + length, TextLength())), QTextCursor::KeepAnchor);
  setTextCursor(c);
}

QString RichTextBox::SelText() const {
  // The box's own line ends, as in Text().
  QString t = textCursor().selectedText();
  // Qt returns paragraph and line breaks as U+2029 and U+2028; both become '\n' here.
  t.replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
  return t;
}

void RichTextBox::SetSelText(const QString& text) {
  // insertText replaces the selection and leaves the caret after the new text; an empty string
  // deletes the selection.
  JoinableEdit([&] {
    QTextCursor c = textCursor();
    c.insertText(text);
    setTextCursor(c);
  });
}

QString RichTextBox::SelRTF() const { return textCursor().selection().toHtml(); }

void RichTextBox::SetSelRTF(const QString& richText) {
  JoinableEdit([&] {
    QTextCursor c = textCursor();
    c.insertHtml(richText);
    setTextCursor(c);
  });
}

// Returns the format of the fragment that holds the position; a position with no fragment, such as
// the end of a block or an empty block, gets the block's character format.
QTextCharFormat RichTextBox::FormatAt(int position) const {
  const QTextBlock b = document()->findBlock(position);
  for (auto it = b.begin(); !it.atEnd(); ++it) {
    const QTextFragment f = it.fragment();
    if (f.contains(position)) return f.charFormat();
  }
  return b.charFormat();
}

// Every fragment that overlaps [start, end) contributes its format, so the callers can tell a
// mixed selection apart.
QList<QTextCharFormat> RichTextBox::SelFormats() const {
  const QTextCursor c = textCursor();
  // With no selection the format at the caret stands in, so the list is never empty.
  if (!c.hasSelection()) return {c.charFormat()};
  const int start = c.selectionStart();
  const int end = c.selectionEnd();
  QList<QTextCharFormat> formats;
  for (QTextBlock b = document()->findBlock(start); b.isValid() && b.position() < end; b = b.next()) {
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      if (f.position() < end && f.position() + f.length() > start) formats.append(f.charFormat());
    }
  }
  if (formats.isEmpty()) formats.append(c.charFormat());  // only line ends selected
  return formats;
}

// Blocks from the one holding the selection start through the one holding its end; a bare caret
// yields one block.
QList<QTextBlock> RichTextBox::SelBlocks() const {
  const QTextCursor c = textCursor();
  QList<QTextBlock> blocks;
  const QTextBlock last = document()->findBlock(c.selectionEnd());
  for (QTextBlock b = document()->findBlock(c.selectionStart()); b.isValid(); b = b.next()) {
    blocks.append(b);
    if (b == last) break;
  }
  return blocks;
}

QTextBlockFormat RichTextBox::FirstSelBlockFormat() const {
  // The paragraph properties read this first block only, even when the selection spans several.
  return document()->findBlock(textCursor().selectionStart()).blockFormat();
}

void RichTextBox::MergeSelFormat(const QTextCharFormat& format) {
  // mergeCurrentCharFormat applies to the selection, or to the typing format when nothing is
  // selected.
  ++quiet_;
  mergeCurrentCharFormat(format);
  --quiet_;
}

void RichTextBox::MergeSelBlockFormat(const std::function<void(QTextBlockFormat&)>& change) {
  ++quiet_;
  // One edit block makes the change to all selected paragraphs a single undo step.
  QTextCursor edit(document());
  edit.beginEditBlock();
  for (const QTextBlock& b : SelBlocks()) {
    QTextBlockFormat f = b.blockFormat();
    change(f);
    edit.setPosition(b.position());
    edit.setBlockFormat(f);
  }
  edit.endEditBlock();
  --quiet_;
}

// Returns an empty QVariant when the selected characters differ in colour; otherwise the uint
// value. A format without a foreground counts as the palette's text colour.
QVariant RichTextBox::SelColor() const {
  const QColor plain = palette().color(QPalette::Text);
  std::optional<OleColor> value;
  for (const QTextCharFormat& f : SelFormats()) {
    const OleColor c = OleOf(f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color() : plain);
    if (value && *value != c) return {};
    value = c;
  }
  // SelFormats never returns an empty list, so value is always set here.
  return QVariant::fromValue<uint>(*value);
}

void RichTextBox::SetSelColor(const QVariant& colour) {
  bool ok = false;
  // Any value that converts to uint is taken; the high byte goes unread in ColourOf, so a
  // system-colour value is not resolved here.
  const uint value = colour.toUInt(&ok);
  if (!ok) Raise(ErrorNumber::InvalidPropertyValue);
  QTextCharFormat f;
  f.setForeground(ColourOf(value));
  MergeSelFormat(f);
}

// The four style getters read the first selected format only, so a mixed selection reports the
// state of its first run.
bool RichTextBox::SelBold() const { return SelFormats().first().fontWeight() >= QFont::Bold; }
void RichTextBox::SetSelBold(bool on) {
  QTextCharFormat f;
  f.setFontWeight(on ? QFont::Bold : QFont::Normal);
  MergeSelFormat(f);
}
bool RichTextBox::SelItalic() const { return SelFormats().first().fontItalic(); }
void RichTextBox::SetSelItalic(bool on) {
  QTextCharFormat f;
  f.setFontItalic(on);
  MergeSelFormat(f);
}
bool RichTextBox::SelStrikethru() const { return SelFormats().first().fontStrikeOut(); }
void RichTextBox::SetSelStrikethru(bool on) {
  QTextCharFormat f;
  f.setFontStrikeOut(on);
  MergeSelFormat(f);
}
bool RichTextBox::SelUnderline() const { return SelFormats().first().fontUnderline(); }
void RichTextBox::SetSelUnderline(bool on) {
  QTextCharFormat f;
  f.setFontUnderline(on);
  MergeSelFormat(f);
}

std::int32_t RichTextBox::SelAlignment() const {
  // Trailing is read as right and centre as centre; left, leading and justified paragraphs all
  // read as left.
  const Qt::Alignment a = FirstSelBlockFormat().alignment() & Qt::AlignHorizontal_Mask;
  if (a & (Qt::AlignRight | Qt::AlignTrailing)) return Rtf::AlignRight;
  if (a & Qt::AlignHCenter) return Rtf::AlignCenter;
  return Rtf::AlignLeft;
}

void RichTextBox::SetSelAlignment(std::int32_t alignment) {
  Qt::Alignment a;
  switch (alignment) {
    case Rtf::AlignLeft: a = Qt::AlignLeft; break;
    case Rtf::AlignRight: a = Qt::AlignRight; break;
    case Rtf::AlignCenter: a = Qt::AlignHCenter; break;
    // Raise never returns, so a is always set when MergeSelBlockFormat runs.
    default: Raise(ErrorNumber::InvalidPropertyValue);
  }
  MergeSelBlockFormat([a](QTextBlockFormat& f) { f.setAlignment(a); });
}

// Returns false when no selected paragraph is in a list, true when all are, and an empty QVariant
// for a mix.
QVariant RichTextBox::SelBullet() const {
  int inList = 0;
  const QList<QTextBlock> blocks = SelBlocks();
  for (const QTextBlock& b : blocks) inList += b.textList() != nullptr;
  if (inList == 0) return false;
  if (inList == blocks.size()) return true;
  return {};
}

void RichTextBox::SetSelBullet(const QVariant& on) {
  ++quiet_;
  QTextCursor edit(document());
  edit.beginEditBlock();
  QTextList* list = nullptr;
  for (const QTextBlock& b : SelBlocks()) {
    QTextList* current = b.textList();
    // A missing or null argument converts to false and removes bullets.
    if (on.toBool()) {
      // Paragraphs that are already in a list keep that list.
      if (current) continue;
      // The first paragraph outside a list starts a new disc list one level deep, and the later
      // ones join it, so two separated runs end up in one list.
      if (!list) {
        edit.setPosition(b.position());
        QTextListFormat format;
        format.setStyle(QTextListFormat::ListDisc);
        format.setIndent(1);
        list = edit.createList(format);
      } else {
        list->add(b);
      }
    } else if (current) {
      // A paragraph taken out of its list keeps the list indent unless it is reset as well.
      current->remove(b);
      QTextBlockFormat f = b.blockFormat();
      f.setIndent(0);
      edit.setPosition(b.position());
      edit.setBlockFormat(f);
    }
  }
  edit.endEditBlock();
  --quiet_;
}

QVariant RichTextBox::SelCharOffset() const {
  std::optional<int> value;
  for (const QTextCharFormat& f : SelFormats()) {
    // A paragraph without the property reads as 0, the same as one set to 0.
    const int v = f.intProperty(kCharOffsetProperty);
    if (value && *value != v) return {};
    value = v;
  }
  return *value;
}

void RichTextBox::SetSelCharOffset(const QVariant& twips) {
  // A missing argument means 0; the sign picks the drawing: positive draws superscript, negative
  // subscript and 0 normal.
  const int v = IntArgument(twips, 0);
  QTextCharFormat f;
  f.setProperty(kCharOffsetProperty, v);
  f.setVerticalAlignment(v > 0   ? QTextCharFormat::AlignSuperScript
                         : v < 0 ? QTextCharFormat::AlignSubScript
                                 : QTextCharFormat::AlignNormal);
  MergeSelFormat(f);
}

QVariant RichTextBox::SelProtected() const {
  std::optional<bool> value;
  for (const QTextCharFormat& f : SelFormats()) {
    const bool v = f.boolProperty(kProtectedProperty);
    if (value && *value != v) return {};
    value = v;
  }
  return *value;
}

void RichTextBox::SetSelProtected(const QVariant& on) {
  QTextCharFormat f;
  f.setProperty(kProtectedProperty, on.toBool());
  MergeSelFormat(f);
}

std::int16_t RichTextBox::SelTabCount() const {
  return static_cast<std::int16_t>(FirstSelBlockFormat().tabPositions().size());
}

// Surplus tabs are dropped from the end; missing ones are added one default step after the last.
// On a paragraph with no tabs, a count of 3 gives 720, 1440 and 2160 twips.
void RichTextBox::SetSelTabCount(std::int16_t count) {
  if (count < 0 || count > Rtf::MaxTabs) Raise(ErrorNumber::InvalidPropertyValue);
  MergeSelBlockFormat([count](QTextBlockFormat& f) {
    QList<QTextOption::Tab> tabs = f.tabPositions();
    while (tabs.size() > count) tabs.removeLast();
    while (tabs.size() < count) {
      const double last = tabs.isEmpty() ? 0 : tabs.last().position;
      tabs.append(QTextOption::Tab(last + PixelsOf(kDefaultTabSpacingTwips), QTextOption::LeftTab));
    }
    f.setTabPositions(tabs);
  });
}

std::int16_t RichTextBox::SelTabs(std::int16_t index) const {
  const QList<QTextOption::Tab> tabs = FirstSelBlockFormat().tabPositions();
  // The index is checked against the tabs of the first selected paragraph only.
  if (index < 0 || index >= tabs.size()) Raise(ErrorNumber::InvalidPropertyArrayIndex);
  return ToInt16(TwipsOf(tabs[index].position));
}

void RichTextBox::SetSelTabs(std::int16_t index, std::int16_t twips) {
  // The bound is again the first paragraph's count; a later paragraph with fewer tabs is left as
  // it is instead of raising.
  if (index < 0 || index >= SelTabCount()) Raise(ErrorNumber::InvalidPropertyArrayIndex);
  MergeSelBlockFormat([index, twips](QTextBlockFormat& f) {
    QList<QTextOption::Tab> tabs = f.tabPositions();
    if (index >= tabs.size()) return;
    tabs[index].position = PixelsOf(twips);
    f.setTabPositions(tabs);
  });
}

// The first line starts at SelIndent; the lines after it SelHangingIndent
// further right.
std::int16_t RichTextBox::SelIndent() const {
  const QTextBlockFormat f = FirstSelBlockFormat();
  // Qt draws the first line at leftMargin + textIndent, and that sum is reported as SelIndent.
  return ToInt16(TwipsOf(f.leftMargin() + f.textIndent()));
}

void RichTextBox::SetSelIndent(std::int16_t twips) {
  MergeSelBlockFormat([twips](QTextBlockFormat& f) {
    // The hanging amount is kept by moving the left margin only. For example, with a hanging
    // indent of 360 twips, setting an indent of 720 gives a left margin of 1080 and a text indent
    // of -360, so the first line starts at 720.
    const double hanging = -f.textIndent();
    f.setLeftMargin(PixelsOf(twips) + hanging);
  });
}

// A hanging indent is stored as a negative text indent, so it is read back with its sign turned.
std::int16_t RichTextBox::SelHangingIndent() const { return ToInt16(TwipsOf(-FirstSelBlockFormat().textIndent())); }

void RichTextBox::SetSelHangingIndent(std::int16_t twips) {
  MergeSelBlockFormat([twips](QTextBlockFormat& f) {
    // The first line keeps its place: the margin grows by exactly as much as the text indent
    // shrinks.
    const double first = f.leftMargin() + f.textIndent();
    f.setTextIndent(-PixelsOf(twips));
    f.setLeftMargin(first + PixelsOf(twips));
  });
}

std::int16_t RichTextBox::SelRightIndent() const { return ToInt16(TwipsOf(FirstSelBlockFormat().rightMargin())); }

void RichTextBox::SetSelRightIndent(std::int16_t twips) {
  MergeSelBlockFormat([twips](QTextBlockFormat& f) { f.setRightMargin(PixelsOf(twips)); });
}

// --- Methods ----------------------------------------------------------------

std::int32_t RichTextBox::Find(const QString& text, const QVariant& start, const QVariant& end,
                               const QVariant& options) {
  const int length = TextLength();
  // A missing start means the selection start; both bounds are clamped into the text instead of
  // raising.
  const int from = std::clamp(IntArgument(start, SelStart()), 0, length);
  const int to = std::clamp(IntArgument(end, length), 0, length);
  const int opts = IntArgument(options, 0);
  // An empty search text or a start past the end gives -1 without searching.
  if (text.isEmpty() || from > to) return -1;
  QTextDocument::FindFlags flags;
  if (opts & Rtf::FindWholeWord) flags |= QTextDocument::FindWholeWords;
  if (opts & Rtf::FindMatchCase) flags |= QTextDocument::FindCaseSensitively;
  const QTextCursor found = document()->find(text, from, flags);
  // The match must end by the end bound. For example, in "abcabc" a search for "c" from 3 to 5
  // finds the c at 5, which ends at 6, so the result is -1.
  if (found.isNull() || found.selectionEnd() > to) return -1;
  // Unless FindNoHighlight is set, a match becomes the selection; the return value is its start
  // either way.
  if (!(opts & Rtf::FindNoHighlight)) {
    QTextCursor c = textCursor();
    c.setPosition(found.selectionStart());
    c.setPosition(found.selectionEnd(), QTextCursor::KeepAnchor);
    setTextCursor(c);
  }
  return found.selectionStart();
}

std::int32_t RichTextBox::GetLineFromChar(std::int32_t position) const {
  const int p = std::clamp(position, 0, TextLength());
  const QTextBlock target = document()->findBlock(p);
  // Lines as drawn: a paragraph that wraps counts each of its lines.
  document()->documentLayout()->blockBoundingRect(target);
  int line = 0;
  for (QTextBlock b = document()->begin(); b.isValid() && b != target; b = b.next()) {
    // Each block counts at least one line, even when it has no layout yet.
    line += std::max(1, b.layout() ? b.layout()->lineCount() : 0);
  }
  const QTextLayout* layout = target.layout();
  if (layout && layout->lineCount() > 0) {
    const QTextLine l = layout->lineForTextPosition(p - target.position());
    if (l.isValid()) line += l.lineNumber();
  }
  return line;
}

void RichTextBox::LoadContent(const QString& path, int fileType) {
  QFile file(path);
  // A missing file raises 53, and a file that cannot be opened or read raises 75, before anything
  // in the box changes.
  if (!file.exists()) Raise(ErrorNumber::FileNotFound);
  if (!file.open(QIODevice::ReadOnly)) Raise(ErrorNumber::PathFileAccess);
  // The bytes are always decoded as UTF-8, whatever the type.
  const QString content = QString::fromUtf8(file.readAll());
  if (file.error() != QFileDevice::NoError) Raise(ErrorNumber::PathFileAccess);
  const bool looksRich = Qt::mightBeRichText(content);
  // Loading as rich text demands content that looks like markup, or 321 is raised; plain text
  // accepts anything.
  if (fileType == Rtf::FileRtf && !looksRich) Raise(ErrorNumber::InvalidFileFormat);
  fileName_ = path;
  // With no type given (-1), the content's look decides between rich and plain.
  ReplaceAll(content, fileType == Rtf::FileRtf || (fileType < 0 && looksRich));
}

void RichTextBox::LoadFile(const QString& path, const QVariant& fileType) {
  // A missing type means rich text; only the rich and plain types are accepted.
  const int type = IntArgument(fileType, Rtf::FileRtf);
  if (type != Rtf::FileRtf && type != Rtf::FileText) Raise(ErrorNumber::InvalidPropertyValue);
  LoadContent(path, type);
}

void RichTextBox::SaveFile(const QString& path, const QVariant& flags) const {
  const int type = IntArgument(flags, Rtf::FileRtf);
  if (type != Rtf::FileRtf && type != Rtf::FileText) Raise(ErrorNumber::InvalidPropertyValue);
  // Written beside the old file and put in its place only when complete.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) Raise(ErrorNumber::PathFileAccess);
  // Rich text is saved as the document's HTML, plain text as its characters; both are encoded as
  // UTF-8.
  const QByteArray data = (type == Rtf::FileRtf ? toHtml() : toPlainText()).toUtf8();
  // A short write or a failed commit raises 75; the earlier file is only replaced on commit.
  if (file.write(data) != data.size() || !file.commit()) Raise(ErrorNumber::PathFileAccess);
}

void RichTextBox::Refresh() { viewport()->update(); }

void RichTextBox::SelPrint(QPagedPaintDevice* device, const QVariant& /*startDocument*/) const {
  if (!device) Raise(ErrorNumber::InvalidPropertyValue);
  const QTextCursor c = textCursor();
  // With no selection the whole document is printed.
  if (!c.hasSelection()) {
    document()->print(device);
    return;
  }
  // The selection is copied into a separate document with the same default font, and only that
  // copy is printed.
  QTextDocument part;
  part.setDefaultFont(document()->defaultFont());
  QTextCursor(&part).insertFragment(c.selection());
  part.print(device);
}

void RichTextBox::Span(const QString& characterSet, const QVariant& forward, const QVariant& negate) {
  const bool ahead = FlagArgument(forward, true);
  const bool outside = FlagArgument(negate, false);
  const QString text = Text();
  // negate turns the test around: it then spans characters outside the set.
  const auto wanted = [&](int i) { return characterSet.contains(text.at(i)) != outside; };
  int start = SelStart();
  int end = start + SelLength();
  // Only one end of the selection moves. For example, in "ab  cd" with the caret at 2 and the set
  // " ", spanning forward selects 2 to 4.
  if (ahead) {
    while (end < text.size() && wanted(end)) ++end;
  } else {
    while (start > 0 && wanted(start - 1)) --start;
  }
  QTextCursor c = textCursor();
  c.setPosition(start);
  c.setPosition(end, QTextCursor::KeepAnchor);
  setTextCursor(c);
}

void RichTextBox::UpTo(const QString& characterSet, const QVariant& forward, const QVariant& negate) {
  const bool ahead = FlagArgument(forward, true);
  const bool outside = FlagArgument(negate, false);
  const QString text = Text();
  const auto stop = [&](int i) { return characterSet.contains(text.at(i)) != outside; };
  int p;
  // Forward starts after the selection and backward before it; the caret stops at the first
  // stopping character, or at the text's end or start.
  if (ahead) {
    p = SelStart() + SelLength();
    while (p < text.size() && !stop(p)) ++p;
  } else {
    p = SelStart();
    while (p > 0 && !stop(p - 1)) --p;
  }
  // The selection is dropped: the result is a bare caret at p.
  QTextCursor c = textCursor();
  c.setPosition(p);
  setTextCursor(c);
}

void RichTextBox::SetRedraw(bool on) {
  setUpdatesEnabled(on);
  // Turning drawing back on repaints at once, so changes made while it was off show up.
  if (on) viewport()->update();
}

// --- Events -----------------------------------------------------------------

int RichTextBox::RoomLeft() const {
  // A limit of 0 means no limit.
  if (maxLength_ <= 0) return std::numeric_limits<int>::max();
  // The selection is replaced by what comes in, so its length counts as free room. For example, a
  // limit of 10 with 8 characters and 3 selected leaves 10 - 5 = 5.
  return std::max(0, maxLength_ - (TextLength() - SelLength()));
}

bool RichTextBox::RangeProtected(int from, int to) const {
  // An empty range is refused only when the characters on both sides are protected; typing next to
  // a single protected character is allowed.
  if (from == to) {
    // Typing between two protected characters.
    return from > 0 && from < TextLength() && FormatAt(from - 1).boolProperty(kProtectedProperty) &&
           FormatAt(from).boolProperty(kProtectedProperty);
  }
  // A range is refused when any one character in it is protected.
  for (int p = from; p < to; ++p) {
    if (FormatAt(p).boolProperty(kProtectedProperty)) return true;
  }
  return false;
}

bool RichTextBox::EditAllowed(int from, int to, int inserted) const {
  if (locked_) return false;
  // The sum is taken in 64 bits; deletions and formats never hit the limit, since they insert
  // nothing.
  if (maxLength_ > 0 && inserted > 0 && qint64{TextLength()} - (to - from) + inserted > maxLength_) return false;
  return !RangeProtected(from, to);
}

bool RichTextBox::AcceptsTyping(const QString& text) const {
  const QTextCursor c = textCursor();
  // Judges typing that replaces the current selection.
  return EditAllowed(c.selectionStart(), c.selectionEnd(), static_cast<int>(text.size()));
}

bool RichTextBox::TypedKeyAllowed(QKeyEvent* e) const {
  if (locked_) return true;  // the box itself refuses every edit
  const QString text = e->text();
  const bool newLine = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
  // Return or Enter always types one character; other text counts only when it is printable or a
  // tab and no Ctrl or Meta is held.
  const bool types = newLine || (!text.isEmpty() && (text.at(0).isPrint() || text.at(0) == u'\t') &&
                                 !(e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)));
  const bool deletes = e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete || e->matches(QKeySequence::Cut) ||
                       e->matches(QKeySequence::DeleteStartOfWord) || e->matches(QKeySequence::DeleteEndOfWord) ||
                       e->matches(QKeySequence::DeleteCompleteLine);
  // Keys that neither type nor delete, such as arrows, always go through.
  if (!types && !deletes) return true;
  const int inserted = newLine ? 1 : (types ? static_cast<int>(text.size()) : 0);

  QTextCursor w = textCursor();
  // With no selection, the range a delete key would remove is measured first, so the protection
  // test sees the characters that would go.
  if (!w.hasSelection()) {
    if (e->matches(QKeySequence::DeleteStartOfWord)) {
      w.movePosition(QTextCursor::PreviousWord, QTextCursor::KeepAnchor);
    } else if (e->matches(QKeySequence::DeleteEndOfWord)) {
      w.movePosition(QTextCursor::NextWord, QTextCursor::KeepAnchor);
    } else if (e->matches(QKeySequence::DeleteCompleteLine)) {
      w.movePosition(QTextCursor::StartOfBlock);
      w.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    } else if (e->key() == Qt::Key_Backspace) {
      w.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
    } else if (e->key() == Qt::Key_Delete) {
      w.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    }
  }
  return EditAllowed(w.selectionStart(), w.selectionEnd(), inserted);
}

void RichTextBox::keyPressEvent(QKeyEvent* e) {
  // pressed keeps the code from before the signal; if a listener turns keyCode to 0, the key goes
  // no further.
  qint16 keyCode = VirtualKeyOf(e);
  qint16 shift = ShiftStateOf(e->modifiers());
  const qint16 pressed = keyCode;
  emit KeyDown(keyCode, shift);
  if (pressed != 0 && keyCode == 0) {
    e->accept();  // the listener took the key
    return;
  }

  const QList<uint> typed = e->text().toUcs4();
  // Only one typed character reaches KeyPress; the delete character 0x7F is passed over.
  if (typed.size() == 1 && typed.first() != 0x7F) {
    const char32_t ch = typed.first();
    const int ansi = UnicodeToAnsi(ch);
    // A character with no ANSI code reaches the listener as '?'.
    qint16 keyAscii = static_cast<qint16>(ansi >= 0 ? ansi : '?');
    const qint16 before = keyAscii;
    emit KeyPress(keyAscii);
    // A KeyPress that sets the code to 0 swallows the key.
    if (keyAscii == 0) {
      e->accept();
      return;
    }
    // A changed code is typed in place of the key: the new code is turned back into a character,
    // for example 'a' (97) made 65 types 'A', and the changed key still faces the same checks.
    if (keyAscii != before) {
      const char32_t changed = AnsiToUnicode(static_cast<Byte>(keyAscii & 0xFF));
      QKeyEvent replaced(QEvent::KeyPress, KeyOfCharacter(changed), Qt::NoModifier, QString::fromUcs4(&changed, 1));
      if (TypedKeyAllowed(&replaced)) JoinableEdit([&] { QTextEdit::keyPressEvent(&replaced); });
      e->accept();
      return;
    }
  }
  // Locked, full or protected text refuses the key here; it is still marked accepted, so it does
  // not reach the parent.
  if (!TypedKeyAllowed(e)) {
    e->accept();
    return;
  }
  if (e->matches(QKeySequence::Undo) || e->matches(QKeySequence::Redo)) {
    // Undo and redo bring back the colours with the text.
    QTextEdit::keyPressEvent(e);
  } else {
    // Every other key, edit or not, runs inside a joinable edit.
    JoinableEdit([&] { QTextEdit::keyPressEvent(e); });
  }
}

void RichTextBox::keyReleaseEvent(QKeyEvent* e) {
  // Key release only reports; it changes no text.
  qint16 keyCode = VirtualKeyOf(e);
  qint16 shift = ShiftStateOf(e->modifiers());
  emit KeyUp(keyCode, shift);
  QTextEdit::keyReleaseEvent(e);
}

void RichTextBox::mousePressEvent(QMouseEvent* e) {
  qint16 button = ButtonsOf(e->button());
  qint16 shift = ShiftStateOf(e->modifiers());
  // Positions go to listeners in twips, as float.
  float x = static_cast<float>(TwipsOf(e->position().x()));
  float y = static_cast<float>(TwipsOf(e->position().y()));
  // A fresh press clears the double-click mark, so a plain click after a double click emits Click
  // again.
  doubleClicked_ = false;
  emit MouseDown(button, shift, x, y);
  QTextEdit::mousePressEvent(e);
}

void RichTextBox::mouseMoveEvent(QMouseEvent* e) {
  qint16 button = ButtonsOf(e->buttons());
  qint16 shift = ShiftStateOf(e->modifiers());
  float x = static_cast<float>(TwipsOf(e->position().x()));
  float y = static_cast<float>(TwipsOf(e->position().y()));
  emit MouseMove(button, shift, x, y);
  QTextEdit::mouseMoveEvent(e);
}

void RichTextBox::mouseReleaseEvent(QMouseEvent* e) {
  // e->button() holds only the button just released, while MouseMove reports all held buttons.
  qint16 button = ButtonsOf(e->button());
  qint16 shift = ShiftStateOf(e->modifiers());
  float x = static_cast<float>(TwipsOf(e->position().x()));
  float y = static_cast<float>(TwipsOf(e->position().y()));
  emit MouseUp(button, shift, x, y);
  QTextEdit::mouseReleaseEvent(e);
  // The release that ends a double click is no click of its own.
  if (e->button() == Qt::LeftButton && !doubleClicked_) emit Click();
  doubleClicked_ = false;
}

void RichTextBox::mouseDoubleClickEvent(QMouseEvent* e) {
  // Marks the double click so that the release that follows emits no Click.
  doubleClicked_ = true;
  emit DblClick();
  QTextEdit::mouseDoubleClickEvent(e);
}

void RichTextBox::insertFromMimeData(const QMimeData* source) {
  const QTextCursor c = textCursor();
  // A paste into or between protected characters is dropped entirely.
  if (RangeProtected(c.selectionStart(), c.selectionEnd())) return;
  const int room = RoomLeft();
  const QString plain = source->text();
  // When the plain text fits, the paste goes through as it is, formats included.
  if (plain.size() <= room) {
    JoinableEdit([&] { QTextEdit::insertFromMimeData(source); });
    return;
  }
  // Only what the length limit leaves room for, as plain text.
  int keep = room;
  // The cut never splits a surrogate pair. For example, with room for 3 and a pair at positions 2
  // and 3, only 2 units are kept.
  if (keep > 0 && plain.at(keep - 1).isHighSurrogate()) --keep;
  // SetSelText inserts the shortened part as plain text inside its own joinable edit.
  SetSelText(plain.left(keep));
}

}  // namespace zolt
