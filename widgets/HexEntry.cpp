#include "HexEntry.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "core/CodePage.h"
#include "core/TextRoutines.h"

namespace zolt {
namespace {

// The code handed on for a character the code page does not have.
constexpr int kOutsideCodePage = 0x10000;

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
  // the modifiers alone) are no typed keys: they work as usual.
  const int k = key->key();
  if (k == Qt::Key_Tab || k == Qt::Key_Backtab) return false;
  if ((k >= Qt::Key_Shift && k <= Qt::Key_ScrollLock) || k == Qt::Key_AltGr) return false;
  if (key->key() != Qt::Key_Backspace && key->text().isEmpty() && !combination) return false;

  int code;
  if (key->key() == Qt::Key_Backspace) {
    code = 8;
  } else if (combination) {
    code = -1;  // a combination such as Ctrl+V types no hex digit
  } else {
    const auto ucs = key->text().toUcs4();
    const int ansi = ucs.size() == 1 ? UnicodeToAnsi(ucs[0]) : -1;
    code = ansi < 0 ? kOutsideCodePage : AnsiUpper(static_cast<Byte>(ansi));
  }
  const int kept = HexKeyFilter(prompt_, code);
  if (kept == 0) return true;
  auto* box = qobject_cast<QLineEdit*>(watched);
  if (kept == 8 || !box) return false;
  box->insert(QString(QChar(kept)));
  return true;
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

}  // namespace zolt
