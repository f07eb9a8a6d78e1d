// What only real widgets can show: where the controls land in pixels, the menu bar's shape, keys
// routed through a KeyPress handler, clicks reaching the models, and a rendered screenshot.
#include <QtTest/qtestspontaneevent.h>
#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSet>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <memory>

#include "platform/desktop/desktop.h"
#include "platform/desktop/session.h"
#include "platform/files/cp1252.h"
#include "platform/forms/instances.h"
#include "platform/qt/qt_desktop.h"
#include "platform/qt/symbol_font.h"
#include "platform/qt/units.h"
#include "qt_print.h"
#include "test_form.h"

namespace platform::qt::testing {
namespace {

class QtDesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        desktop::resetSession();
        desktop_ = std::make_unique<QtDesktop>();
        desktop::setDesktop(desktop_.get());
        desktop_->runUserAction([] { forms::Instance<TestForm>().Show(); });
        form_ = &forms::Instance<TestForm>();
        window_ = desktop_->windowFor(*form_);
        ASSERT_NE(window_, nullptr);
    }

    void TearDown() override {
        desktop::setDesktop(nullptr);
        desktop_.reset();
        desktop::resetSession();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Looks up the Qt widget behind a form control and casts it to the class the test expects. A
    // missing widget or one of another class fails the test with the control's name, but the test
    // goes on and gets nullptr, so each caller stops itself with ASSERT_NE.
    template <class W>
    W* widget(const forms::Control& control) const {
        auto* w = dynamic_cast<W*>(window_->widgetFor(control));
        EXPECT_NE(w, nullptr) << control.Name().toStdString();
        return w;
    }

    // The window system's close of the frame, as the user's click on its close box sends it.
    void closeByFrame() const {
        QCloseEvent close;
        // The spontaneous flag is what lets the window tell this close from window_->close(); the
        // close-command tests below depend on that difference.
        QSpontaneKeyEvent::setSpontaneous(&close);
        qApp->notify(window_, &close);  // sendEvent would mark it as coming from code
    }

    // Converts twips to pixels at the logical DPI, at 1440 twips per inch, rounded to the nearest
    // pixel. At 96 dpi, 300 twips gives 300 × 96 / 1440 = 20 px, and 375 twips gives 25 px.
    static int pixels(double twips) {
        return static_cast<int>(std::lround(twips * logicalDpi() / 1440.0));
    }

    std::unique_ptr<QtDesktop> desktop_;
    TestForm* form_ = nullptr;
    FormWindow* window_ = nullptr;
};

TEST_F(QtDesktopTest, controls_are_placed_in_pixels_from_their_twips_with_their_font) {
    const auto* label = widget<QLabel>(form_->Label1);
    ASSERT_NE(label, nullptr);
    const forms::Label& model = form_->Label1;
    // Each of the four edges is converted and rounded on its own, just as pixels() rounds them, so
    // a sum of rounded values is never compared with a rounded sum.
    EXPECT_EQ(label->geometry(), QRect(pixels(model.Left), pixels(model.Top), pixels(model.Width),
                                       pixels(model.Height)));
    EXPECT_EQ(label->text(), model.Caption);
    EXPECT_DOUBLE_EQ(label->font().pointSizeF(), model.FontSize);
    EXPECT_TRUE(label->font().bold());
    EXPECT_EQ(label->palette().color(QPalette::WindowText), model.ForeColor);
    EXPECT_EQ(window_->windowTitle(), form_->Caption);
    EXPECT_TRUE(window_->isVisible());
}

TEST_F(QtDesktopTest, the_menu_bar_nests_submenus_and_draws_separators) {
    const QList<QAction*> bar = window_->menuBar()->actions();
    ASSERT_EQ(bar.size(), 2);
    EXPECT_EQ(bar[0]->text(), form_->mnuFichier.Caption);
    EXPECT_EQ(bar[1]->text(), form_->mnuAide.Caption);
    // The second top-level entry is a plain action with no submenu, while the first holds Ouvrir,
    // a separator, a submenu with one recent entry, and a hidden item.
    EXPECT_EQ(bar[1]->menu(), nullptr);
    ASSERT_NE(bar[0]->menu(), nullptr);

    const QList<QAction*> fichier = bar[0]->menu()->actions();
    ASSERT_EQ(fichier.size(), 4);
    EXPECT_EQ(fichier[0]->text(), form_->mnuOuvrir.Caption);
    EXPECT_TRUE(fichier[1]->isSeparator());
    ASSERT_NE(fichier[2]->menu(), nullptr);
    ASSERT_EQ(fichier[2]->menu()->actions().size(), 1);
    EXPECT_EQ(fichier[2]->menu()->actions()[0]->text(), form_->mnuRecent1.Caption);
    EXPECT_FALSE(fichier[3]->isVisible());
    fichier[0]->trigger();
    EXPECT_EQ(form_->opened, 1);

    // The action list was read before Visible changed, so this checks that the same QAction is
    // shown in place rather than the menu being rebuilt.
    desktop_->runUserAction([this] { form_->mnuCache.Visible = true; });
    EXPECT_TRUE(fichier[3]->isVisible());
}

TEST_F(QtDesktopTest, typed_keys_go_through_the_handler_that_upper_cases_them) {
    auto* edit = widget<QLineEdit>(form_->Text1);
    ASSERT_NE(edit, nullptr);
    QTest::keyClicks(edit, QStringLiteral("soupe "));
    // QTest spells ASCII keys only: an accented letter goes as a key event of its own.
    QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_Eacute, QStringLiteral("é"), Qt::NoModifier);
    EXPECT_EQ(edit->text(), QStringLiteral("SOUPE É"));
    EXPECT_EQ(form_->Text1.Text, QStringLiteral("SOUPE É"));
}

