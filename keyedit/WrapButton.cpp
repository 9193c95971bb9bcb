#include "keyedit/WrapButton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace zolt {

void WrapButton::paintEvent(QPaintEvent* /*event*/) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  const QString caption = option.text;
  option.text.clear();
  painter.drawControl(QStyle::CE_PushButton, option);

  const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this).adjusted(1, 0, -1, 0);
  constexpr int kFlags = Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
  constexpr qreal kSmallest = 5.0;
  QFont f = font();
  while (f.pointSizeF() > kSmallest) {
    const QRect needed = QFontMetrics(f).boundingRect(area, kFlags, caption);
    if (needed.width() <= area.width() && needed.height() <= area.height()) break;
    f.setPointSizeF(f.pointSizeF() - 0.5);
  }
  painter.setFont(f);
  style()->drawItemText(&painter, area, kFlags, option.palette, isEnabled(), caption, QPalette::ButtonText);
}

}  // namespace zolt
