/*
 * Hosts a RichTextBox and colours each word of its text by its class: listed characters, key
 * names, Tab or blank separators and plain words. The inner box's Change drives rtb_Change, which
 * recolours the lines between the previous and the current selection start inside a FormatEdit, so
 * the colouring joins the operator's edit in undo. Busy_ holds that colouring off while the whole
 * text is replaced, and HighlightRefresh then colours everything once. Design properties and
 * methods pass to the inner box; run-time properties refuse design mode.
 */
#include "rtbSyntax.h"

#include <QApplication>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextFragment>
#include <algorithm>
#include <limits>

#include "highlight/ControlError.h"

namespace zolt {

namespace {

// The colours of the token classes, as red, green and blue parts.
constexpr const char* kCharColourText = "0,0,255";
constexpr const char* kKeyNameColourText = "255,0,0";
constexpr const char* kSeparatorColourText = "0,0,0";
constexpr const char* kPlainColourText = "0,0,0";

// A missing or non-numeric part counts as 0 and every part is clamped to 0..255, so "300,x" gives
// OleRgb(255, 0, 0).
OleColor ColourFromText(const QString& text) {
  const QStringList parts = text.split(u',');
  const auto part = [&](int i) { return i < parts.size() ? std::clamp(parts[i].trimmed().toInt(), 0, 255) : 0; };
  return OleRgb(part(0), part(1), part(2));
}

// The start of the block that rtb_Change colours: the start of the line that
// holds the character just before position a, a line's end counting as part
// of the line (so a position at the very start of a line takes in the line
// before it).
int BlockStart(const QString& t, int a) {
  // The guard keeps a - 2 from going negative, which lastIndexOf would count from the end of the
  // text.
  if (a <= 1) return 0;
  // In "ab\ncd\n", a = 3 (the start of "cd") searches back from index 1, finds no line end and
  // gives 0; a = 4 finds the one at 2 and gives 3.
  const qsizetype lineEnd = t.lastIndexOf(u'\n', a - 2);
  return lineEnd < 0 ? 0 : static_cast<int>(lineEnd) + 1;
}

// The end of that block: the end of the line that holds position b, its line
// end excluded; the end of the text when b lies beyond it.
int BlockEnd(const QString& t, int b, int length) {
  if (b > length) return length;
  // With the line end that rtb_Change appends at index length, one is always found here; in
  // "ab\ncd\n" (length 5), b = 1 gives 2 and b = 4 gives 5.
  const qsizetype lineEnd = t.indexOf(u'\n', b);
  return lineEnd < 0 ? length : static_cast<int>(lineEnd);
}

// What the settings read from the container's bag: a missing value, or one of
// a type that cannot stand for the setting, takes the default.
bool FlagOf(const PropertyBag& bag, const QString& name, bool def) {
  // A missing entry is an invalid QVariant, which cannot convert, so the default applies.
  const QVariant v = bag.value(name);
  return v.canConvert<bool>() ? v.toBool() : def;
}

std::int64_t NumberOf(const PropertyBag& bag, const QString& name, std::int64_t def) {
  bool ok = false;
  // ok stays false for a missing entry or for a non-number such as "abc".
  const qlonglong n = bag.value(name).toLongLong(&ok);
  return ok ? n : def;
}

std::int32_t Int32Of(const PropertyBag& bag, const QString& name, std::int32_t def) {
  // Outside the signed 32-bit range the default is taken, not the low bits: 3000000000 reads as
  // def.
  const std::int64_t n = NumberOf(bag, name, def);
  return n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max()
             ? def
             : static_cast<std::int32_t>(n);
}

// A colour is kept as a 32-bit value, signed or not.
OleColor ColourSettingOf(const PropertyBag& bag, const QString& name, OleColor def) {
  // Both readings of the same bits pass: -2147483643 and 2147483653 both become 0x80000005, the
  // window background, because the low 32 bits are kept.
  const std::int64_t n = NumberOf(bag, name, def);
  return n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::uint32_t>::max()
             ? def
             : static_cast<OleColor>(static_cast<std::uint64_t>(n) & 0xFFFFFFFFu);
}

float FloatOf(const PropertyBag& bag, const QString& name, float def) {
  bool ok = false;
  const float f = bag.value(name).toFloat(&ok);
  return ok ? f : def;
}

QString StringOf(const PropertyBag& bag, const QString& name) {
  // A value with no string form gives an empty name, which SetFileName takes as no file.
  const QVariant v = bag.value(name);
  return v.canConvert<QString>() ? v.toString() : QString();
}

QFont FontOf(const PropertyBag& bag, const QString& name, const QFont& def) {
  const QVariant v = bag.value(name);
  // Only a stored QFont counts; any other type, a font name string included, takes the given font.
  return v.metaType() == QMetaType::fromType<QFont>() ? v.value<QFont>() : def;
}

QPixmap PictureOf(const PropertyBag& bag, const QString& name) {
  const QVariant v = bag.value(name);
  if (v.metaType() == QMetaType::fromType<QPixmap>()) return v.value<QPixmap>();
  // Any other type gives a null pixmap, which WriteProperties leaves unwritten.
  if (v.metaType() == QMetaType::fromType<QImage>()) return QPixmap::fromImage(v.value<QImage>());
  return {};
}

// Whether every character from start up to end already shows the colour.
bool HasColour(const QTextDocument* doc, int start, int end, const QColor& colour) {
  // Fragments wholly outside [start, end) are skipped; one overlapping fragment without a solid
  // foreground of exactly that colour makes the answer false.
  for (QTextBlock b = doc->findBlock(start); b.isValid() && b.position() < end; b = b.next()) {
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      if (f.position() >= end || f.position() + f.length() <= start) continue;
      const QTextCharFormat format = f.charFormat();
      if (!format.hasProperty(QTextFormat::ForegroundBrush) || format.foreground().style() != Qt::SolidPattern ||
          format.foreground().color() != colour)
        return false;
    }
  }
  return true;
}

template <typename T>
void Put(PropertyBag& bag, const QString& name, const T& value, const T& def) {
  // Only values unlike the default are written; a missing entry reads back through the readers
  // above as that same default.
  if (!(value == def)) bag.insert(name, QVariant::fromValue(value));
}

}  // namespace

