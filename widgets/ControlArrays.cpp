/*
 * Helpers that name control-array elements, clean captions for screen readers, and build tight
 * framed rows.
 */
#include "ControlArrays.h"

#include <QGroupBox>
#include <QHBoxLayout>

namespace zolt {

// For example, ("Box", 3) gives "Box(3)".
QString ElementName(const char* array, int index) { return QStringLiteral("%1(%2)").arg(array).arg(index); }

// Trims blanks at both ends and collapses each inner run of blanks to one.
QString SpokenCaption(const QString& caption) { return caption.simplified(); }

void TightFrameMargins(QLayout& layout) { layout.setContentsMargins(6, 2, 6, 4); }

QGroupBox* RowFrame(const char* name, const char* caption, QWidget* parent) {
  auto* frame = new QGroupBox(QString::fromLatin1(caption), parent);
  frame->setObjectName(QString::fromLatin1(name));
  // The title is read back, so the accessible name matches the caption as Qt holds it.
  frame->setAccessibleName(SpokenCaption(frame->title()));
  auto* row = new QHBoxLayout(frame);
  TightFrameMargins(*row);
  row->setSpacing(3);
  return frame;
}

}  // namespace zolt
