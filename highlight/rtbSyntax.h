// The highlighting text box: hosts one rich text box, rtb, shows a key
// definition's text in it and colours every word: the listed characters blue,
// the key names red, everything else black.
//
// The windows use only Text. The other members pass through to the inner box
// (see RichTextBox.h for units and positions), in four kinds:
// - design properties: read and write the inner box and, when written, report
//   their name with PropertyChanged so that the container saves the settings;
// - stored properties (ForeColor, hWnd): kept and stored, never applied;
// - run-time properties: refused in design mode (ControlError 394 reading,
//   383 writing), otherwise the inner box's;
// - methods: the inner box's, an argument left out (an invalid QVariant) left
//   out of the call too.
//
// The container creates the control, then calls UserControl_InitProperties
// (first placement) or UserControl_ReadProperties (every other time) and sets
// the design mode while it is being designed.
#pragma once

#include <QVariantMap>
#include <QWidget>
#include <cstdint>

#include "highlight/RichTextBox.h"
#include "highlight/Tokens.h"

namespace zolt {

// The control's design settings as the container keeps them, by name.
using PropertyBag = QVariantMap;

class rtbSyntax : public QWidget {
  Q_OBJECT

 public:
  explicit rtbSyntax(QWidget* parent = nullptr);

  // --- The container's side ---
  void SetDesignMode(bool on) { designMode_ = on; }
  bool DesignMode() const { return designMode_; }
  void UserControl_InitProperties();
  void UserControl_ReadProperties(const PropertyBag& bag);
  void UserControl_WriteProperties(PropertyBag& bag) const;

  // --- Text and colouring ---
  QString Text() const;
  void SetText(const QString& text);  // re-colours the whole text
  void HighlightRefresh();

  // --- Design properties ---
  bool AutoVerbMenu() const { return rtb_->AutoVerbMenu(); }
  void SetAutoVerbMenu(bool on);
  OleColor BackColor() const { return rtb_->BackColor(); }
  void SetBackColor(OleColor colour);
  std::int32_t BorderStyle() const { return rtb_->BorderStyle(); }
  void SetBorderStyle(std::int32_t style);
  float BulletIndent() const { return rtb_->BulletIndent(); }
  void SetBulletIndent(float twips);
  bool Enabled() const { return rtb_->Enabled(); }
  void SetEnabled(bool on);
  QString FileName() const { return rtb_->FileName(); }
  void SetFileName(const QString& path);
  QFont Font() const { return rtb_->Font(); }
  void SetFont(const QFont& font);
  bool HideSelection() const { return rtb_->HideSelection(); }
  void SetHideSelection(bool on);
  bool Locked() const { return rtb_->Locked(); }
  void SetLocked(bool on);
  std::int32_t MaxLength() const { return rtb_->MaxLength(); }
  void SetMaxLength(std::int32_t length);
  QPixmap MouseIcon() const { return rtb_->MouseIcon(); }
  void SetMouseIcon(const QPixmap& icon);
  std::int32_t MousePointer() const { return rtb_->MousePointer(); }
  void SetMousePointer(std::int32_t pointer);
  float RightMargin() const { return rtb_->RightMargin(); }
  void SetRightMargin(float twips);

  // --- Stored properties ---
  OleColor ForeColor() const { return StoredForeColor_; }
  void SetForeColor(OleColor colour);
  std::int32_t hWnd() const { return StoredHWnd_; }
  void SethWnd(std::int32_t handle);

  // --- Methods ---
  std::int32_t Find(const QString& text, const QVariant& start = {}, const QVariant& end = {},
                    const QVariant& options = {});
  std::int32_t GetLineFromChar(std::int32_t position) const;
  void LoadFile(const QString& path, const QVariant& fileType = {});
  void Refresh();
  void SaveFile(const QString& path, const QVariant& flags = {}) const;
  void SelPrint(QPagedPaintDevice* device, const QVariant& startDocument = {}) const;
  void Span(const QString& characterSet, const QVariant& forward = {}, const QVariant& negate = {});
  void UpTo(const QString& characterSet, const QVariant& forward = {}, const QVariant& negate = {});

  // --- Run-time properties ---
  std::int32_t SelAlignment() const;
  void SetSelAlignment(std::int32_t alignment);
  bool SelBold() const;
  void SetSelBold(bool on);
  bool SelItalic() const;
  void SetSelItalic(bool on);
  bool SelStrikethru() const;
  void SetSelStrikethru(bool on);
  bool SelUnderline() const;
  void SetSelUnderline(bool on);
  QVariant SelBullet() const;
  void SetSelBullet(const QVariant& on);
  QVariant SelCharOffset() const;
  void SetSelCharOffset(const QVariant& twips);
  QString SelRTF() const;
  void SetSelRTF(const QString& richText);
  std::int16_t SelTabCount() const;
  void SetSelTabCount(std::int16_t count);
  std::int16_t SelTabs(std::int16_t index) const;
  void SetSelTabs(std::int16_t index, std::int16_t twips);
  QVariant SelColor() const;
  void SetSelColor(const QVariant& colour);
  std::int16_t SelHangingIndent() const;
  void SetSelHangingIndent(std::int16_t twips);
  std::int16_t SelIndent() const;
  void SetSelIndent(std::int16_t twips);
  std::int16_t SelRightIndent() const;
  void SetSelRightIndent(std::int16_t twips);
  std::int32_t SelLength() const;
  void SetSelLength(std::int32_t length);
  std::int32_t SelStart() const;
  void SetSelStart(std::int32_t start);
  QString SelText() const;
  void SetSelText(const QString& text);
  QVariant SelProtected() const;
  void SetSelProtected(const QVariant& on);
  QString TextRTF() const;
  void SetTextRTF(const QString& richText);  // re-colours the whole text

  // --- State ---
  RichTextBox* rtb() const { return rtb_; }
  bool Busy() const { return Busy_; }
  std::int32_t PrevSelStart() const { return PrevSelStart_; }
  std::int32_t CurSelStart() const { return CurSelStart_; }
  OleColor ColorChar() const { return ColorChar_; }
  OleColor ColorKeyName() const { return ColorKeyName_; }
  OleColor ColorSeparator() const { return ColorSeparator_; }
  OleColor ColorPlain() const { return ColorPlain_; }
  OleColor ColourOfClass(TokenClass c) const;

  QSize sizeHint() const override;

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
  // Tells the container that a design setting changed.
  void PropertyChanged(const QString& PropertyName);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  class BusyScope;

  void UserControl_Initialize();
  void UserControl_Resize();
  void InitColours();
  void ColorRange(QTextCursor& box, TokenClass cls, int start, int length);
  void HighlightLine(QStringView line, QTextCursor& box, int offset);
  void HighlightBlock(QStringView text, QTextCursor& box, int base);
  void rtb_Change();
  void rtb_SelChange();
  void rtb_KeyDown(qint16& KeyCode, qint16& Shift);
  void RunTimeRead() const;
  void RunTimeWrite() const;
  QFont AmbientFont() const;

  RichTextBox* rtb_ = nullptr;
  bool Busy_ = false;
  OleColor ColorChar_ = 0, ColorKeyName_ = 0, ColorSeparator_ = 0, ColorPlain_ = 0;
  std::int32_t PrevSelStart_ = 0, CurSelStart_ = 0;
  OleColor StoredForeColor_ = 0;
  std::int32_t StoredHWnd_ = 0;
  bool designMode_ = false;
};

}  // namespace zolt
