/*
 * Converts record texts between the code page and Qt strings, one character at a time, through
 * AnsiToUnicode and UnicodeToAnsi.
 */
#include "QtCodePage.h"

#include "core/CodePage.h"

namespace zolt {

QString AnsiToQString(const std::string& ansi) {
  QString text;
  text.reserve(static_cast<qsizetype>(ansi.size()));
  for (char ch : ansi) text += QChar(static_cast<char16_t>(AnsiToUnicode(static_cast<Byte>(ch))));
  return text;
}

std::string QStringToAnsi(const QString& text) {
  std::string ansi;
  for (char32_t c : text.toUcs4()) {
    const int b = UnicodeToAnsi(c);
    // A negative result means the character has no byte in the code page, so it is written as '?'.
    ansi += static_cast<char>(b < 0 ? '?' : b);
  }
  return ansi;
}

QString CaptionOfName(const std::string& name) {
  QString caption = AnsiToQString(name);
  caption.replace(u'&', QStringLiteral("&&"));
  return caption;
}

}  // namespace zolt