// Busy is set for the scope's life and cleared at its end, also when the
// inner box raises an error in between.
class rtbSyntax::BusyScope {
 public:
  // Busy_ is a flag, not a count: the end of any scope clears it, even while another scope is
  // still open.
  explicit BusyScope(rtbSyntax& c) : c_(c) { c_.Busy_ = true; }
  ~BusyScope() { c_.Busy_ = false; }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  rtbSyntax& c_;
};

rtbSyntax::rtbSyntax(QWidget* parent) : QWidget(parent) {
  rtb_ = new RichTextBox(this);
  rtb_->setObjectName(QStringLiteral("rtb"));
  setFocusProxy(rtb_);
  connect(rtb_, &RichTextBox::Change, this, &rtbSyntax::rtb_Change);
  connect(rtb_, &RichTextBox::SelChange, this, &rtbSyntax::rtb_SelChange);
  connect(rtb_, &RichTextBox::KeyDown, this, &rtbSyntax::rtb_KeyDown);
  connect(rtb_, &RichTextBox::Click, this, [this] { emit Click(); });
  connect(rtb_, &RichTextBox::DblClick, this, [this] { emit DblClick(); });
  // References pass through both ways, so an outer handler that changes a key code, button or
  // position changes the variables the inner box emitted.
  connect(rtb_, &RichTextBox::KeyUp, this, [this](qint16& k, qint16& s) { emit KeyUp(k, s); });
  connect(rtb_, &RichTextBox::KeyPress, this, [this](qint16& a) { emit KeyPress(a); });
  connect(rtb_, &RichTextBox::MouseDown, this,
          [this](qint16& b, qint16& s, float& x, float& y) { emit MouseDown(b, s, x, y); });
  connect(rtb_, &RichTextBox::MouseMove, this,
          [this](qint16& b, qint16& s, float& x, float& y) { emit MouseMove(b, s, x, y); });
  connect(rtb_, &RichTextBox::MouseUp, this,
          [this](qint16& b, qint16& s, float& x, float& y) { emit MouseUp(b, s, x, y); });
  UserControl_Initialize();
}

