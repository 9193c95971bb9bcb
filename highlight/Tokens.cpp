/*
 * Classifies a word by finding it, blank-padded and with case ignored, in the character list, then
 * the key-name list.
 */
#include "Tokens.h"

namespace zolt {

TokenClass ClassifyToken(const QString& word) {
  const QString item = u' ' + word + u' ';
  if (QStringView(CharList).contains(item, Qt::CaseInsensitive)) return TokenClass::ListedCharacter;
  if (QStringView(KeyNameList).contains(item, Qt::CaseInsensitive)) return TokenClass::KeyName;
  return TokenClass::Plain;
}

}  // namespace zolt
