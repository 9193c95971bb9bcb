// What the key matrix and key definition windows share: plain texts of
// button captions, and the settings of their definition text box.
#pragma once

#include <QString>

#include "highlight/rtbSyntax.h"

namespace zolt {

// What a caption shows: "&&" as "&".
QString PlainCaption(const QString& caption);

// Gives a definition text box its design settings: "Courier New" 9.75
// point, lines that do not wrap, no scroll bars, read-only, enabled or not.
void SetUpDefinitionBox(rtbSyntax& box, bool enabled);

}  // namespace zolt
