// Keys from the X server's keyboard on the real windows, under an X server of their own: an
// accent composed with a dead key of a French keyboard, a character committed by an input
// method, and the focus when the box that had it is hidden while a message box is up. The
// scripted sessions never show these: their keys go straight to the box they name.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QInputMethodEvent>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include "keyboard.h"
#include "platform/desktop/desktop.h"
#include "platform/desktop/session.h"
#include "platform/files/names.h"
#include "platform/forms/controls.h"
#include "platform/forms/instances.h"
#include "platform/forms/lists.h"
#include "platform/qt/qt_desktop.h"
#include "platform/qt/user_input.h"
#include "qt_print.h"

namespace platform::qt::testing {
namespace {

namespace desktop = platform::desktop;

// Two boxes: Text1 upper-cases what is typed, as the title boxes do; Text2 swallows x, turns a
// into b, and on Enter tells the user something and hides itself, as the answer boxes do.
class Clavier : public forms::Form {
public:
    Clavier() : Form(QStringLiteral("Clavier")) {
        Caption = QStringLiteral("Clavier");
        Width = 7000;
        Height = 4000;
        Text1.place(300, 300, 5000, 375);
        Text2.place(300, 900, 5000, 375);
        Image1.place(300, 1500, 2000, 1000);
        Text1.KeyPress = [this](int& key) {
            seen.push_back(key);
            key = QString(QChar(static_cast<char16_t>(key))).toUpper().at(0).unicode();
        };
        Text2.KeyPress = [this](int& key) {
            if (key == 'x') {
                key = 0;
            } else if (key == 'a') {
                key = 'b';
            } else if (key == 13) {
                desktop::MsgBox(QStringLiteral("Le fichier a été écrit."));
                Text2.Visible = false;
            }
        };
    }

    forms::TextBox Text1{*this, QStringLiteral("Text1")};
    forms::TextBox Text2{*this, QStringLiteral("Text2")};
    forms::Label Image1{*this, QStringLiteral("Image1")};
    std::vector<int> seen;  // the codes Text1's KeyPress was given
};

// The Qt desktop, whose message boxes are answered by a click on their button.
class Bureau : public QtDesktop {
protected:
    int runModal(QDialog& dialog) override {
        QTimer::singleShot(0, &dialog, [&dialog] {
            auto* box = qobject_cast<QMessageBox*>(&dialog);
            QAbstractButton* ok = box != nullptr ? box->button(QMessageBox::Ok) : nullptr;
            if (ok != nullptr && input::reach(*ok, ok->rect().center()) == input::Reach::ok) {
                input::click(*ok, ok->rect().center());
            } else {
                dialog.reject();
            }
        });
        return QtDesktop::runModal(dialog);
    }
};

class Keyboard : public ::testing::Test {
protected:
    void SetUp() override {
        desktop::resetSession();
        desktop::setDesktop(&desktop_);
        desktop_.runUserAction([] { forms::Instance<Clavier>().Show(); });
        form_ = &forms::Instance<Clavier>();
        window_ = desktop_.windowFor(*form_);
        ASSERT_NE(window_, nullptr);
        ASSERT_TRUE(input::waitUntil([this] { return window_->isActiveWindow(); }));
    }

    void TearDown() override {
        desktop_.runUserAction([] { desktop::End(); });
        desktop::setDesktop(nullptr);
        input::settle();
    }

    // A click in `box`, as a user gives it the focus.
    QWidget& clickIn(const forms::TextBox& box) {
        QWidget& widget = *window_->widgetFor(box);
        input::click(widget, widget.rect().center());
        EXPECT_TRUE(input::waitUntil([&widget] { return widget.hasFocus(); }));
        return widget;
    }

    // Lets the keys pressed on the X server arrive, until `done` or a while.
    static bool arrived(const std::function<bool()>& done) {
        const bool ok = input::waitUntil(done, 3000);
        input::settle();
        return ok;
    }

