// Names and frames shared by windows that build rows of controls in code.
#pragma once

#include <QString>

class QGroupBox;
class QWidget;

namespace zolt {

// An element of a control array is named after the array and its index.
QString ElementName(const char* array, int index);

// Accessible names read captions without their doubled or trailing blanks.
QString SpokenCaption(const QString& caption);

// A frame named `name` with the caption as given, spoken without its extra
// blanks, holding a tight row layout for the controls put in it.
QGroupBox* RowFrame(const char* name, const char* caption, QWidget* parent);

}  // namespace zolt
