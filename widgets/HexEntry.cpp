#include "HexEntry.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>

#include "core/CodePage.h"
#include "core/TextRoutines.h"
#include "widgets/ControlArrays.h"

namespace zolt {
namespace {

// The code handed on for a character the code page does not have.
constexpr int kOutsideCodePage = 0x10000;

// The code a key types for a key filter: 8 for Backspace, -1 for a
// combination with Ctrl or Alt (such as Ctrl+V), else the code page code of
// its one character, `outside` when the code page does not have it.
int TypedCode(const QKeyEvent& key, int outside) {
  if (key.key() == Qt::Key_Backspace) return 8;
  if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return -1;
  const auto ucs = key.text().toUcs4();
  const int ansi = ucs.size() == 1 ? UnicodeToAnsi(ucs[0]) : -1;
  return ansi < 0 ? outside : ansi;
}

}  // namespace

HexEntryFilter::HexEntryFilter(Prompt& prompt, QObject* parent) : QObject(parent), prompt_(prompt) {}

void HexEntryFilter::Attach(QLineEdit* box) {
  box->setMaxLength(2);
  box->installEventFilter(this);
}

bool HexEntryFilter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  const bool combination = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
  // Keys that type no character (arrows, Home, Delete, Tab between boxes,
  // the modifiers alone) are no typed keys: they work as usual. Delete and
  // the keypad's Delete carry the text U+007F on X11, yet type nothing.
  const int k = key->key();
  if (k == Qt::Key_Tab || k == Qt::Key_Backtab) return false;
  if (k == Qt::Key_Delete && !combination) return false;
  if ((k >= Qt::Key_Shift && k <= Qt::Key_ScrollLock) || k == Qt::Key_AltGr) return false;
  if (key->key() != Qt::Key_Backspace && key->text().isEmpty() && !combination) return false;

  int code = TypedCode(*key, kOutsideCodePage);
  if (code >= 0 && code <= 0xFF && !combination) code = AnsiUpper(static_cast<Byte>(code));
  const int kept = HexKeyFilter(prompt_, code);
  if (kept == 0) return true;
  auto* box = qobject_cast<QLineEdit*>(watched);
  if (kept == 8 || !box) return false;
  box->insert(QString(QChar(kept)));
  return true;
}

bool DigitEntryFilter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  const QString text = key->text();
  const bool combination = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
  const bool typesNothing =
      text.isEmpty() || (text.size() == 1 && (text[0].unicode() < 0x20 || text[0].unicode() == 0x7F));
  if (key->key() != Qt::Key_Backspace && typesNothing && !combination) return false;
  return DigitKeyFilter(TypedCode(*key, -1)) == 0;
}

int HexBoxValue(const QString& text) {
  int value = 0;
  for (QChar ch : text) {
    const int digit = QString(ch).toInt(nullptr, 16);
    if (!ch.isDigit() && !(ch.toUpper() >= QChar('A') && ch.toUpper() <= QChar('F'))) break;
    value = value * 16 + digit;
  }
  return value & 0xFF;
}

void ShowHexBytes(std::span<QLineEdit* const> boxes, std::span<const Byte> bytes) {
  for (std::size_t i = 0; i < boxes.size() && i < bytes.size(); ++i)
    boxes[i]->setText(QString::fromStdString(KeyByteToText(kViewHex, bytes[i])));
}

void ReadHexBytes(std::span<QLineEdit* const> boxes, std::span<Byte> bytes) {
  for (std::size_t i = 0; i < boxes.size() && i < bytes.size(); ++i)
    bytes[i] = static_cast<Byte>(HexBoxValue(boxes[i]->text()));
}

QLineEdit* AddHexBox(QWidget* frame, HexEntryFilter& filter, const char* array, int index, const QString& spokenCaption,
                     int widthPad) {
  auto* box = new QLineEdit(frame);
  box->setObjectName(ElementName(array, index));
  box->setAccessibleName(QStringLiteral("%1 byte %2").arg(spokenCaption).arg(index));
  box->setAlignment(Qt::AlignCenter);
  box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("WW")) + widthPad);
  filter.Attach(box);
  frame->layout()->addWidget(box);
  return box;
}

QGroupBox* HexBoxRow(const char* frameName, const char* caption, const char* array, std::span<QLineEdit*> boxes,
                     HexEntryFilter& filter, QWidget* parent) {
  QGroupBox* frame = RowFrame(frameName, caption, parent);
  const QString spoken = SpokenCaption(frame->title());
  for (std::size_t j = 0; j < boxes.size(); ++j)
    boxes[j] = AddHexBox(frame, filter, array, static_cast<int>(j), spoken, 10);
  return frame;
}

}  // namespace zolt