TEST_F(QtDesktopTest, a_key_set_to_zero_never_reaches_the_box) {
    auto* edit = widget<QLineEdit>(form_->Text1);
    ASSERT_NE(edit, nullptr);
    QTest::keyClicks(edit, QStringLiteral("a1b"));
    // The handler is given all three codes, but the digit comes back as zero and is dropped. So
    // "a1b" shows and stores "AB".
    EXPECT_EQ(form_->keys, (std::vector<int>{'a', '1', 'b'}));
    EXPECT_EQ(edit->text(), QStringLiteral("AB"));
    EXPECT_EQ(form_->Text1.Text, QStringLiteral("AB"));
}

TEST_F(QtDesktopTest, enter_and_backspace_reach_the_handler_of_a_single_line_box) {
    auto* edit = widget<QLineEdit>(form_->Text1);
    ASSERT_NE(edit, nullptr);
    QTest::keyClicks(edit, QStringLiteral("ab"));
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Return);
    // Backspace reaches the handler as 8 and Return as 13. Backspace still deletes the B, and
    // Return adds nothing to a single-line box, which leaves "A".
    EXPECT_EQ(form_->keys, (std::vector<int>{'a', 'b', 8, 13}));
    EXPECT_EQ(form_->Text1.Text, QStringLiteral("A"));
}

TEST_F(QtDesktopTest, a_multi_line_box_shows_cr_lf_as_line_breaks_and_writes_them_back) {
    auto* area = widget<QPlainTextEdit>(form_->Text2);
    ASSERT_NE(area, nullptr);
    // The model's CR LF pairs are shown as plain line breaks.
    EXPECT_EQ(area->toPlainText(), QStringLiteral("Ligne 1\nLigne 2"));
    area->moveCursor(QTextCursor::End);
    QTest::keyClick(area, Qt::Key_Return);
    QTest::keyClicks(area, QStringLiteral("x"));
    // A Return typed in the widget is written back to the model as CR LF, like the existing
    // breaks.
    EXPECT_EQ(form_->Text2.Text, QStringLiteral("Ligne 1\r\nLigne 2\r\nx"));
}

