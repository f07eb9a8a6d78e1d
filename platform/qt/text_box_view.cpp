#include "platform/qt/text_box_view.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <algorithm>
#include <functional>
#include <optional>

#include "platform/qt/key_codes.h"
#include "platform/qt/symbol_font.h"

namespace platform::qt {

namespace {

// Hands each character typed to the model's KeyPress first, by key, dead key or input method;
// the widget then gets what the handler left (nothing when it set 0). A hidden box takes no key:
// a window may keep the focus in a box a view has just hidden until the focus moves on.
class KeyPressFilter : public QObject {
public:
    // `room` tells how many UTF-16 units the widget still takes; none: no limit.
    KeyPressFilter(forms::TextBox& box, QWidget* widget, ActionRunner run,
                   std::function<qsizetype()> room = {})
        : QObject(widget),
          box_(box),
          widget_(*widget),
          run_(std::move(run)),
          room_(std::move(room)) {}

    bool eventFilter(QObject*, QEvent* event) override {
        if (forwarding_) {
            return false;
        }
        switch (event->type()) {
            case QEvent::KeyPress:
                return !widget_.isVisible() || keyPress(static_cast<QKeyEvent&>(*event));
            case QEvent::InputMethod:
                return !widget_.isVisible() || inputMethod(static_cast<QInputMethodEvent&>(*event));
            default:
                return false;
        }
    }

private:
    bool keyPress(const QKeyEvent& key) {
        const std::vector<int> typed = keyCodesOf(key);
        if (typed.empty()) {
            return false;
        }
        std::vector<int> codes = throughKeyPress(typed);
        // A character beyond 16 bits is taken whole or not at all: a widget with room for one
        // unit would keep half of it.
        if (codes.size() == 2 && QChar(static_cast<char16_t>(codes[0])).isHighSurrogate() &&
            room_ && room_() < 2) {
            codes = {};
        }
        if (codes == typed) {
            return false;
        }
        forwardKeys(codes);
        return true;
    }

    // A text an input method commits (an accent composed with a dead key) is typed character by
    // character; the composition still under way is left as it is.
    bool inputMethod(const QInputMethodEvent& input) {
        const std::vector<int> typed = keyCodesOf(input.commitString());
        if (typed.empty()) {
            return false;
        }
        const std::vector<int> codes = throughKeyPress(typed);
        if (codes == typed) {
            return false;
        }
        // Enter or Backspace that a handler made of a committed character follow the commit.
        QString text;
        std::vector<int> keys;
        for (const int code : codes) {
            if (code == 13 || code == 8) {
                keys.push_back(code);
            } else if (code != 0) {
                text += QChar(static_cast<char16_t>(code));
            }
        }
        QInputMethodEvent replaced(input.preeditString(), input.attributes());
        replaced.setCommitString(text, input.replacementStart(), input.replacementLength());
        forward(replaced);
        forwardKeys(keys);
        return true;
    }

    // Each code through KeyPress, as one event of the session each; 0 once the window is gone.
    std::vector<int> throughKeyPress(const std::vector<int>& typed) {
        std::vector<int> codes;
        for (const int key : typed) {
            int code = 0;  // stays 0 when the window is gone before the handler could run
            run_([&] {
                code = key;
                if (box_.KeyPress) {
                    box_.KeyPress(code);
                }
            });
            // The box may be destroyed by now (the handler unloaded its window): only `code`
            // and the widget are used from here on.
            codes.push_back(code);
        }
        return codes;
    }

    void forwardKeys(const std::vector<int>& codes) {
        for (const Keystroke& key : keystrokesFor(codes)) {
            QKeyEvent press(QEvent::KeyPress, key.key, Qt::NoModifier, key.text);
            forward(press);
        }
    }

    void forward(QEvent& event) {
        forwarding_ = true;
        QCoreApplication::sendEvent(&widget_, &event);
        forwarding_ = false;
    }

