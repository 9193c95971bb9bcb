// The rich text box that the highlighting text box hosts: a QTextEdit that
// offers the members, events and units of the forms runtime's rich text box.
//
// Positions are the box's own character positions: every character of Text()
// counts one, a line end too (Text() ends lines with "\n").
// Lengths and indents of the paragraph and print members are in twips
// (15 twips = 1 logical pixel); mouse positions too.
// Colours are 32-bit values with red in the low byte; a value with the high bit
// set names a system colour (0x80000005 the window background).
// An argument that a caller leaves out of a method is an invalid QVariant.
#pragma once

#include <QPixmap>
#include <QTextCursor>
#include <QTextEdit>
#include <QVariant>
#include <cstdint>
#include <functional>

class QPagedPaintDevice;

namespace zolt {

using OleColor = std::uint32_t;
constexpr OleColor kSystemColourFlag = 0x80000000u;
constexpr OleColor kSystemWindowColour = 0x80000005u;
constexpr OleColor kSystemWindowTextColour = 0x80000008u;

OleColor OleRgb(int red, int green, int blue);
QColor ColourOf(OleColor value);  // a plain RGB value (the high byte ignored)

constexpr double kTwipsPerPixel = 15.0;

// Values of the method and property arguments.
namespace Rtf {
constexpr int FileRtf = 0;  // rich text (on this platform Qt's rich text)
constexpr int FileText = 1;
constexpr int FindWholeWord = 2;
constexpr int FindMatchCase = 4;
constexpr int FindNoHighlight = 8;
constexpr int AlignLeft = 0;
constexpr int AlignRight = 1;
constexpr int AlignCenter = 2;
constexpr int MaxTabs = 32;
constexpr int PointerCustom = 99;
}  // namespace Rtf

class RichTextBox : public QTextEdit {
  Q_OBJECT

 public:
  explicit RichTextBox(QWidget* parent = nullptr);

  // Text. Writing either replaces the whole text and reports one change.
  QString Text() const;
  void SetText(const QString& text);
  QString TextRTF() const;
  void SetTextRTF(const QString& richText);

  // Settings.
  bool AutoVerbMenu() const { return autoVerbMenu_; }
  void SetAutoVerbMenu(bool on);
  OleColor BackColor() const { return backColor_; }
  void SetBackColor(OleColor colour);
  std::int32_t BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(std::int32_t style);  // 0 none, 1 fixed single
  float BulletIndent() const { return bulletIndent_; }
  void SetBulletIndent(float twips);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool on);
  QString FileName() const { return fileName_; }
  void SetFileName(const QString& path);  // loads the file unless the name is empty
  QFont Font() const { return font(); }
  void SetFont(const QFont& f) { setFont(f); }
  bool HideSelection() const { return hideSelection_; }
  void SetHideSelection(bool on);
  bool Locked() const { return locked_; }
  void SetLocked(bool on);
  std::int32_t MaxLength() const { return maxLength_; }
  void SetMaxLength(std::int32_t length);  // 0: no limit; limits what the operator types or pastes
  QPixmap MouseIcon() const { return mouseIcon_; }
  void SetMouseIcon(const QPixmap& icon);
  std::int32_t MousePointer() const { return mousePointer_; }
  void SetMousePointer(std::int32_t pointer);
  float RightMargin() const { return rightMargin_; }
  void SetRightMargin(float twips);  // 0: lines wrap at the box's width

  // Selection and its formats. A format that the selection does not hold
  // throughout reads as the format at the selection's start (flag and number
  // members) or as a null value (members of any type).
  std::int32_t SelStart() const;
  void SetSelStart(std::int32_t start);  // collapses the selection there
  std::int32_t SelLength() const;
  void SetSelLength(std::int32_t length);  // from SelStart, cut at the end of the text
  QString SelText() const;
  void SetSelText(const QString& text);
  QString SelRTF() const;
  void SetSelRTF(const QString& richText);
  QVariant SelColor() const;
  void SetSelColor(const QVariant& colour);
  bool SelBold() const;
  void SetSelBold(bool on);
  bool SelItalic() const;
  void SetSelItalic(bool on);
  bool SelStrikethru() const;
  void SetSelStrikethru(bool on);
  bool SelUnderline() const;
  void SetSelUnderline(bool on);
  std::int32_t SelAlignment() const;
  void SetSelAlignment(std::int32_t alignment);
  QVariant SelBullet() const;
  void SetSelBullet(const QVariant& on);
  QVariant SelCharOffset() const;  // twips; above the line when positive
  void SetSelCharOffset(const QVariant& twips);
  QVariant SelProtected() const;
  void SetSelProtected(const QVariant& on);
  std::int16_t SelTabCount() const;
  void SetSelTabCount(std::int16_t count);
  std::int16_t SelTabs(std::int16_t index) const;
  void SetSelTabs(std::int16_t index, std::int16_t twips);
  std::int16_t SelIndent() const;
  void SetSelIndent(std::int16_t twips);
  std::int16_t SelHangingIndent() const;
  void SetSelHangingIndent(std::int16_t twips);
  std::int16_t SelRightIndent() const;
  void SetSelRightIndent(std::int16_t twips);

