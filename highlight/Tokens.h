// The word lists of the highlighting text box and the class of a word.
#pragma once

#include <QString>

namespace zolt {

// The class of a stretch of a line, which decides its colour.
enum class TokenClass { ListedCharacter, KeyName, Separator, Plain };

// Runs of items, one blank between two items and one blank at each end.
// The symbols of the shifted US keys and the capital letters.
inline constexpr char16_t CharList[] =
    u" ~ ! @ # $ % ^ & * ( ) _ + | Q W E R T Y U I O P { } A S D F G H J K L : \" Z X C V B N M < > ? ";
// The key names of the definition texts, split at their blanks.
inline constexpr char16_t KeyNameList[] =
    u" } Pause Window Function Windows(R) Windows(L) pad* pad- pad+ pad7 pad8 pad9 pad4 pad5 pad6 pad pad1 pad2 "
    u"pad3 pad0 pad. padEnter Pad/ NULL ESC F1 F2 F3 F4 F5 F6 F7 F8 F9 F10 F11 F12 Scroll Back space Tab Caps "
    u"Lock Enter Shift(L){ Shift(R){ Ctrl(L){ Alt(L){ Space Num Lock Alt(R){ Ctrl(R){ Print Screen End Left Home "
    u"Insert Delete Down Right Up Page Down Page Up PgDn Ins Del PgUp SK1 SK2 SK3 SK4 ";

// A word (a non-empty run of characters without Tab or blank): a listed
// character when CharList holds it, else a key name when KeyNameList holds it,
// else plain; letter case ignored.
TokenClass ClassifyToken(const QString& word);

// Tab and blank separate words; no other character does.
inline bool IsSeparator(QChar c) { return c == u'\t' || c == u' '; }

}  // namespace zolt
