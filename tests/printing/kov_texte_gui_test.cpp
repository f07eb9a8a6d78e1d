// The category's text over the card editor on the real windows, under the window manager openbox:
// a click on the editor, which the text window holds out of use, does not hide the text window
// behind it, and Escape on the text window is "Suite".
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "editor/kov_general.h"
#include "keyboard.h"
#include "platform/desktop/desktop.h"
#include "platform/desktop/session.h"
#include "platform/files/names.h"
#include "platform/forms/instances.h"
#include "platform/qt/qt_desktop.h"
#include "platform/qt/user_input.h"
#include "printing/kov_texte.h"
#include "shell/donnees.h"
#include "shell/kov_depart.h"
#include "sqlite_fixture.h"

namespace {

namespace forms = platform::forms;
namespace input = platform::qt::input;
using platform::qt::FormWindow;

TEST(TextWindowUnderAWindowManager, stays_in_front_of_the_editor_it_holds_and_escape_is_suite) {
    QTemporaryDir folder;
    {
        const test_support::FixtureConnection c(folder.filePath(QStringLiteral("CUISINE.mdb")));
        c.exec(test_support::cuisineSchema());
    }
    QFile texte(folder.filePath(QStringLiteral("AGNEAU.txt")));
    ASSERT_TRUE(texte.open(QIODevice::WriteOnly));
    texte.write("L'agneau de lait se cuit rose.\r\n");
    texte.close();
    platform::desktop::resetSession();
    platform::files::setProgramFolder(folder.path());
    platform::qt::QtDesktop desktop;
    platform::desktop::setDesktop(&desktop);
    desktop.runUserAction([] {
        Donnees::reset();
        forms::Load<KovDepart>().File1.pick(QStringLiteral("CUISINE.mdb"));
    });
    desktop.runUserAction([] { forms::Instance<KovDepart>().Agneau.Click(); });
    FormWindow* editor = desktop.windowFor(forms::Instance<KovGeneral>());
    FormWindow* text = desktop.windowFor(forms::Instance<KovTexte>());
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(text, nullptr);
    ASSERT_TRUE(input::waitUntil([text] { return text->isActiveWindow(); }));

    // The user clicks the greyed editor, beside the text window.
    const QPoint beside = editor->mapToGlobal(QPoint(20, editor->height() / 2));
    ASSERT_FALSE(text->frameGeometry().contains(beside));
    test_support::clickAt(beside);
    input::waitUntil([] { return false; }, 500);  // what the window manager does takes a while
    const QWidget* seen = QApplication::widgetAt(text->geometry().center());
    EXPECT_TRUE(seen != nullptr && seen->window() == text)
        << "the text window is still in front of the editor";

    // Escape on the text window: "Suite", and the editor is in use again.
    test_support::clickAt(text->geometry().center());
    ASSERT_TRUE(input::waitUntil([text] { return text->isActiveWindow(); }));
    test_support::pressKeys({"Escape"});
    EXPECT_TRUE(input::waitUntil([] { return !forms::Instances::isLoaded<KovTexte>(); }));
    EXPECT_TRUE(forms::Instance<KovGeneral>().Enabled);

    desktop.runUserAction([] { platform::desktop::End(); });
    platform::desktop::setDesktop(nullptr);
    input::settle();
}

}  // namespace