TEST(SymbolFont, each_typed_character_shows_as_the_pictogram_the_symbol_font_draws) {
    struct Case {
        QString typed;
        QString shown;
        const char* what;
    };
    const Case cases[] = {
        {QStringLiteral("a"), QStringLiteral("\u2714"), "a heavy check mark"},
        {QStringLiteral("r"), QStringLiteral("\U0001F5D9"), "outside the basic plane"},
        {QStringLiteral("é"), QStringLiteral("\u267F"), "0xE9 in cp1252"},
        {QStringLiteral("€"), QStringLiteral("\U0001F6B9"), "0x80 in cp1252, not Latin-1"},
        {QStringLiteral("?"), QStringLiteral("\U0001F5F3"), "the byte cp1252 writes for a miss"},
        {QStringLiteral("ÿ"), QStringLiteral("\U0001F54A"), "the last code"},
        {QStringLiteral(" "), QStringLiteral(" "), "a space stays a space"},
        {QStringLiteral("|"), QStringLiteral("|"), "drawn as itself"},
        {QStringLiteral("aa r1"), QStringLiteral("\u2714\u2714 \U0001F5D9\U0001F5D6"), "in a row"},
        {QStringLiteral("Ω"), QStringLiteral("Ω"), "outside cp1252"},
        {QStringLiteral("\U0001F600"), QStringLiteral("\U0001F600"),
         "outside cp1252 and the plane"},
        {QStringLiteral("\u007F"), QStringLiteral("\u007F"), "no pictogram"},
        {QStringLiteral("\t"), QStringLiteral("\t"), "a control"},
        {QStringLiteral("\u0081"), QStringLiteral("\u0081"), "a control, though cp1252 has 0x81"},
    };
    // Each case must map both ways. Characters outside cp1252, controls, space and | pass through
    // unchanged, and "aa r1" shows that the mapping works character by character.
    for (const Case& c : cases) {
        EXPECT_EQ(toPictograms(c.typed), c.shown) << c.what;
        EXPECT_EQ(fromPictograms(c.shown), c.typed) << c.what;
    }
}

TEST(SymbolFont, every_printable_cp1252_character_goes_there_and_back) {
    QString all;
    QSet<QString> pictograms;
    for (int code = 0x20; code <= 0xFF; ++code) {
        // Each byte is decoded through cp1252, so 0x80 gives the euro sign rather than a Latin-1
        // control.
        const char byte = static_cast<char>(code);
        const QString typed = files::fromCp1252(QByteArrayView(&byte, 1));
        if (typed.at(0).category() == QChar::Other_Control) {
            continue;  // 0x7F and the five bytes cp1252 leaves undefined
        }
        all += typed;
        const QString shown = toPictograms(typed);
        EXPECT_EQ(fromPictograms(shown), typed) << code;
        // Only space (0x20) and the vertical bar (0x7C) may show as themselves.
        if (code != 0x20 && code != 0x7C) {
            EXPECT_NE(shown, typed) << code;
        }
        pictograms.insert(shown);
    }
    // Bytes 0x20 to 0xFF are 224 codes; skipping 0x7F and the five undefined bytes leaves 218
    // characters.
    EXPECT_EQ(all.size(), 0xE0 - 6);
    // As many distinct pictograms as characters means no two characters share a pictogram, so the
    // way back is never ambiguous.
    EXPECT_EQ(pictograms.size(), all.size()) << "one pictogram each";
    EXPECT_EQ(fromPictograms(toPictograms(all)), all);
}

