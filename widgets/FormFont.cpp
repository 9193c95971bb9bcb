#include "widgets/FormFont.h"

#include <QFont>
#include <QWidget>

namespace zolt {

void UseFormFont(QWidget& window) {
  // Only the size is set: the typeface and the rest follow the desktop.
  QFont font;
  font.setPointSizeF(kFormPointSize);
  window.setFont(font);
}

}  // namespace zolt
