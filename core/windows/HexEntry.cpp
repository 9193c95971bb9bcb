#include "HexEntry.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "core/Ansi.h"
#include "core/TextRoutines.h"

namespace zolt {

HexEntryFilter::HexEntryFilter(Prompt& prompt, QObject* parent) : QObject(parent), prompt_(prompt) {}

void HexEntryFilter::Attach(QLineEdit* box) {
  box->setMaxLength(2);
  box->installEventFilter(this);
}

bool HexEntryFilter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  auto* box = qobject_cast<QLineEdit*>(watched);
  // Keys that type nothing (arrows, Home, Delete, the modifiers alone) are
  // not typed characters and move the caret as usual.
  int code;
  if (key->key() == Qt::Key_Backspace) {
    code = 8;
  } else if (key->text().isEmpty() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
      code = -1;  // a control combination such as Ctrl+V is no hex digit
    } else {
      return false;
    }
  } else {
    const auto ucs = key->text().toUcs4();
    const int ansi = ucs.size() == 1 ? UnicodeToAnsi(ucs[0]) : -1;
    code = ansi < 0 ? 0x10000 : AnsiUpper(static_cast<Byte>(ansi));
  }
  const int kept = HexKeyFilter(prompt_, code);
  if (kept == 0) return true;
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