QSize rtbSyntax::sizeHint() const { return rtb_->sizeHint(); }

// --- Life cycle ---------------------------------------------------------------

void rtbSyntax::UserControl_Initialize() {
  rtb_->move(rtb_->x(), 0);
  rtb_->move(0, 0);
  InitColours();
  PrevSelStart_ = 0;
}

void rtbSyntax::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  UserControl_Resize();
}

void rtbSyntax::UserControl_Resize() {
  rtb_->resize(width(), rtb_->height());
  rtb_->resize(width(), height());
}

void rtbSyntax::InitColours() {
  // Each class colour is parsed once here; the colouring reads only these members.
  ColorChar_ = ColourFromText(QString::fromLatin1(kCharColourText));
  ColorKeyName_ = ColourFromText(QString::fromLatin1(kKeyNameColourText));
  ColorSeparator_ = ColourFromText(QString::fromLatin1(kSeparatorColourText));
  ColorPlain_ = ColourFromText(QString::fromLatin1(kPlainColourText));
}

// Both the fallback for a missing Font entry and the value WriteProperties leaves out: the
// parent's font, or the application's font when there is no parent.
QFont rtbSyntax::AmbientFont() const { return parentWidget() ? parentWidget()->font() : QApplication::font(); }

void rtbSyntax::UserControl_InitProperties() {
  // ForeColor and hWnd are kept only here; the inner box never gets them.
  StoredForeColor_ = 0;
  StoredHWnd_ = 0;
}

void rtbSyntax::UserControl_ReadProperties(const PropertyBag& bag) {
  {
    // Busy_ keeps each text change made here (a FileName load, the Text) from being coloured piece
    // by piece; the scope must close before HighlightRefresh, because rtb_Change does nothing
    // while Busy_ is set.
    BusyScope busy(*this);
    rtb_->SetAutoVerbMenu(FlagOf(bag, QStringLiteral("AutoVerbMenu"), false));
    rtb_->SetBackColor(ColourSettingOf(bag, QStringLiteral("BackColor"), kSystemWindowColour));
    StoredForeColor_ = ColourSettingOf(bag, QStringLiteral("ForeColor"), 0);
    rtb_->SetBorderStyle(Int32Of(bag, QStringLiteral("BorderStyle"), 1));
    rtb_->SetBulletIndent(FloatOf(bag, QStringLiteral("BulletIndent"), 0));
    rtb_->SetEnabled(FlagOf(bag, QStringLiteral("Enabled"), true));
    rtb_->SetFileName(StringOf(bag, QStringLiteral("FileName")));
    rtb_->SetFont(FontOf(bag, QStringLiteral("Font"), AmbientFont()));
    rtb_->SetHideSelection(FlagOf(bag, QStringLiteral("HideSelection"), true));
    StoredHWnd_ = Int32Of(bag, QStringLiteral("hWnd"), 0);
    rtb_->SetLocked(FlagOf(bag, QStringLiteral("Locked"), false));
    rtb_->SetMaxLength(Int32Of(bag, QStringLiteral("MaxLength"), 0));
    SetMouseIcon(PictureOf(bag, QStringLiteral("MouseIcon")));
    rtb_->SetMousePointer(Int32Of(bag, QStringLiteral("MousePointer"), 0));
    rtb_->SetRightMargin(FloatOf(bag, QStringLiteral("RightMargin"), 0));
    rtb_->SetText(StringOf(bag, QStringLiteral("Text")));
  }
  HighlightRefresh();
}

