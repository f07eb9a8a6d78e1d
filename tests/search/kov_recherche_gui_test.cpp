// The word search on the real windows, typed on the X server's keyboard: after the output's
// message box the keys go to the word box, and the print question's offered I is replaced by
// what the user types. The scripted sessions cannot show either: their keys go
// straight to the box they name, after a click in it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include "keyboard.h"
#include "platform/desktop/desktop.h"
#include "platform/desktop/session.h"
#include "platform/files/names.h"
#include "platform/forms/instances.h"
#include "platform/printer/printer.h"
#include "platform/printer/recording_sink.h"
#include "platform/qt/qt_desktop.h"
#include "platform/qt/user_input.h"
#include "qt_print.h"
#include "search/kov_recherche.h"
#include "shell/donnees.h"
#include "shell/kov_depart.h"
#include "sqlite_fixture.h"

namespace {

namespace forms = platform::forms;
namespace input = platform::qt::input;
using platform::qt::FormWindow;

// The Qt desktop, whose message boxes are answered by a click on OK and kept.
class Bureau : public platform::qt::QtDesktop {
public:
    QStringList messages;

protected:
    int runModal(QDialog& dialog) override {
        QTimer::singleShot(0, &dialog, [this, &dialog] {
            auto& box = static_cast<QMessageBox&>(dialog);
            messages << box.text();
            QAbstractButton* ok = box.button(QMessageBox::Ok);
            if (ok != nullptr && input::reach(*ok, ok->rect().center()) == input::Reach::ok) {
                input::click(*ok, ok->rect().center());
            } else {
                box.reject();
            }
        });
        return QtDesktop::runModal(dialog);
    }
};

// A printer without a printer: each document is kept, and the user is told where it went, as
// the session's PDF printer does.
class SansImprimante : public platform::printer::PrinterSink {
public:
    explicit SansImprimante(QList<QStringList>& documents) : documents_(documents) {}
    void print(const platform::printer::Document& document) override {
        documents_ << platform::printer::transcript(document);
        platform::desktop::MsgBox(
            QStringLiteral("Aucune imprimante n'est configurée : le document a été enregistré "
                           "dans le fichier « Impression-%1.pdf ».")
                .arg(documents_.size()));
    }

private:
    QList<QStringList>& documents_;
};

class SearchOnScreen : public ::testing::Test {
protected:
    void SetUp() override {
        {
            const test_support::FixtureConnection c(
                folder_.filePath(QStringLiteral("CUISINE.mdb")));
            c.exec(test_support::cuisineSchema());
            c.exec(QStringLiteral(
                "INSERT INTO Cuisine VALUES (1, 'DES', 'TARTE AUX POMMES', '20 MN', '30 MN', 'a', "
                "'Cidre', 'pommes' || char(13,10), 'Cuire.' || char(13,10)), "
                "(2, 'SAU', 'SEL/POIVRE', '5 MN', '?', 'a', 'Eau', 'sel' || char(13,10), "
                "'Mélanger.' || char(13,10))"));
        }
        platform::desktop::resetSession();
        platform::files::setProgramFolder(folder_.path());
        platform::desktop::setDesktop(&desktop_);
        platform::printer::printer().setSink(std::make_unique<SansImprimante>(documents_));
        desktop_.runUserAction([] {
            Donnees::reset();
            forms::Load<KovDepart>().File1.pick(QStringLiteral("CUISINE.mdb"));
        });
        desktop_.runUserAction([] { forms::Instance<KovDepart>().Cherche_Click(); });
        search_ = &forms::Instance<KovRecherche>();
        window_ = desktop_.windowFor(*search_);
        ASSERT_NE(window_, nullptr);
        ASSERT_TRUE(input::waitUntil([this] { return window_->isActiveWindow(); }));
    }

    void TearDown() override {
        if (!platform::desktop::programHasEnded()) {
            desktop_.runUserAction([] { platform::desktop::End(); });
        }
        platform::printer::printer().setSink(nullptr);
        platform::desktop::setDesktop(nullptr);
        input::settle();
    }