TEST_F(QtDesktopTest, a_box_in_the_missing_symbol_font_shows_pictograms_and_keeps_letters) {
    // showsPictograms is false when the named font is installed; then the font draws its own
    // glyphs and these tests have nothing to check.
    if (!showsPictograms(QStringLiteral("Webdings"))) {
        GTEST_SKIP() << "the symbol font is installed here";
    }
    desktop_->runUserAction([this] {
        form_->Text1.FontName = QStringLiteral("Webdings");
        form_->Text1.Text = QStringLiteral("ab");
    });
    auto* line = widget<QLineEdit>(form_->Text1);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(), QStringLiteral("\u2714\U0001F6B2"));
    // Moves the cursor to the end without selecting, so the typed key is appended.
    line->end(false);
    QTest::keyClicks(line, QStringLiteral("c"));
    // The model keeps the letters, upper-cased by the handler, while the widget holds only
    // pictograms, including the one for C.
    EXPECT_EQ(form_->Text1.Text, QStringLiteral("abC")) << "typed through the upper-casing handler";
    EXPECT_EQ(line->text(), QStringLiteral("\u2714\U0001F6B2\U0001F3D9"));
}

TEST_F(QtDesktopTest, a_box_in_the_missing_symbol_font_has_a_font_for_every_pictogram) {
    if (!showsPictograms(QStringLiteral("Webdings"))) {
        GTEST_SKIP() << "the symbol font is installed here";
    }
    desktop_->runUserAction([this] { form_->Text1.FontName = QStringLiteral("Webdings"); });
    auto* line = widget<QLineEdit>(form_->Text1);
    ASSERT_NE(line, nullptr);
    const QFontMetrics metrics(line->font());
    // Starts at 0x21 because space maps to itself. Unchanged characters are skipped, and toUcs4
    // joins a surrogate pair, so code points outside the basic plane are looked up whole.
    for (int code = 0x21; code <= 0xFF; ++code) {
        const char byte = static_cast<char>(code);
        const QString typed = files::fromCp1252(QByteArrayView(&byte, 1));
        const QString shown = toPictograms(typed);
        if (shown != typed) {
            EXPECT_TRUE(metrics.inFontUcs4(shown.toUcs4().at(0))) << std::hex << code;
        }
    }
}

TEST_F(QtDesktopTest, a_pictogram_box_limits_the_characters_typed_not_what_they_show_as) {
    if (!showsPictograms(QStringLiteral("Webdings"))) {
        GTEST_SKIP() << "the symbol font is installed here";
    }
    desktop_->runUserAction([this] {
        form_->Text1.FontName = QStringLiteral("Webdings");
        form_->Text1.MaxLength = 25;
    });
    auto* line = widget<QLineEdit>(form_->Text1);
    ASSERT_NE(line, nullptr);
    // A to Y: each two UTF-16 units on screen.
    const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxy");
    QTest::keyClicks(line, letters);
    EXPECT_EQ(form_->Text1.Text, letters.toUpper());
    // MaxLength counts the model's 25 letters, not the 50 UTF-16 units the widget holds.
    EXPECT_EQ(line->text().size(), 50);

    QTest::keyClicks(line, QStringLiteral("z"));
    EXPECT_EQ(form_->Text1.Text, letters.toUpper()) << "the 26th refused";
    EXPECT_EQ(line->text().size(), 50);

    // Replacing two pictograms by more letters than the room left keeps the box within 25.
    line->setSelection(0, 4);
    QApplication::clipboard()->setText(QStringLiteral("KLMN"));
    line->paste();
    EXPECT_EQ(form_->Text1.Text.size(), 25);
    EXPECT_TRUE(form_->Text1.Text.startsWith(QStringLiteral("KLMN")))
        << form_->Text1.Text.toStdString();
}

TEST_F(QtDesktopTest, typing_inside_a_pictogram_box_leaves_the_cursor_after_the_key) {
    if (!showsPictograms(QStringLiteral("Webdings"))) {
        GTEST_SKIP() << "the symbol font is installed here";
    }
    desktop_->runUserAction([this] {
        form_->Text1.FontName = QStringLiteral("Webdings");
        form_->Text1.Text = QStringLiteral("AB");
    });
    auto* line = widget<QLineEdit>(form_->Text1);
    ASSERT_NE(line, nullptr);
    line->setCursorPosition(2);  // after the first pictogram, two units
    QTest::keyClicks(line, QStringLiteral("cd"));
    // Inserting after A gives ACDB in the model, not letters appended at the end.
    EXPECT_EQ(form_->Text1.Text, QStringLiteral("ACDB"));
    EXPECT_EQ(line->text(), QStringLiteral("\U0001F3D7\U0001F3D9\U0001F3DA\U0001F3D8"));
    // Three pictograms of two units each put the cursor at 6, not at 8 after B.
    EXPECT_EQ(line->cursorPosition(), 6) << "after D, not at the end";
}