void rtbSyntax::UserControl_WriteProperties(PropertyBag& bag) const {
  Put(bag, QStringLiteral("AutoVerbMenu"), rtb_->AutoVerbMenu(), false);
  // The explicit type fixes what the QVariant holds, unsigned for the colours, and lets a plain
  // literal serve as the default.
  Put<uint>(bag, QStringLiteral("BackColor"), rtb_->BackColor(), kSystemWindowColour);
  Put<uint>(bag, QStringLiteral("ForeColor"), StoredForeColor_, 0);
  Put<int>(bag, QStringLiteral("BorderStyle"), rtb_->BorderStyle(), 1);
  Put(bag, QStringLiteral("BulletIndent"), rtb_->BulletIndent(), 0.0f);
  Put(bag, QStringLiteral("Enabled"), rtb_->Enabled(), true);
  Put(bag, QStringLiteral("FileName"), rtb_->FileName(), QString());
  Put(bag, QStringLiteral("Font"), rtb_->Font(), AmbientFont());
  Put(bag, QStringLiteral("HideSelection"), rtb_->HideSelection(), true);
  Put<int>(bag, QStringLiteral("hWnd"), StoredHWnd_, 0);
  Put(bag, QStringLiteral("Locked"), rtb_->Locked(), false);
  Put<int>(bag, QStringLiteral("MaxLength"), rtb_->MaxLength(), 0);
  // A non-null picture is always written; no default is compared.
  const QPixmap icon = MouseIcon();
  if (!icon.isNull()) bag.insert(QStringLiteral("MouseIcon"), icon);
  Put<int>(bag, QStringLiteral("MousePointer"), rtb_->MousePointer(), 0);
  Put(bag, QStringLiteral("RightMargin"), rtb_->RightMargin(), 0.0f);
  Put(bag, QStringLiteral("Text"), rtb_->Text(), QString());
}

// --- Colouring ----------------------------------------------------------------

OleColor rtbSyntax::ColourOfClass(TokenClass c) const {
  switch (c) {
    case TokenClass::ListedCharacter: return ColorChar_;
    case TokenClass::KeyName: return ColorKeyName_;
    case TokenClass::Separator: return ColorSeparator_;
    default: return ColorPlain_;
  }
}

void rtbSyntax::ColorRange(QTextCursor& box, TokenClass cls, int start, int length) {
  const QColor colour = ColourOf(ColourOfClass(cls));
  // Characters that show their colour already are left as they are, so that
  // re-colouring after undo or redo leaves the undo history alone.
  if (HasColour(box.document(), start, start + length, colour)) return;
  // Merging sets only the foreground, so bold, italic and the other character formats stay.
  box.setPosition(start);
  box.setPosition(start + length, QTextCursor::KeepAnchor);
  QTextCharFormat f;
  f.setForeground(colour);
  box.mergeCharFormat(f);
}

void rtbSyntax::HighlightLine(QStringView line, QTextCursor& box, int offset) {
  int wordStart = -1;  // the pending word, when there is one
  // Colours the pending word, which ends just before end, by its class; when there is no pending
  // word it does nothing.
  const auto flush = [&](int end) {
    if (wordStart < 0) return;
    ColorRange(box, ClassifyToken(line.mid(wordStart, end - wordStart).toString()), offset + wordStart,
               end - wordStart);
    wordStart = -1;
  };
  // For "ESC a": "ESC" is flushed at the blank as a key name, the blank (3) is coloured alone as a
  // separator, and "a" is flushed at the end as a listed character, since case is ignored and
  // CharList holds "A".
  for (int i = 0; i < line.size(); ++i) {
    if (IsSeparator(line[i])) {
      flush(i);
      ColorRange(box, TokenClass::Separator, offset + i, 1);
    } else if (wordStart < 0) {
      wordStart = i;
    }
  }
  flush(static_cast<int>(line.size()));
}

void rtbSyntax::HighlightBlock(QStringView text, QTextCursor& box, int base) {
  // Every line end closes one line; the line ends themselves keep their format.
  int lineStart = 0;
  // i runs one past the end so that the last line, which has no line end, is closed too; in
  // "ab\ncd" with base 10, "ab" starts at 10 and "cd" at 13.
  for (int i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == u'\n') {
      HighlightLine(text.mid(lineStart, i - lineStart), box, base + lineStart);
      lineStart = i + 1;
    }
  }
}

