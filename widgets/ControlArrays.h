// Names and frames shared by windows that build rows of controls in code.
#pragma once

#include <QString>

class QGroupBox;
class QLayout;
class QWidget;

namespace zolt {

// An element of a control array is named after the array and its index.
QString ElementName(const char* array, int index);

// Accessible names read captions without their doubled or trailing blanks.
QString SpokenCaption(const QString& caption);

// Narrow margins for the layout inside a frame, so that a window of many
// framed rows stays low.
void TightFrameMargins(QLayout& layout);

// A frame named `name` with the caption as given, spoken without its extra
// blanks, holding a tight row layout for the controls put in it.
QGroupBox* RowFrame(const char* name, const char* caption, QWidget* parent);

}  // namespace zolt
