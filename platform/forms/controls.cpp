/*
 * Builds the simple controls, each binding its fields to property names through the base class so
 * that they can be read and set by name. The text box turns delivered keys into edits of Text, the
 * menu item walks its parents, the progress bar checks its range, and the dialog hands itself to
 * the current form host.
 */
#include "platform/forms/controls.h"

#include <algorithm>

#include "platform/core/error.h"
#include "platform/forms/form.h"
#include "platform/forms/host.h"

namespace platform::forms {

Label::Label(Form& form, QString name)
    : VisualControl(form, std::move(name), ControlKind::Label, HasFont::yes) {
    bind(QStringLiteral("Caption"), Caption);
    bind(QStringLiteral("Alignment"), Alignment);
}

TextBox::TextBox(Form& form, QString name)
    : VisualControl(form, std::move(name), ControlKind::TextBox, HasFont::yes) {
    bind(QStringLiteral("Text"), Text);
    bind(QStringLiteral("MaxLength"), MaxLength);
    bind(QStringLiteral("SelStart"), SelStart);
    bind(QStringLiteral("SelLength"), SelLength);
}

namespace {

// How many units of `text` before `end` make its last character as shown: a line break is CR LF,
// a character beyond 16 bits its two halves.
qsizetype lastCharacterSize(const QString& text, qsizetype end) {
    // Example: "ab\r\n" with end 4 gives 2, so one Backspace removes the whole line break; "ab"
    // gives 1, and end 0 gives 0.
    if (end >= 2 && ((text[end - 2] == u'\r' && text[end - 1] == u'\n') ||
                     (text[end - 2].isHighSurrogate() && text[end - 1].isLowSurrogate()))) {
        return 2;
    }
    return end > 0 ? 1 : 0;
}

}  // namespace

bool TextBox::typeKey(int keyAscii) {
    // Escape belongs to the window (its Cancel button): no box takes it.
    if (keyAscii == 27) {
        form().pressEscape();
        return false;
    }
    if (KeyPress) {
        KeyPress(keyAscii);
    }
    // Tested after KeyPress, so a handler that sets the code to 0 swallows the key; Enter in a
    // single-line box changes nothing and fires no Change.
    if (keyAscii == 0 || (keyAscii == 13 && !MultiLine)) {
        return false;
    }
    const QString before = Text;
    // The key replaces the selection, Backspace deletes it; without one, the key goes at the end.
    const qsizetype start = std::clamp<qsizetype>(SelStart, 0, Text.size());
    const qsizetype selected = std::clamp<qsizetype>(SelLength, 0, Text.size() - start);
    qsizetype at = Text.size();
    if (selected > 0) {
        Text.remove(start, selected);
        at = start;
    } else if (keyAscii == 8) {
        at -= lastCharacterSize(Text, at);
        Text.truncate(at);
    }
    if (keyAscii == 13) {
        Text.insert(at, QStringLiteral("\r\n"));
        at += 2;
    } else if (keyAscii != 8) {
        const QChar c(static_cast<char16_t>(keyAscii));
        // A character beyond 16 bits comes as two halves: taken whole, or not at all.
        const bool fits =
            c.isLowSurrogate()
                ? at > 0 && Text[at - 1].isHighSurrogate()
                : MaxLength == 0 || Text.size() + (c.isHighSurrogate() ? 2 : 1) <= MaxLength;
        if (fits) {
            Text.insert(at, c);
            ++at;
        }
    }
    // The caret ends after what was inserted and the selection is emptied, so the next key goes at
    // the same place.
    SelStart = static_cast<int>(at);
    SelLength = 0;
    const bool changed = Text != before;
    if (changed && Change) {
        Change();
    }
    return changed;
}

void TextBox::paste(const QString& text) {
    const QString before = Text;
    // The text is cut to MaxLength units; KeyPress is not called.
    Text = MaxLength > 0 ? text.left(MaxLength) : text;
    SelStart = static_cast<int>(Text.size());
    SelLength = 0;
    if (Text != before && Change) {
        Change();
    }
}

Frame::Frame(Form& form, QString name)
    : VisualControl(form, std::move(name), ControlKind::Frame, HasFont::yes) {
    bind(QStringLiteral("Caption"), Caption);
}

CommandButton::CommandButton(Form& form, QString name)
    : VisualControl(form, std::move(name), ControlKind::CommandButton, HasFont::yes) {
    bind(QStringLiteral("Caption"), Caption);
    bind(QStringLiteral("Cancel"), Cancel);
}

MenuItem::MenuItem(Form& form, QString name, QString caption, MenuItem* parent)
    : Control(form, std::move(name), ControlKind::MenuItem),
      Caption(std::move(caption)),
      parent_(parent) {
    bind(QStringLiteral("Caption"), Caption);
    bind(QStringLiteral("Checked"), Checked);
}

bool MenuItem::isShown() const {
    // Walks up through parent_ to a menu of the bar, so hiding a submenu hides everything beneath
    // it.
    for (const MenuItem* item = this; item != nullptr; item = item->parent_) {
        if (!item->Visible) {
            return false;
        }
    }
    return true;
}

bool MenuItem::isSeparator() const {
    // "___" is a separator; an empty caption and "_a" are not.
    return !Caption.isEmpty() && Caption.count(u'_') == Caption.size();
}

ProgressBar::ProgressBar(Form& form, QString name)
    : VisualControl(form, std::move(name), ControlKind::ProgressBar, HasFont::no) {
    bind(QStringLiteral("Min"), Min);
    bind(QStringLiteral("Max"), Max);
    addProperty(
        QStringLiteral("Value"), [this] { return platform::Value(value_); },
        [this](const platform::Value& v) { setValue(v.toDouble()); });
}

void ProgressBar::setValue(double v) {
    // Both bounds are included; value_ is assigned only after the check.
    if (v < Min || v > Max) {
        raise(err::InvalidPropertyValue, Name() + QStringLiteral(".Value"));
    }
    value_ = v;
}

CommonDialog::CommonDialog(Form& form, QString name)
    : VisualControl(form, std::move(name), ControlKind::CommonDialog, HasFont::no) {
    Visible = false;
    bind(QStringLiteral("Filter"), Filter);
    bind(QStringLiteral("FileName"), FileName);
    bind(QStringLiteral("DialogTitle"), DialogTitle);
    bind(QStringLiteral("InitDir"), InitDir);
}

bool CommonDialog::ShowOpen() {
    return formHost().showOpenDialog(*this);
}

}  // namespace platform::forms
