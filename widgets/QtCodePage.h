// Between the ANSI texts of the records and Qt's texts.
#pragma once

#include <QList>
#include <QString>
#include <string>

namespace zolt {

QString AnsiToQString(const std::string& ansi);
// Characters outside the code page become "?".
std::string QStringToAnsi(const QString& text);

// A name as a button caption: every "&" doubled, so that it shows as itself
// and marks no access key.
QString CaptionOfName(const std::string& name);

}  // namespace zolt