TEST_F(QtDesktopTest, a_click_on_a_grid_cell_makes_it_current_in_the_model) {
    auto* table = widget<QTableView>(form_->Grid1);
    ASSERT_NE(table, nullptr);
    // Column widths are converted from twips with the same rounding as the control geometry.
    EXPECT_EQ(table->columnWidth(1), pixels(form_->Grid1.colWidth(1)));
    const QModelIndex cell = table->model()->index(2, 1);
    EXPECT_EQ(cell.data().toString(), form_->Grid1.cellText(2, 1));
    // Clicks the visual centre of cell (2, 1), so the model's Row, Col and click count come from
    // the view's own hit-testing.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(cell).center());
    EXPECT_EQ(form_->Grid1.Row(), 2);
    EXPECT_EQ(form_->Grid1.Col(), 1);
    EXPECT_EQ(form_->gridClicks, 1);
}

TEST_F(QtDesktopTest, a_list_runs_its_click_for_each_click_and_cursor_key_of_the_user_only) {
    auto* list = widget<QListWidget>(form_->List1);
    ASSERT_NE(list, nullptr);
    // Filling the list, syncing it and giving it the focus all move a list's cursor: none of that
    // is a pick.
    desktop_->runUserAction([this] { form_->List1.AddItem(QStringLiteral("Poissons")); });
    ASSERT_EQ(list->count(), form_->List1.ListCount());
    // A focus-in sent straight to the list, with the tab reason, checks that gaining focus does
    // not place a current row.
    QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(list, &focusIn);
    QCoreApplication::processEvents();
    EXPECT_EQ(form_->picks, QStringList{});
    EXPECT_EQ(list->currentRow(), -1) << "the focus placed no cursor of its own";

    // Each click runs Click, a second one on the current entry too; so does a key that moves.
    const QRect second = list->visualItemRect(list->item(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
    QCoreApplication::processEvents();  // the pick runs from the event loop
    EXPECT_EQ(form_->List1.ListIndex, 1);
    // A second click on the entry that is already current must still count as a pick.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
    QCoreApplication::processEvents();
    QTest::keyClick(list, Qt::Key_Down);
    QCoreApplication::processEvents();
    // The two clicks pick Desserts at index 1, and Down then moves to Poissons, the entry just
    // added and now the last.
    EXPECT_EQ(form_->picks, (QStringList{"Desserts", "Desserts", "Poissons"}));
    EXPECT_EQ(form_->List1.ListIndex, 2);

    // Keys that move nothing pick nothing.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Down}) {
        QTest::keyClick(list, key);
    }
    QCoreApplication::processEvents();
    // Picks stay at 3: Return and Escape move nothing, and Down on the last entry cannot move.
    EXPECT_EQ(form_->picks.size(), 3) << "Enter, Escape, and Down on the last entry";

    // A drag from one entry to another leaves the cursor on the second: a pick of that one.
    const QRect first = list->visualItemRect(list->item(0));
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, first.center());
    QTest::mouseMove(list->viewport(), second.center());
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, second.center());
    QCoreApplication::processEvents();
    // Only the entry where the drag ended is picked, never the one it started on.
    EXPECT_EQ(form_->picks.mid(3), QStringList{"Desserts"}) << "the entry the drag ended on";
    EXPECT_EQ(form_->List1.ListIndex, 1);
}