    // `word` typed on the keyboard and Enter, then the row of the recipe found clicked.
    void showRecipe(const QString& word) {
        test_support::typeText(word);
        test_support::pressKeys({"Return"});
        ASSERT_TRUE(arrived([this] { return search_->MSFlexGrid1.Visible; }))
            << search_->Text7.Text.toStdString();
        desktop_.runUserAction([this] { search_->MSFlexGrid1.clickCell(1, 2); });
        desktop_.runUserAction([this] { search_->Imprime_Click(); });
        ASSERT_TRUE(arrived(
            [this] { return window_->focusWidget() == window_->widgetFor(search_->Text8); }));
    }

    // Lets the keys pressed on the X server arrive, until `done` or a while.
    static bool arrived(const std::function<bool()>& done) {
        const bool ok = input::waitUntil(done, 3000);
        input::settle();
        return ok;
    }

    QTemporaryDir folder_;
    Bureau desktop_;
    QList<QStringList> documents_;
    KovRecherche* search_ = nullptr;
    FormWindow* window_ = nullptr;
};

TEST_F(SearchOnScreen, after_the_output_message_the_keys_go_to_the_word_box) {
    struct Cas {
        const char* word;
        QStringList keys;  // typed in the answer box
        int printed;       // documents printed by then
    };
    // No printer: the card goes to a PDF file and a message says so. A title that cannot name
    // a text file: a message says so.
    for (const Cas& c : {Cas{"tarte", {"Return"}, 1}, Cas{"sel", {"t", "Return"}, 1}}) {
        SCOPED_TRACE(c.word);
        showRecipe(QString::fromUtf8(c.word));
        const qsizetype before = desktop_.messages.size();
        test_support::pressKeys(c.keys);
        ASSERT_TRUE(arrived([&] { return desktop_.messages.size() == before + 1; }));
        // No window manager hands the focus back: the keyboard follows the pointer.
        test_support::movePointer(window_->geometry().center());
        EXPECT_EQ(window_->focusWidget(), window_->widgetFor(search_->Text7));

        // The next word typed shows in the word box, and Enter searches it.
        test_support::typeText(QStringLiteral("pommes"));
        arrived([this] { return search_->Text7.Text.size() >= 6; });
        EXPECT_EQ(search_->Text7.Text, QStringLiteral("pommes"));
        test_support::pressKeys({"Return"});
        arrived([this] { return search_->MSFlexGrid1.Visible; });
        EXPECT_TRUE(search_->MSFlexGrid1.Visible);
        EXPECT_EQ(documents_.size(), c.printed) << "no blank card printed";
        EXPECT_EQ(desktop_.messages.size(), before + 1)
            << desktop_.messages.join(u'\n').toStdString();
        desktop_.runUserAction([this] { search_->Autre_Click(); });
    }
}

TEST_F(SearchOnScreen, the_offered_i_is_replaced_by_what_the_user_types) {
    showRecipe(QStringLiteral("tarte"));
    auto* answer = window_->widgetFor(search_->Text8);
    EXPECT_EQ(answer->property("selectedText").toString(), QStringLiteral("I"));
    test_support::pressKeys({"i"});
    arrived([this] { return search_->Text8.SelLength == 0; });
    EXPECT_EQ(search_->Text8.Text, QStringLiteral("I"));
    test_support::pressKeys({"Return"});
    ASSERT_TRUE(arrived([this] { return !documents_.isEmpty(); }));
    EXPECT_TRUE(documents_.first().join(u'\n').contains(QStringLiteral("\"TARTE AUX POMMES\"")))
        << "the card printed";
    EXPECT_FALSE(QFile::exists(folder_.filePath(QStringLiteral("TARTE AUX POMMES.txt"))));
}

// Whether ink of `label` touches its top or bottom edge: a glyph cut there.
bool cutAtAnEdge(QLabel& label) {
    const QImage shown = label.grab().toImage();
    for (const int y : {0, shown.height() - 1}) {
        for (int x = 0; x < shown.width(); ++x) {
            if (qGray(shown.pixel(x, y)) < 128) {
                return true;
            }
        }
    }
    return false;
}

TEST_F(SearchOnScreen, the_word_heading_shows_its_accent_whole) {
    auto* heading = static_cast<QLabel*>(window_->widgetFor(search_->Label8));
    ASSERT_EQ(heading->text(), QStringLiteral("MOT RECHERCHÉ"));
    EXPECT_FALSE(cutAtAnEdge(*heading)) << "the accent of É lies above the label";
}

}  // namespace