  // Methods.
  std::int32_t Find(const QString& text, const QVariant& start = {}, const QVariant& end = {},
                    const QVariant& options = {});
  std::int32_t GetLineFromChar(std::int32_t position) const;
  void LoadFile(const QString& path, const QVariant& fileType = {});
  void SaveFile(const QString& path, const QVariant& flags = {}) const;
  void Refresh();
  // Prints the selection, or the whole text when nothing is selected. The
  // whole print job is one document, so the start-document argument has
  // nothing to choose.
  void SelPrint(QPagedPaintDevice* device, const QVariant& startDocument = {}) const;
  void Span(const QString& characterSet, const QVariant& forward = {}, const QVariant& negate = {});
  void UpTo(const QString& characterSet, const QVariant& forward = {}, const QVariant& negate = {});

  // Whether the operator could type the text over the selection now: the box
  // is not locked, the length limit leaves room and no protected character is
  // touched.
  bool AcceptsTyping(const QString& text) const;

  // Stops (false) and resumes (true) drawing; resuming draws the box again.
  void SetRedraw(bool on);

  // A run of format changes made by the program. No change of the text is
  // reported for it. It is undone together with the operator's edit that it
  // follows (typing, pasting, a replaced selection), and not at all when
  // there is nothing to undo before it.
  class FormatEdit {
   public:
    explicit FormatEdit(RichTextBox& box);
    ~FormatEdit();
    FormatEdit(const FormatEdit&) = delete;
    FormatEdit& operator=(const FormatEdit&) = delete;
    QTextCursor& Cursor() { return cursor_; }

   private:
    RichTextBox& box_;
    QTextCursor cursor_;
    bool joined_;
    bool undoable_;
  };

 signals:
  void Change();
  void Click();
  void DblClick();
  void KeyDown(qint16& KeyCode, qint16& Shift);
  void KeyUp(qint16& KeyCode, qint16& Shift);
  void KeyPress(qint16& KeyAscii);
  void MouseDown(qint16& Button, qint16& Shift, float& X, float& Y);
  void MouseMove(qint16& Button, qint16& Shift, float& X, float& Y);
  void MouseUp(qint16& Button, qint16& Shift, float& X, float& Y);
  void SelChange();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  void OnTextChanged();
  // Runs one edit of the text as one undo step that the colouring after it joins.
  template <typename Edit>
  void JoinableEdit(Edit edit);
  void ReportSelection();
  void ApplyPalette();
  void ApplyPointer();
  void ReplaceAll(const QString& text, bool rich);
  void LoadContent(const QString& path, int fileType);  // -1: rich text when it looks like it
  int TextLength() const;
  QTextCharFormat FormatAt(int position) const;
  void MergeSelFormat(const QTextCharFormat& format);
  void MergeSelBlockFormat(const std::function<void(QTextBlockFormat&)>& change);
  QList<QTextCharFormat> SelFormats() const;
  QList<QTextBlock> SelBlocks() const;
  QTextBlockFormat FirstSelBlockFormat() const;
  bool TypedKeyAllowed(QKeyEvent* e) const;
  bool EditAllowed(int from, int to, int inserted) const;
  bool RangeProtected(int from, int to) const;
  int RoomLeft() const;

  bool autoVerbMenu_ = false;
  OleColor backColor_ = kSystemWindowColour;
  std::int32_t borderStyle_ = 1;
  float bulletIndent_ = 0;
  bool enabled_ = true;
  QString fileName_;
  bool hideSelection_ = true;
  bool locked_ = false;
  std::int32_t maxLength_ = 0;
  QPixmap mouseIcon_;
  std::int32_t mousePointer_ = 0;
  float rightMargin_ = 0;

  int quiet_ = 0;          // while set, a change of the document is not reported as a change of the text
  QString reportedText_;   // the text when its last change was reported
  bool joinable_ = false;  // a change reported now may have its colouring joined to it
  bool edited_ = false;    // an edit has touched the document since the last report
  int lastSelStart_ = 0, lastSelLength_ = 0;  // the selection last reported
  bool doubleClicked_ = false;
};

}  // namespace zolt
