// Between the ANSI texts of the records and Qt's texts.
#pragma once

#include <QList>
#include <QString>
#include <string>

namespace zolt {

QString AnsiToQString(const std::string& ansi);
// Characters outside the code page become "?".
std::string QStringToAnsi(const QString& text);

}  // namespace zolt
