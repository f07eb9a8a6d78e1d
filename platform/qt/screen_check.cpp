/*
 * Compares a form window with its model and names what differs. If the window's visibility,
 * enabled state or title is off, only the window itself is named. Otherwise each menu item or
 * control whose widget disagrees is named. Content is compared as text through a switch on the
 * control's kind, with the widget cast to the Qt class that kind's view uses.
 */
#include "platform/qt/screen_check.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <cmath>

#include "platform/forms/controls.h"
#include "platform/forms/lists.h"
#include "platform/qt/folder_list_view.h"
#include "platform/qt/symbol_font.h"
#include "platform/qt/text_box_view.h"

namespace platform::qt {

using namespace platform::forms;

namespace {

// Both overloads gather the item texts in order, so a comparison sees the order as well as the
// texts.
QStringList listed(const QListWidget& list) {
    QStringList items;
    for (int i = 0; i < list.count(); ++i) {
        items << list.item(i)->text();
    }
    return items;
}

QStringList listed(const QComboBox& combo) {
    QStringList items;
    for (int i = 0; i < combo.count(); ++i) {
        items << combo.itemText(i);
    }
    return items;
}

// Whether the content of a shown control's widget is the model's; kinds whose widget shows
// nothing checkable as text (pictures, grids) agree.
bool sameContent(const Control& control, const QWidget& widget) {
    switch (control.kind()) {
        case ControlKind::Label:
            return static_cast<const QLabel&>(widget).text() ==
                   static_cast<const Label&>(control).Caption;
        case ControlKind::CommandButton:
            return static_cast<const QPushButton&>(widget).text() ==
                   static_cast<const CommandButton&>(control).Caption;
        case ControlKind::Frame:
            return static_cast<const QGroupBox&>(widget).title() ==
                   static_cast<const Frame&>(control).Caption;
        case ControlKind::TextBox: {
            const auto& box = static_cast<const TextBox&>(control);
            // A single-line box in a pictogram font holds the converted text, so the model's text
            // is converted the same way before comparing.
            if (const auto* line = qobject_cast<const QLineEdit*>(&widget)) {
                return line->text() ==
                       (showsPictograms(box.FontName) ? toPictograms(box.Text) : box.Text);
            }
            // What the user sees: a card stored with lone line feeds shows its lines too.
            return areaShows(static_cast<const QPlainTextEdit&>(widget)) == areaText(box.Text);
        }
        case ControlKind::ListBox:
        case ControlKind::FileListBox:
            return listed(static_cast<const QListWidget&>(widget)) ==
                   static_cast<const ListControl&>(control).items();
        // A folder list shows its open folders before the subfolders, so it is compared with
        // folderListEntries rather than with plain items.
        case ControlKind::DirListBox:
            return listed(static_cast<const QListWidget&>(widget)) ==
                   folderListEntries(static_cast<const DirListBox&>(control));
        case ControlKind::DriveListBox:
            return listed(static_cast<const QComboBox&>(widget)) ==
                   static_cast<const ListControl&>(control).items();
        // The bar holds an integer, so the model's value is rounded first: 41.5 matches a bar at
        // 42.
        case ControlKind::ProgressBar:
            return static_cast<const QProgressBar&>(widget).value() ==
                   std::lround(static_cast<const ProgressBar&>(control).value());
        default:
            return true;
    }
}

}  // namespace

QStringList screenDifferences(const FormWindow& window) {
    const Form* form = window.form();
    // A detached window has no form and is reported as one difference.
    if (form == nullptr) {
        return {QStringLiteral("la fenêtre")};
    }
    // A mismatch at window level returns only the form's name, and no control is checked.
    if (window.isVisible() != static_cast<bool>(form->Visible) ||
        window.isEnabled() != form->Enabled || window.windowTitle() != form->Caption) {
        return {form->Name()};
    }
    QStringList differences;
    for (const Control* control : form->Controls()) {
        if (control->kind() == ControlKind::MenuItem) {
            const auto& item = static_cast<const MenuItem&>(*control);
            const QAction* action = window.actionFor(item);
            // A menu item without an action is skipped; a separator is compared by visibility
            // only.
            if (action != nullptr && (action->isVisible() != item.Visible ||
                                      (!item.isSeparator() && action->text() != item.Caption))) {
                differences << item.Name();
            }
            continue;
        }
        const QWidget* widget = window.widgetFor(*control);
        if (widget == nullptr) {
            continue;
        }
        // A hidden control's content is not compared; it only needs its widget hidden too.
        if (widget->isVisibleTo(&window) != control->Visible ||
            (control->Visible && !sameContent(*control, *widget))) {
            differences << control->Name();
        }
    }
    return differences;
}

}  // namespace platform::qt
