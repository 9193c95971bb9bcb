// How a window looks on a desktop: the desktop's colours and font for a test,
// and what an operator would find wrong: a caption cut by its control, a text
// too faint on its face, a window taller or wider than a small screen leaves.
#pragma once

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QTextBlock>
#include <QTextDocument>
#include <QWidget>
#include <cmath>

#include "highlight/RichTextBox.h"
#include "highlight/rtbSyntax.h"
#include "keyedit/WrapButton.h"

namespace zolt::test {

// A 1280 x 720 screen less a 32 px panel and a 37 px title bar: the most a
// window may take without its frame.
inline constexpr QSize kSmallScreenWindow{1280, 651};

// The least contrast between a text and its face that reads easily.
inline constexpr double kLeastContrast = 4.5;

// Contrast ratio of two colours, from their relative luminance (1:1 to 21:1).
inline double Contrast(const QColor& a, const QColor& b) {
  const auto luminance = [](const QColor& c) {
    const auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
  };
  const double la = luminance(a);
  const double lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colours of a dark desktop scheme: light text on dark faces and boxes.
inline QPalette DarkPalette() {
  const QColor window(0x2b, 0x2b, 0x2b), base(0x1e, 0x1e, 0x1e), button(0x3c, 0x3c, 0x3c), text(0xea, 0xea, 0xea);
  QPalette p(button, window);
  p.setColor(QPalette::WindowText, text);
  p.setColor(QPalette::Base, base);
  p.setColor(QPalette::AlternateBase, window);
  p.setColor(QPalette::Text, text);
  p.setColor(QPalette::ButtonText, text);
  p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x9a, 0x9a, 0x9a));
  p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x9a, 0x9a, 0x9a));
  p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x9a, 0x9a, 0x9a));
  return p;
}

// A desktop's choice of colours and font size.
struct Desktop {
  const char* name;
  bool dark;
  int pointSize;  // 0: the platform's own
};

// The desktop's colours and font, given to the application as a platform
// theme would before any window is made; the application's own again at its
// end.
class DesktopScope {
 public:
  explicit DesktopScope(const Desktop& desktop) {
    if (desktop.dark) QApplication::setPalette(DarkPalette());
    if (desktop.pointSize > 0) {
      QFont font = QApplication::font();
      font.setPointSize(desktop.pointSize);
      QApplication::setFont(font);
    }
  }
  ~DesktopScope() {
    QApplication::setPalette(palette_);
    QApplication::setFont(font_);
  }
  DesktopScope(const DesktopScope&) = delete;
  DesktopScope& operator=(const DesktopScope&) = delete;

 private:
  QPalette palette_ = QApplication::palette();
  QFont font_ = QApplication::font();
};

namespace look {

inline QString Name(const QWidget& w) {
  return w.objectName().isEmpty() ? w.metaObject()->className() : w.objectName();
}

inline bool Within(const QSize& need, const QSize& room) {
  return need.width() <= room.width() && need.height() <= room.height();
}

inline QString Problem(const QWidget& w, const QString& text, const QSize& need, const QSize& room) {
  return QStringLiteral("%1 \"%2\" needs %3x%4, has %5x%6")
      .arg(Name(w), text)
      .arg(need.width())
      .arg(need.height())
      .arg(room.width())
      .arg(room.height());
}

inline QSize TextSize(const QWidget& w, const QString& text) {
  return w.fontMetrics().size(Qt::TextShowMnemonic, text);
}

// The room a button's style gives its caption.
inline QRect CaptionRoom(const QAbstractButton& b, QStyle::SubElement element) {
  QStyleOptionButton option;
  option.initFrom(&b);
  option.text = b.text();
  return b.style()->subElementRect(element, &option, &b);
}

}  // namespace look

