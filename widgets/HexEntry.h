// A hexadecimal entry box: at most two characters, every typed character made
// a capital and passed through HexKeyFilter.
#pragma once

#include <QObject>

class QLineEdit;

namespace zolt {

class Prompt;

class HexEntryFilter : public QObject {
  Q_OBJECT
 public:
  HexEntryFilter(Prompt& prompt, QObject* parent = nullptr);
  // Makes the box a hex entry box: two characters at most, typed keys filtered.
  void Attach(QLineEdit* box);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Prompt& prompt_;
};

// The byte a hex box stands for: its text read as hexadecimal, 00 when empty
// or when it does not begin with a hex digit.
int HexBoxValue(const QString& text);

}  // namespace zolt
