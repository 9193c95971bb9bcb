// What the key matrix and key definition windows share: plain texts of
// button captions, and the settings of their definition text box.
#pragma once

#include <QString>

#include "highlight/rtbSyntax.h"

namespace zolt {

// What a caption shows: "&&" as "&".
QString PlainCaption(const QString& caption);

// How a definition text box shows a text longer than its width.
enum class BoxLines {
  One,      // one line that runs on past the box's right edge
  Wrapped,  // wrapped at the box's width, between words or, for a word longer
            // than a line, anywhere
};

// The definition text boxes' face, on which their fixed colours read.
inline constexpr OleColor kDefinitionBoxFace = 0xFFFFFF;

// Gives a definition text box its design settings: "Courier New" 9.75
// point, its lines, its colours, no scroll bars, read-only, enabled or not.
void SetUpDefinitionBox(rtbSyntax& box, bool enabled, BoxLines lines);

}  // namespace zolt
