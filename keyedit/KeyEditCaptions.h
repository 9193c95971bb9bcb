// What the key matrix and key definition windows share: button captions of
// plain names, and the settings of their definition text box.
#pragma once

#include <QString>
#include <string>

#include "highlight/rtbSyntax.h"

namespace zolt {

// A name as a button caption: every "&" doubled, so that it shows as itself
// and marks no access key.
QString CaptionOfName(const std::string& name);
// What a caption shows: "&&" as "&".
QString PlainCaption(const QString& caption);

// Gives a definition text box its design settings: "Courier New" 9.75
// point, lines that do not wrap, no scroll bars, read-only, enabled or not.
void SetUpDefinitionBox(rtbSyntax& box, bool enabled);

}  // namespace zolt
