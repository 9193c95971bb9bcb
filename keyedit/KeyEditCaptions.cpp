#include "keyedit/KeyEditCaptions.h"

#include <QFont>

#include "widgets/QtCodePage.h"

namespace zolt {

QString PlainCaption(const QString& caption) {
  QString plain;
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == u'&' && i + 1 < caption.size()) ++i;
    plain += caption[i];
  }
  return plain;
}

void SetUpDefinitionBox(rtbSyntax& box, bool enabled, BoxLines lines) {
  QFont font(QStringLiteral("Courier New"));
  font.setPointSizeF(9.75);
  PropertyBag bag;
  bag.insert(QStringLiteral("Font"), font);
  // A right margin far beyond the box keeps the text on one line; none wraps
  // it at the box's width.
  bag.insert(QStringLiteral("RightMargin"), lines == BoxLines::One ? 100000.0f : 0.0f);
  bag.insert(QStringLiteral("Enabled"), enabled);
  // The operator reads the text; only the buttons change it.
  bag.insert(QStringLiteral("Locked"), true);
  // The text's colours are fixed, so the box's face is too: white, whatever
  // the desktop's colours.
  bag.insert(QStringLiteral("BackColor"), static_cast<uint>(kDefinitionBoxFace));
  box.UserControl_ReadProperties(bag);
  box.rtb()->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  box.rtb()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  box.rtb()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

}  // namespace zolt
