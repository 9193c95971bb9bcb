/*
 * Sets an affix box's minimum width so that kAffixTokensShown copies of the widest token fit. It
 * measures every nonzero byte's token in the box's font, adds the line edit's own text margins and
 * the box's extra margins, and then lets the style add the frame.
 */
#include "widgets/AffixBox.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

#include "core/TextRoutines.h"

namespace zolt {

namespace {

// A line edit keeps this margin on either side of its text.
constexpr int kLineEditTextMargin = 2;

}  // namespace

void FitAffixBox(QLineEdit& box) {
  const QFontMetrics metrics(box.font());
  int widest = 0;
  for (int b = 1; b <= 0xFF; ++b) {
    const QString token = QString::fromLatin1(AffixToken(static_cast<Byte>(b)));
    // The repeated string is measured as a whole, not one copy multiplied, so spacing between
    // tokens counts. Bytes whose token is empty are skipped.
    if (!token.isEmpty()) widest = std::max(widest, metrics.horizontalAdvance(token.repeated(kAffixTokensShown)));
  }
  QStyleOptionFrame option;
  option.initFrom(&box);
  // The frame width goes into the option so that sizeFromContents adds the frame. An unframed box
  // adds none.
  option.lineWidth = box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &box) : 0;
  const QMargins margins = box.textMargins();
  const QSize text(widest + 2 * kLineEditTextMargin + margins.left() + margins.right(), metrics.height());
  box.setMinimumWidth(box.style()->sizeFromContents(QStyle::CT_LineEdit, &option, text, &box).width());
}

}  // namespace zolt