    forms::TextBox& box_;
    QWidget& widget_;
    ActionRunner run_;
    std::function<qsizetype()> room_;
    bool forwarding_ = false;  // the replacement is on its way to the widget
};

class LineView : public ViewOf<forms::TextBox, QLineEdit> {
public:
    LineView(forms::TextBox& box, QWidget* parent, const ActionRunner& run)
        : ViewOf(box, new QLineEdit(parent), run) {
        widget_->installEventFilter(new KeyPressFilter(box, widget_, run, [this] {
            return widget_->maxLength() - widget_->text().size() + widget_->selectedText().size();
        }));
        // textEdited, unlike textChanged, comes only from the user, never from a sync.
        QObject::connect(widget_, &QLineEdit::textEdited, widget_, [this](const QString& shown) {
            const QString text = typedText(shown);
            typedBeforeCursor_ = typedText(shown.left(widget_->cursorPosition())).size();
            const int caret = static_cast<int>(*typedBeforeCursor_);
            run_([this, text, caret] {
                // The user's edit replaced whatever was selected: the caret is where it left it.
                model_.SelStart = caret;
                model_.SelLength = 0;
                // The widget's limit counts UTF-16 units, not the characters typed: replacing a
                // selection of pictograms could still pass the box's limit. An edit never makes
                // the text longer than that limit, nor than a longer text set by the program.
                const QString kept =
                    model_.MaxLength > 0
                        ? text.left(std::max<qsizetype>(model_.MaxLength, model_.Text.size()))
                        : text;
                // A paste of the same text over a selection edits nothing.
                if (model_.Text == kept) {
                    return;
                }
                model_.Text = kept;
                if (model_.Change) {
                    model_.Change();
                }
            });
        });
    }

protected:
    void syncContent() override {
        const QString shown = shownText(model_.Text);
        // The box's limit counts the characters typed, the widget's UTF-16 units, and a pictogram
        // may take two: the widget gets the units shown plus the characters still allowed, each
        // typed as one unit. A text set longer than the limit is shown whole. The box's 0 is no
        // limit; the line edit's is nothing at all.
        const int limit =
            model_.MaxLength > 0
                ? int(shown.size()) + std::max(0, model_.MaxLength - int(model_.Text.size()))
                : 32767;
        if (widget_->maxLength() != limit) {
            widget_->setMaxLength(limit);  // before the text, which a smaller limit would cut
        }
        if (widget_->text() != shown) {
            widget_->setText(shown);
            // After the user's own edit, the cursor stays after what was typed, instead of
            // jumping to the end as setText puts it.
            if (typedBeforeCursor_) {
                widget_->setCursorPosition(shownText(model_.Text.left(*typedBeforeCursor_)).size());
            }
        }
        typedBeforeCursor_.reset();
        syncSelection();
    }

private:
    // A selection the program sets is shown once, and again only when it sets another; the user
    // moves the caret and selects at will in between.
    void syncSelection() {
        const Selection wanted{model_.SelStart, model_.SelLength, model_.Text};
        if (wanted == applied_) {
            return;
        }
        applied_ = wanted;
        const qsizetype start = std::clamp<qsizetype>(model_.SelStart, 0, model_.Text.size());
        const qsizetype length =
            std::clamp<qsizetype>(model_.SelLength, 0, model_.Text.size() - start);
        if (length > 0) {
            const qsizetype shownStart = shownText(model_.Text.left(start)).size();
            const qsizetype shownEnd = shownText(model_.Text.left(start + length)).size();
            widget_->setSelection(static_cast<int>(shownStart),
                                  static_cast<int>(shownEnd - shownStart));
        }
    }

    QString shownText(const QString& typed) const {
        return showsPictograms(model_.FontName) ? toPictograms(typed) : typed;
    }
    QString typedText(const QString& shown) const {
        return showsPictograms(model_.FontName) ? fromPictograms(shown) : shown;
    }

    // Characters typed before the cursor, from the user's last edit to the next sync.
    std::optional<qsizetype> typedBeforeCursor_;
    struct Selection {
        int start;
        int length;
        QString text;
        bool operator==(const Selection&) const = default;
    };
    Selection applied_{0, 0, {}};  // the model's selection last shown
};

class AreaView : public ViewOf<forms::TextBox, QPlainTextEdit> {
public:
    AreaView(forms::TextBox& box, QWidget* parent, const ActionRunner& run)
        : ViewOf(box, new QPlainTextEdit(parent), run) {
        widget_->installEventFilter(new KeyPressFilter(box, widget_, run));
        QObject::connect(widget_, &QPlainTextEdit::textChanged, widget_, [this] {
            if (syncing_) {
                return;
            }
            QString text = areaShows(*widget_);
            text.replace(u'\n', QStringLiteral("\r\n"));
            run_([this, text] {
                // A plain text edit knows no length limit; the box keeps its own.
                const QString kept = model_.MaxLength > 0 ? text.left(model_.MaxLength) : text;
                if (model_.Text == kept) {
                    return;
                }
                model_.Text = kept;
                if (model_.Change) {
                    model_.Change();
                }
            });
        });
    }

protected:
    void syncContent() override {
        const auto scroll = model_.ScrollBars ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
        if (widget_->verticalScrollBarPolicy() != scroll) {
            widget_->setVerticalScrollBarPolicy(scroll);
        }
        const QString shown = areaText(model_.Text);
        if (areaShows(*widget_) != shown) {
            syncing_ = true;
            widget_->setPlainText(shown);
            syncing_ = false;
        }
    }

private:
    bool syncing_ = false;  // textChanged comes from our own setPlainText
};

}  // namespace

QString areaText(const QString& text) {
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(u'\r', u'\n');
    return shown;
}

QString areaShows(const QPlainTextEdit& area) {
    // The raw text: the plain text Qt gives turns each no-break space into a space.
    QString shown = area.document()->toRawText();
    shown.replace(QChar::ParagraphSeparator, u'\n');
    shown.replace(QChar::LineSeparator, u'\n');
    return shown;
}

std::unique_ptr<ControlView> createTextBoxView(forms::TextBox& box, QWidget* parent,
                                               const ActionRunner& run) {
    if (box.MultiLine) {
        return std::make_unique<AreaView>(box, parent, run);
    }
    return std::make_unique<LineView>(box, parent, run);
}

}  // namespace platform::qt
