// A highlighting text box in a shown window, and the colours of its
// characters read back from the box's character formats.
#pragma once

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QWidget>
#include <memory>

#include "highlight/rtbSyntax.h"

namespace zolt::test {

// One letter per character: B blue, R red, K black, G green (the tests' own
// mark), '-' no colour set, '?' any other colour, '.' a line end.
inline QString ColourCodes(const RichTextBox& box) {
  const QTextDocument* doc = box.document();
  QString codes;
  for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
    if (b != doc->begin()) codes += u'.';
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      QChar code = u'-';
      if (f.charFormat().hasProperty(QTextFormat::ForegroundBrush)) {
        const QColor c = f.charFormat().foreground().color();
        code = c == QColor(0, 0, 255)   ? u'B'
               : c == QColor(255, 0, 0) ? u'R'
               : c == QColor(0, 0, 0)   ? u'K'
               : c == QColor(0, 128, 0) ? u'G'
                                        : u'?';
      }
      codes += QString(f.length(), code);
    }
  }
  return codes;
}

// Paints every character green without reporting a change of the text, so
// that a test sees which characters the box colours again.
inline void PaintGreen(RichTextBox& box) {
  RichTextBox::FormatEdit edit(box);
  edit.Cursor().select(QTextCursor::Document);
  QTextCharFormat f;
  f.setForeground(QColor(0, 128, 0));
  edit.Cursor().mergeCharFormat(f);
}

struct Shown {
  Shown() {
    window = std::make_unique<QWidget>();
    window->resize(400, 120);
    box = new rtbSyntax(window.get());
    box->setGeometry(10, 10, 380, 100);
    window->show();
    window->activateWindow();
    box->setFocus();
  }
  std::unique_ptr<QWidget> window;
  rtbSyntax* box;
  RichTextBox& rtb() const { return *box->rtb(); }
};

}  // namespace zolt::test