void rtbSyntax::rtb_Change() {
  // The outer Change is raised first and every time, also while Busy_ holds off the colouring and
  // when HighlightRefresh calls in.
  emit Change();
  if (Busy_) return;
  BusyScope busy(*this);

  const QString text = rtb_->Text();
  const QString t = text + u'\n';
  const int length = static_cast<int>(text.size());
  const QTextCursor saved = rtb_->textCursor();
  const int selStart = saved.selectionStart();
  // a and b bracket the previous and current selection starts, so an edit that moved the caret
  // across lines has all of them coloured: in "ab\ncd\nef", PrevSelStart_ 4 and a caret at 7 give
  // s = 3 and e = 8, the block "cd\nef".
  const int a = std::min(PrevSelStart_, selStart);
  const int b = std::max(PrevSelStart_, selStart);
  const int s = BlockStart(t, a);
  const int e = BlockEnd(t, b, length);

  rtb_->SetRedraw(false);
  // An empty text gives s = e = 0, and no FormatEdit is opened.
  if (e != s) {
    RichTextBox::FormatEdit edit(*rtb_);
    HighlightBlock(QStringView(t).mid(s, e - s), edit.Cursor(), s);
  }
  // The colouring leaves the box's own selection alone; put it back should
  // anything have moved it.
  const QTextCursor now = rtb_->textCursor();
  if (now.anchor() != saved.anchor() || now.position() != saved.position()) {
    QTextCursor back = now;
    back.setPosition(std::min(saved.anchor(), length));
    back.setPosition(std::min(saved.position(), length), QTextCursor::KeepAnchor);
    rtb_->setTextCursor(back);
  }
  rtb_->SetRedraw(true);
  rtb_->Refresh();
}

void rtbSyntax::HighlightRefresh() {
  rtb_->SetRedraw(false);
  const QTextCursor saved = rtb_->textCursor();
  const int anchor = saved.anchor();
  const int position = saved.position();
  // Moving the caret to the end makes the selection start that rtb_Change reads equal the text's
  // length.
  rtb_->SetSelStart(static_cast<std::int32_t>(rtb_->Text().size()));
  // After the caret move, whose selection report moves PrevSelStart too: the
  // block runs from the start of the text to its end.
  PrevSelStart_ = 0;
  // For a text of length 8, a = 0 and b = 8, so s = 0 and e = 8, the line end appended at index 8:
  // every line is coloured.
  rtb_Change();
  const QTextCursor now = rtb_->textCursor();
  // Anchor first, then position with KeepAnchor, so a backward selection keeps its direction.
  if (now.anchor() != anchor || now.position() != position) {
    QTextCursor back = now;
    back.setPosition(anchor);
    back.setPosition(position, QTextCursor::KeepAnchor);
    rtb_->setTextCursor(back);
  }
  rtb_->SetRedraw(true);
  rtb_->Refresh();
}

void rtbSyntax::rtb_SelChange() {
  emit SelChange();
  // PrevSelStart_ becomes the selection start from before this change, which is one end of the
  // block that rtb_Change colours.
  PrevSelStart_ = CurSelStart_;
  CurSelStart_ = rtb_->SelStart();
}

void rtbSyntax::rtb_KeyDown(qint16& KeyCode, qint16& Shift) {
  // The outer handler runs first; if it changes KeyCode from 9, no Tab is inserted here.
  emit KeyDown(KeyCode, Shift);
  constexpr qint16 kTabKey = 9;
  if (KeyCode != kTabKey) return;
  // The zeroed code goes back through the reference to the inner box.
  KeyCode = 0;
  // A Tab goes in where a typed character could: not into a locked box, not
  // beyond the length limit, not into protected text.
  const QString tab(u'\t');
  if (rtb_->AcceptsTyping(tab)) rtb_->SetSelText(tab);
}

