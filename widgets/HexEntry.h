// Entry boxes whose typed keys pass a filter: the hexadecimal entry box (at
// most two characters, every typed character made a capital and passed
// through HexKeyFilter) and the decimal box (typed characters passed through
// DigitKeyFilter).
#pragma once

#include <QObject>
#include <span>

#include "core/Codes.h"

class QGroupBox;
class QLineEdit;
class QWidget;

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

// Passes every character typed into a decimal box through DigitKeyFilter;
// keys that type no character (arrows, Delete, Tab, Enter, Esc) work as usual.
class DigitEntryFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// The byte a hex box stands for: its text read as hexadecimal, 00 when empty
// or when it does not begin with a hex digit.
int HexBoxValue(const QString& text);

// Box i shows byte i in hexadecimal with its leading zero.
void ShowHexBytes(std::span<QLineEdit* const> boxes, std::span<const Byte> bytes);
// Byte i becomes what box i stands for (HexBoxValue).
void ReadHexBytes(std::span<QLineEdit* const> boxes, std::span<Byte> bytes);

// Adds box `index` of the hex box array `array` to the frame's layout: named
// array(index), spoken "<caption> byte <index>", centred, as wide as "WW"
// and `widthPad` pixels, filtered as a hex entry box.
QLineEdit* AddHexBox(QWidget* frame, HexEntryFilter& filter, const char* array, int index, const QString& spokenCaption,
                     int widthPad);

// A frame (RowFrame) holding one hex box for each element of `boxes`, which
// receives them.
QGroupBox* HexBoxRow(const char* frameName, const char* caption, const char* array, std::span<QLineEdit*> boxes,
                     HexEntryFilter& filter, QWidget* parent);

}  // namespace zolt
