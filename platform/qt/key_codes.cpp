/*
 * Converts between Qt key events and 16-bit key codes in both directions. A press yields one code
 * per UTF-16 unit of its text, with Return, Enter and Backspace given fixed codes. Codes are
 * turned back into keystrokes, and a surrogate pair is joined into a single press.
 */
#include "platform/qt/key_codes.h"

namespace platform::qt {

namespace {

// A character a box takes as typed: a printable one, or half of one beyond 16 bits.
bool typesText(QChar c) {
    return c.isPrint() || c.isSurrogate();
}

}  // namespace

std::vector<int> keyCodesOf(const QKeyEvent& event) {
    switch (event.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return {13};
        case Qt::Key_Backspace:
            return {8};
        default:
            break;
    }
    // This check comes after Return and Backspace, so Ctrl+Return still gives 13; any other key
    // held with Ctrl or Meta yields no code.
    if (event.modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) {
        return {};
    }
    return keyCodesOf(event.text());
}

std::vector<int> keyCodesOf(const QString& committed) {
    std::vector<int> codes;
    for (const QChar c : committed) {
        // One unprintable character makes the whole text yield no codes, rather than only part of
        // it.
        if (!typesText(c)) {
            return {};
        }
        codes.push_back(c.unicode());
    }
    return codes;
}

Keystroke keystrokeFor(int keyAscii) {
    switch (keyAscii) {
        case 13:
            return {Qt::Key_Return, QStringLiteral("\r")};
        case 8:
            return {Qt::Key_Backspace, QStringLiteral("\b")};
        case 27:
            return {Qt::Key_Escape, QStringLiteral("\x1b")};
        default:
            break;
    }
    const QChar c(static_cast<char16_t>(keyAscii));
    // Qt names a letter's key by its capital.
    return {static_cast<int>(c.toUpper().unicode()), QString(c)};
}

std::vector<Keystroke> keystrokesFor(const std::vector<int>& codes) {
    std::vector<Keystroke> keys;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const int code = codes[i];
        if (code == 0) {
            continue;
        }
        const QChar c(static_cast<char16_t>(code));
        // A high half followed by a low half becomes one keystroke with an unknown key and both
        // halves as text; a lone half goes through keystrokeFor like any other code.
        if (c.isHighSurrogate() && i + 1 < codes.size() &&
            QChar(static_cast<char16_t>(codes[i + 1])).isLowSurrogate()) {
            const QChar low(static_cast<char16_t>(codes[++i]));
            keys.push_back({Qt::Key_unknown, QString(c) + low});
        } else {
            keys.push_back(keystrokeFor(code));
        }
    }
    return keys;
}

}  // namespace platform::qt