TEST_F(QtDesktopTest, closing_the_frame_runs_the_close_command_and_keeps_the_window) {
    int closes = 0;
    form_->closeCommand = [&closes] { ++closes; };
    closeByFrame();
    EXPECT_EQ(closes, 1);
    // A close from code is not spontaneous, so it runs no close command and leaves the window
    // shown.
    window_->close();
    EXPECT_EQ(closes, 1) << "a close from code is not the user's";
    EXPECT_TRUE(window_->isVisible());
    EXPECT_TRUE(forms::Instances::isLoaded<TestForm>());
}

TEST_F(QtDesktopTest, closing_the_frame_of_a_form_without_close_command_unloads_it) {
    closeByFrame();
    // Without a close command, a close from the frame unloads the form, and its window is no
    // longer found for it.
    EXPECT_FALSE(forms::Instances::isLoaded<TestForm>());
    EXPECT_EQ(desktop_->windowFor(*form_), nullptr);
}

// A photo is never distorted: stretched to its box, it is as large as the box allows with its
// shape kept, centred, the rest of the box left as it was.
TEST_F(QtDesktopTest, a_stretched_picture_keeps_its_shape_centred_in_its_box) {
    auto* label = widget<QLabel>(form_->Image1);
    ASSERT_NE(label, nullptr);
    const QSize box = label->size();
    // The expected sizes and the edge sampled below assume a box wider than it is high.
    ASSERT_GT(box.width(), box.height());
    const struct {
        QSize picture;
        QSize shown;
    } cases[] = {
        {{400, 100}, {box.width(), qRound(box.width() / 4.0)}},    // wider than the box
        {{100, 400}, {qRound(box.height() / 4.0), box.height()}},  // taller
        {{10, 5}, {qMin(box.width(), box.height() * 2), qMin(box.height(), box.width() / 2)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture.width());
        QImage picture(c.picture, QImage::Format_RGB32);
        picture.fill(Qt::red);
        desktop_->runUserAction([&] { form_->Image1.setImage(picture, QStringLiteral("photo")); });
        // A tolerance of one pixel allows for rounding the scaled size.
        EXPECT_NEAR(label->pixmap().width(), c.shown.width(), 1);
        EXPECT_NEAR(label->pixmap().height(), c.shown.height(), 1);
        const QImage screen = label->grab().toImage();
        const QPoint centre(box.width() / 2, box.height() / 2);
        EXPECT_EQ(QColor(screen.pixel(centre)), QColor(Qt::red)) << "centred";
        // If the picture is narrower than the box, the left edge at mid-height is sampled;
        // otherwise the top edge at mid-width, where the box is left uncovered.
        const QPoint corner = c.shown.width() < box.width() ? QPoint(1, box.height() / 2)
                                                            : QPoint(box.width() / 2, 1);
        EXPECT_NE(QColor(screen.pixel(corner)), QColor(Qt::red)) << "the rest left blank";
    }
}

TEST_F(QtDesktopTest, enter_on_a_question_whose_yes_loses_something_answers_no) {
    // MsgBox blocks in its own modal loop, so the key is queued to fire once that loop is running
    // and the box is the active modal widget.
    QTimer::singleShot(0, [] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            QTest::keyClick(box, Qt::Key_Return);
        }
    });
    // Return presses the default button, and with YesNoDefaultNo that is No, so vbNo comes back.
    EXPECT_EQ(desktop::MsgBox(QStringLiteral("La fiche a été modifiée. Abandonner les "
                                             "modifications ?"),
                              desktop::Buttons::YesNoDefaultNo),
              desktop::vbNo);
}

TEST_F(QtDesktopTest, the_window_renders_to_a_screenshot) {
    const QPixmap shot = window_->grab();
    EXPECT_EQ(shot.size(), window_->size());
    // QT_TESTS_OUTPUT_DIR is a build-time string joined to the file name. The save must succeed,
    // so the folder has to exist.
    EXPECT_TRUE(shot.save(QStringLiteral(QT_TESTS_OUTPUT_DIR "/test_form.png")));
}

}  // namespace
}  // namespace platform::qt::testing
