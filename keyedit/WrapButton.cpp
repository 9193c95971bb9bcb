#include "keyedit/WrapButton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace zolt {

namespace {

constexpr int kTextFlags = Qt::AlignCenter | Qt::TextShowMnemonic;
constexpr qreal kShrinkStep = 0.5;

QSize TextSize(const QFontMetrics& metrics, const QString& text) {
  return metrics.boundingRect(QRect(0, 0, 0xFFFF, 0xFFFF), kTextFlags, text).size();
}

// One line of a caption broken where it is wider than `width`: at its blanks
// (the blank goes) and before "(" (it stays). A piece wider than the key by
// itself keeps a line of its own.
QString BreakLine(const QString& line, const QFontMetrics& metrics, int width) {
  QString lines;
  QString current;
  qsizetype start = 0;
  while (start < line.size()) {
    qsizetype end = start + 1;
    while (end < line.size() && line[end] != u' ' && line[end] != u'(') ++end;
    const QString piece = line.mid(start, end - start);  // starts with its blank, if any
    const QString joined = current + piece;
    if (current.isEmpty() || TextSize(metrics, joined).width() <= width) {
      current = joined;
    } else {
      lines += current + u'\n';
      current = piece.startsWith(u' ') ? piece.mid(1) : piece;
    }
    start = end;
  }
  return lines + current;
}

QString BreakCaption(const QString& caption, const QFontMetrics& metrics, int width) {
  QStringList lines = caption.split(u'\n');
  for (QString& line : lines) line = BreakLine(line, metrics, width);
  return lines.join(u'\n');
}

// The white keys' palette: one for all of them, so that the style caches one
// set of button images, not a set per key and opening. The captions are
// black on the white face, whatever the desktop's colours.
const QPalette& WhiteFacePalette(const QPalette& base) {
  static const QPalette white = [&base] {
    QPalette p = base;
    p.setColor(QPalette::Button, Qt::white);
    p.setColor(QPalette::ButtonText, Qt::black);
    return p;
  }();
  return white;
}

}  // namespace

QRect WrapButton::LegendArea() const {
  QStyleOptionButton option;
  initStyleOption(&option);
  return style()->subElementRect(QStyle::SE_PushButtonContents, &option, this).adjusted(1, 0, -1, 0);
}

KeyLegend WrapButton::Legend() const {
  const QRect area = LegendArea();
  KeyLegend legend;
  legend.Font = font();
  const qreal smallest = legend.Font.pointSizeF() - kMostShrink;
  for (;;) {
    const QFontMetrics metrics(legend.Font);
    legend.Lines = BreakCaption(text(), metrics, area.width());
    const QSize needed = TextSize(metrics, legend.Lines);
    legend.Fits = needed.width() <= area.width() && needed.height() <= area.height();
    if (legend.Fits || legend.Font.pointSizeF() - kShrinkStep < smallest) return legend;
    legend.Font.setPointSizeF(legend.Font.pointSizeF() - kShrinkStep);
  }
}

QPalette WrapButton::FacePalette() const {
  QStyleOptionButton option;
  initStyleOption(&option);
  if (!whiteFace_) return option.palette;
  QPalette face = WhiteFacePalette(option.palette);
  face.setCurrentColorGroup(option.palette.currentColorGroup());
  return face;
}

void WrapButton::SetWhiteFace(bool white) {
  whiteFace_ = white;
  update();
}

void WrapButton::paintEvent(QPaintEvent* /*event*/) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  option.palette = FacePalette();
  option.text.clear();
  painter.drawControl(QStyle::CE_PushButton, option);

  const KeyLegend legend = Legend();
  painter.setFont(legend.Font);
  style()->drawItemText(&painter, LegendArea(), kTextFlags, option.palette, isEnabled(), legend.Lines,
                        QPalette::ButtonText);
}

}  // namespace zolt