// --- Text -----------------------------------------------------------------------

QString rtbSyntax::Text() const { return rtb_->Text(); }

void rtbSyntax::SetText(const QString& text) {
  {
    // As in ReadProperties: no piecewise colouring while the text is replaced, then one full pass.
    BusyScope busy(*this);
    rtb_->SetText(text);
  }
  HighlightRefresh();
  emit PropertyChanged(QStringLiteral("Text"));
}

// --- Design properties ------------------------------------------------------------

void rtbSyntax::SetAutoVerbMenu(bool on) {
  // Each design property setter forwards to the inner box, then raises PropertyChanged with the
  // name that WriteProperties stores the value under.
  rtb_->SetAutoVerbMenu(on);
  emit PropertyChanged(QStringLiteral("AutoVerbMenu"));
}
void rtbSyntax::SetBackColor(OleColor colour) {
  rtb_->SetBackColor(colour);
  emit PropertyChanged(QStringLiteral("BackColor"));
}
void rtbSyntax::SetBorderStyle(std::int32_t style) {
  rtb_->SetBorderStyle(style);
  emit PropertyChanged(QStringLiteral("BorderStyle"));
}
void rtbSyntax::SetBulletIndent(float twips) {
  rtb_->SetBulletIndent(twips);
  emit PropertyChanged(QStringLiteral("BulletIndent"));
}
void rtbSyntax::SetEnabled(bool on) {
  rtb_->SetEnabled(on);
  emit PropertyChanged(QStringLiteral("Enabled"));
}
void rtbSyntax::SetFileName(const QString& path) {
  rtb_->SetFileName(path);
  emit PropertyChanged(QStringLiteral("FileName"));
}
void rtbSyntax::SetFont(const QFont& font) {
  rtb_->SetFont(font);
  emit PropertyChanged(QStringLiteral("Font"));
}
void rtbSyntax::SetHideSelection(bool on) {
  rtb_->SetHideSelection(on);
  emit PropertyChanged(QStringLiteral("HideSelection"));
}
void rtbSyntax::SetLocked(bool on) {
  rtb_->SetLocked(on);
  emit PropertyChanged(QStringLiteral("Locked"));
}
void rtbSyntax::SetMaxLength(std::int32_t length) {
  rtb_->SetMaxLength(length);
  emit PropertyChanged(QStringLiteral("MaxLength"));
}
void rtbSyntax::SetMouseIcon(const QPixmap& icon) {
  rtb_->SetMouseIcon(icon);
  emit PropertyChanged(QStringLiteral("MouseIcon"));
}
void rtbSyntax::SetMousePointer(std::int32_t pointer) {
  rtb_->SetMousePointer(pointer);
  emit PropertyChanged(QStringLiteral("MousePointer"));
}
void rtbSyntax::SetRightMargin(float twips) {
  rtb_->SetRightMargin(twips);
  emit PropertyChanged(QStringLiteral("RightMargin"));
}

// --- Stored properties ---------------------------------------------------------------

void rtbSyntax::SetForeColor(OleColor colour) {
  StoredForeColor_ = colour;
  emit PropertyChanged(QStringLiteral("ForeColor"));
}
void rtbSyntax::SethWnd(std::int32_t handle) {
  StoredHWnd_ = handle;
  emit PropertyChanged(QStringLiteral("hWnd"));
}

// --- Methods ----------------------------------------------------------------------------

std::int32_t rtbSyntax::Find(const QString& text, const QVariant& start, const QVariant& end, const QVariant& options) {
  // Methods pass straight to the inner box, with no design-mode check.
  return rtb_->Find(text, start, end, options);
}
std::int32_t rtbSyntax::GetLineFromChar(std::int32_t position) const { return rtb_->GetLineFromChar(position); }
void rtbSyntax::LoadFile(const QString& path, const QVariant& fileType) { rtb_->LoadFile(path, fileType); }
void rtbSyntax::Refresh() { rtb_->Refresh(); }
void rtbSyntax::SaveFile(const QString& path, const QVariant& flags) const { rtb_->SaveFile(path, flags); }
void rtbSyntax::SelPrint(QPagedPaintDevice* device, const QVariant& startDocument) const {
  rtb_->SelPrint(device, startDocument);
}
void rtbSyntax::Span(const QString& characterSet, const QVariant& forward, const QVariant& negate) {
  rtb_->Span(characterSet, forward, negate);
}
void rtbSyntax::UpTo(const QString& characterSet, const QVariant& forward, const QVariant& negate) {
  rtb_->UpTo(characterSet, forward, negate);
}

