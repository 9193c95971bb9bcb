// A key-sized button whose caption stays legible: a line too wide for the
// key breaks at its blanks and before "(" ("Windows" over "(L)"), and only
// where the lines still do not fit is the caption drawn smaller, by one point
// at most. The key matrix's white keys all draw from one shared palette, so
// that the style's cached button images are shared too.
#pragma once

#include <QFont>
#include <QPushButton>

namespace zolt {

// A caption as a key draws it.
struct KeyLegend {
  QString Lines;  // the caption with the line breaks it is drawn with
  QFont Font;
  bool Fits = false;  // every line within the key's face
};

class WrapButton : public QPushButton {
  Q_OBJECT

 public:
  explicit WrapButton(QWidget* parent = nullptr) : QPushButton(parent) {}
  explicit WrapButton(const QString& caption, QWidget* parent = nullptr) : QPushButton(caption, parent) {}

  // The most a caption is drawn smaller than the button's font, in points.
  static constexpr qreal kMostShrink = 1.0;

  // The caption laid out on the key at its present size and font.
  KeyLegend Legend() const;
  // Draws the key's face white, its caption black.
  void SetWhiteFace(bool white);
  // The colours the key is drawn with.
  QPalette FacePalette() const;
  bool WhiteFace() const { return whiteFace_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRect LegendArea() const;

  bool whiteFace_ = false;
};

}  // namespace zolt
