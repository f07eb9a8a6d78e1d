// Keys between Qt's key events and the codes a KeyPress handler sees: 13 for Enter, 8 for
// Backspace, a character's own code for a key that types one. A code is 16 bits wide, as on the
// original platform: a character beyond them (an emoji) comes as its two halves, one code each.
#pragma once

#include <QKeyEvent>
#include <vector>

namespace platform::qt {

// The codes a key press hands to KeyPress, one for each UTF-16 unit of the text it types; none
// for a key the handler never sees (arrows, Tab, Delete, Escape, shortcuts with Ctrl): those go
// to the widget untouched.
std::vector<int> keyCodesOf(const QKeyEvent& event);

// The codes of a text an input method commits (an accent composed with a dead key).
std::vector<int> keyCodesOf(const QString& committed);

// A key pressed: Qt's key and the text it types.
struct Keystroke {
    int key;
    QString text;
};

// The key that types `keyAscii`, as a keyboard delivers it (27 is Escape).
Keystroke keystrokeFor(int keyAscii);

// The keys that type `codes`, code 0 typing nothing: the two halves of a character beyond 16
// bits in one press, as a keyboard delivers that character.
std::vector<Keystroke> keystrokesFor(const std::vector<int>& codes);

}  // namespace platform::qt