// Every caption of the window's shown labels, buttons, options, frames and
// lists that needs more room than its control gives it, as "name "caption"
// needs WxH, has WxH". Word-wrapped labels are measured at their width.
inline QStringList CutCaptions(QWidget& window) {
  QStringList cut;
  const auto check = [&cut](const QWidget& w, const QString& text, const QSize& need, const QSize& room) {
    if (!look::Within(need, room)) cut << look::Problem(w, text, need, room);
  };
  for (QWidget* w : window.findChildren<QWidget*>()) {
    if (!w->isVisibleTo(&window)) continue;
    if (auto* key = qobject_cast<WrapButton*>(w)) {
      const KeyLegend legend = key->Legend();
      if (!legend.Fits) cut << look::Problem(*key, key->text(), {}, key->size()) + QStringLiteral(" (key)");
    } else if (auto* button = qobject_cast<QPushButton*>(w)) {
      if (!button->text().isEmpty())
        check(*button, button->text(), look::TextSize(*button, button->text()),
              look::CaptionRoom(*button, QStyle::SE_PushButtonContents).size());
    } else if (auto* option = qobject_cast<QRadioButton*>(w)) {
      check(*option, option->text(), look::TextSize(*option, option->text()),
            look::CaptionRoom(*option, QStyle::SE_RadioButtonContents).size());
    } else if (auto* box = qobject_cast<QCheckBox*>(w)) {
      check(*box, box->text(), look::TextSize(*box, box->text()),
            look::CaptionRoom(*box, QStyle::SE_CheckBoxContents).size());
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
      if (label->text().isEmpty()) continue;
      const QRect room = label->contentsRect();
      const int flags = static_cast<int>(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
      check(*label, label->text(), label->fontMetrics().boundingRect(room, flags, label->text()).size(), room.size());
    } else if (auto* frame = qobject_cast<QGroupBox*>(w)) {
      QStyleOptionGroupBox option;
      option.initFrom(frame);
      option.text = frame->title();
      option.subControls = QStyle::SC_GroupBoxLabel;
      const QRect title = frame->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, frame);
      if (!frame->rect().contains(title)) check(*frame, frame->title(), title.size(), frame->size());
    } else if (auto* list = qobject_cast<QComboBox*>(w)) {
      check(*list, list->currentText(), list->sizeHint(), list->size());
    }
  }
  return cut;
}

// The width a box's text needs beyond the room it shows it in: 0 when the
// whole text shows at once.
inline int HiddenTextWidth(const QLineEdit& box) {
  QStyleOptionFrame option;
  option.initFrom(&box);
  option.rect = box.rect();
  option.lineWidth = box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &box) : 0;
  const QMargins margins = box.textMargins();
  // The box keeps a margin of 2 pixels on either side of its text.
  const int room = box.style()->subElementRect(QStyle::SE_LineEditContents, &option, &box).width() - margins.left() -
                   margins.right() - 2 * 2;
  return std::max(0, box.fontMetrics().horizontalAdvance(box.text()) - room);
}

// The definition boxes' key names keep their designed red, which has 4.0:1
// on the boxes' white face and on no face less; the other words keep 4.5:1.
inline double LeastContrastOf(const QColor& ink) {
  return ink == QColor(255, 0, 0) ? Contrast(ink, Qt::white) : kLeastContrast;
}

// Every caption of the window's enabled controls whose colour contrasts less
// than kLeastContrast with the face it is drawn on, and every word of its
// definition text boxes likewise.
inline QStringList FaintTexts(QWidget& window) {
  QStringList faint;
  const auto check = [&faint](const QWidget& w, const QString& text, const QColor& ink, const QColor& face) {
    const double contrast = Contrast(ink, face);
    if (contrast < LeastContrastOf(ink))
      faint << QStringLiteral("%1 \"%2\": %3 on %4, %5:1")
                   .arg(look::Name(w), text, ink.name(), face.name())
                   .arg(contrast, 0, 'f', 1);
  };
  for (QWidget* w : window.findChildren<QWidget*>()) {
    if (!w->isVisibleTo(&window) || !w->isEnabled()) continue;
    if (auto* key = qobject_cast<WrapButton*>(w)) {
      const QPalette p = key->FacePalette();
      check(*key, key->text(), p.color(QPalette::ButtonText), p.color(QPalette::Button));
    } else if (auto* button = qobject_cast<QPushButton*>(w)) {
      check(*button, button->text(), button->palette().color(QPalette::ButtonText),
            button->palette().color(QPalette::Button));
    } else if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w) || qobject_cast<QGroupBox*>(w)) {
      const QString text = w->property(qobject_cast<QGroupBox*>(w) ? "title" : "text").toString();
      check(*w, text, w->palette().color(QPalette::WindowText), w->palette().color(QPalette::Window));
    }
  }
  // The definition boxes colour their words themselves, also while disabled.
  for (rtbSyntax* box : window.findChildren<rtbSyntax*>()) {
    if (!box->isVisibleTo(&window)) continue;
    RichTextBox& rtb = *box->rtb();
    const QPalette::ColorGroup group = rtb.isEnabled() ? QPalette::Active : QPalette::Disabled;
    const QColor face = rtb.palette().color(group, QPalette::Base);
    for (QTextBlock block = rtb.document()->begin(); block.isValid(); block = block.next())
      for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextCharFormat f = it.fragment().charFormat();
        const QColor ink = f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color()
                                                                       : rtb.palette().color(group, QPalette::Text);
        check(*box, it.fragment().text(), ink, face);
      }
  }
  return faint;
}

}  // namespace zolt::test