    Bureau desktop_;
    Clavier* form_ = nullptr;
    FormWindow* window_ = nullptr;
};

TEST_F(Keyboard, an_accent_composed_with_a_dead_key_goes_through_keypress) {
    ASSERT_TRUE(test_support::setKeyboardLayout(QStringLiteral("fr")));
    clickIn(form_->Text1);
    // On AZERTY, ^ then e gives ê through the input method.
    test_support::pressKeys({"c", "r", "dead_circumflex", "e", "p", "e", "s"});
    arrived([this] { return form_->Text1.Text.size() >= 6; });
    EXPECT_EQ(form_->Text1.Text, QStringLiteral("CRÊPES"));
    EXPECT_EQ(std::count(form_->seen.begin(), form_->seen.end(), int(u'ê')), 1)
        << "the composed letter reached KeyPress";
    test_support::setKeyboardLayout(QStringLiteral("us"));
}

TEST_F(Keyboard, an_input_method_commit_goes_through_keypress_character_by_character) {
    struct Cas {
        const forms::TextBox& box;
        QString committed;
        QString shown;
    };
    for (const Cas& c : {Cas{form_->Text1, QStringLiteral("crêpe"), QStringLiteral("CRÊPE")},
                         Cas{form_->Text2, QStringLiteral("xaxé"), QStringLiteral("bé")}}) {
        SCOPED_TRACE(c.committed.toStdString());
        QWidget& widget = clickIn(c.box);
        // Delivered by Qt to the widget that has the focus, as an input method commits a text.
        QInputMethodEvent commit;
        commit.setCommitString(c.committed);
        QApplication::sendEvent(QApplication::focusObject(), &commit);
        input::settle();
        EXPECT_EQ(c.box.Text, c.shown);
        EXPECT_EQ(widget.property("text").toString(), c.shown);
    }
}

TEST_F(Keyboard, keys_after_a_message_box_go_to_the_box_the_window_offers_not_a_hidden_one) {
    clickIn(form_->Text2);
    test_support::pressKeys({"Return"});
    ASSERT_TRUE(arrived([this] { return !form_->Text2.Visible; }));
    // No window manager hands the focus back: the keyboard follows the pointer, over the window.
    test_support::movePointer(window_->geometry().center());
    EXPECT_EQ(window_->focusWidget(), window_->widgetFor(form_->Text1))
        << "the window's focus left the hidden box";
    test_support::typeText(QStringLiteral("tarte"));
    arrived([this] { return form_->Text1.Text.size() >= 5; });
    EXPECT_EQ(form_->Text1.Text, QStringLiteral("TARTE"));
    EXPECT_EQ(form_->Text2.Text, QString()) << "no key reached the hidden box";
}

// A folder list alone, opened two folders below a folder of its own.
class Dossiers : public forms::Form {
public:
    Dossiers() : Form(QStringLiteral("Dossiers")) {
        Caption = QStringLiteral("Dossiers");
        Width = 5000;
        Height = 4000;
        Dir1.place(300, 300, 4000, 3000);
    }
    forms::DirListBox Dir1{*this, QStringLiteral("Dir1")};
};

TEST(FolderListKeys, up_to_an_open_folder_and_enter_opens_it) {
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("Sauvegarde/Recettes/Images")));
    desktop::resetSession();
    Bureau bureau;
    desktop::setDesktop(&bureau);
    const QString recettes = root.filePath(QStringLiteral("Sauvegarde/Recettes"));
    bureau.runUserAction([&] {
        forms::Instance<Dossiers>().Dir1.setPath(recettes);
        forms::Instance<Dossiers>().Show();
    });
    Dossiers& form = forms::Instance<Dossiers>();
    FormWindow* window = bureau.windowFor(form);
    ASSERT_TRUE(input::waitUntil([window] { return window->isActiveWindow(); }));
    QWidget& list = *window->widgetFor(form.Dir1);
    input::click(list, QPoint(list.width() / 2, list.height() - 5));  // below the entries
    ASSERT_TRUE(input::waitUntil([&list] { return list.hasFocus(); }));

    // From Recettes, one entry up is Sauvegarde, the folder above it: Enter opens it.
    test_support::pressKeys({"Up", "Return"});
    input::waitUntil([&form] { return !form.Dir1.path().endsWith(QStringLiteral("Recettes")); });
    input::settle();
    EXPECT_EQ(QDir(platform::files::resolve(form.Dir1.path())).dirName(),
              QStringLiteral("Sauvegarde"));
    EXPECT_EQ(form.Dir1.items(), QStringList{QStringLiteral("Recettes")});

    bureau.runUserAction([] { desktop::End(); });
    desktop::setDesktop(nullptr);
    input::settle();
}

}  // namespace
}  // namespace platform::qt::testing
