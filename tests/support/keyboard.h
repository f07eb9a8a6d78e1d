// The X server's own keyboard and pointer, driven by xdotool as a user drives them: keys go to
// the window that has the input focus (the one under the pointer when none has it) and, in it,
// to the widget that has Qt's focus, through the input method as a dead key's accent does. For
// the tests that run under tools/with_xvfb.sh.
#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>

namespace test_support {

// Sets the keyboard's layout ("fr" for AZERTY with its dead keys); whether it could.
bool setKeyboardLayout(const QString& layout);

// Presses and releases each key named as X names it ("c", "dead_circumflex", "Return").
void pressKeys(const QStringList& keys);

// Types `text` character by character.
void typeText(const QString& text);

// Moves the pointer to `point` of the screen, as a user's hand on the mouse.
void movePointer(QPoint point);

// Clicks the left button at `point` of the screen: the window manager sees the click as well.
void clickAt(QPoint point);

}  // namespace test_support