// --- Run-time properties -------------------------------------------------------------------

void rtbSyntax::RunTimeRead() const {
  // In design mode reading fails with GetNotSupported and writing with SetNotSupported; at run
  // time both pass.
  if (designMode_) throw ControlError(ErrorNumber::GetNotSupported);
}
void rtbSyntax::RunTimeWrite() const {
  if (designMode_) throw ControlError(ErrorNumber::SetNotSupported);
}

// Each use defines a getter and a setter that check design mode before calling the inner box; no
// PropertyChanged is raised.
#define ZOLT_RUNTIME_PROPERTY(Type, ArgType, Name) \
  Type rtbSyntax::Name() const {                   \
    RunTimeRead();                                 \
    return rtb_->Name();                           \
  }                                                \
  void rtbSyntax::Set##Name(ArgType value) {       \
    RunTimeWrite();                                \
    rtb_->Set##Name(value);                        \
  }

ZOLT_RUNTIME_PROPERTY(std::int32_t, std::int32_t, SelAlignment)
ZOLT_RUNTIME_PROPERTY(bool, bool, SelBold)
ZOLT_RUNTIME_PROPERTY(bool, bool, SelItalic)
ZOLT_RUNTIME_PROPERTY(bool, bool, SelStrikethru)
ZOLT_RUNTIME_PROPERTY(bool, bool, SelUnderline)
ZOLT_RUNTIME_PROPERTY(QVariant, const QVariant&, SelBullet)
ZOLT_RUNTIME_PROPERTY(QVariant, const QVariant&, SelCharOffset)
ZOLT_RUNTIME_PROPERTY(QString, const QString&, SelRTF)
ZOLT_RUNTIME_PROPERTY(std::int16_t, std::int16_t, SelTabCount)
ZOLT_RUNTIME_PROPERTY(QVariant, const QVariant&, SelColor)
ZOLT_RUNTIME_PROPERTY(std::int16_t, std::int16_t, SelHangingIndent)
ZOLT_RUNTIME_PROPERTY(std::int16_t, std::int16_t, SelIndent)
ZOLT_RUNTIME_PROPERTY(std::int16_t, std::int16_t, SelRightIndent)
ZOLT_RUNTIME_PROPERTY(std::int32_t, std::int32_t, SelLength)
ZOLT_RUNTIME_PROPERTY(std::int32_t, std::int32_t, SelStart)
ZOLT_RUNTIME_PROPERTY(QString, const QString&, SelText)
ZOLT_RUNTIME_PROPERTY(QVariant, const QVariant&, SelProtected)

#undef ZOLT_RUNTIME_PROPERTY

std::int16_t rtbSyntax::SelTabs(std::int16_t index) const {
  RunTimeRead();
  return rtb_->SelTabs(index);
}

void rtbSyntax::SetSelTabs(std::int16_t index, std::int16_t twips) {
  RunTimeWrite();
  rtb_->SetSelTabs(index, twips);
}

QString rtbSyntax::TextRTF() const {
  RunTimeRead();
  return rtb_->TextRTF();
}

void rtbSyntax::SetTextRTF(const QString& richText) {
  // The design-mode check comes first, so a refused write changes nothing; then, as in SetText,
  // one full colouring follows, but no PropertyChanged is raised.
  RunTimeWrite();
  {
    BusyScope busy(*this);
    rtb_->SetTextRTF(richText);
  }
  HighlightRefresh();
}

}  // namespace zolt
