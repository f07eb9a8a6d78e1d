// The backup window on a real (offscreen) Qt desktop at 1024 x 768: its choice state, then a
// backup during which the window keeps repainting, its bar following the files.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QMenuBar>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QThread>

#include "backup/kov_sauvegarde.h"
#include "platform/desktop/session.h"
#include "platform/files/faults.h"
#include "platform/files/names.h"
#include "platform/forms/instances.h"
#include "platform/qt/form_window.h"
#include "platform/qt/qt_desktop.h"
#include "qt_print.h"
#include "shell/donnees.h"
#include "shell/kov_depart.h"
#include "sqlite_fixture.h"

namespace {

// Reports a 1024 x 768 screen in twips, at 15 twips a pixel, so a window sized from it can be
// checked in pixels.
class Ecran1024 : public platform::qt::QtDesktop {
public:
    double screenWidth() const override { return 1024 * 15; }
    double screenHeight() const override { return 768 * 15; }
};

// Creates the parent folders first, since QFile does not create them. A failed open ends only this
// helper, not the test, because an ASSERT in a void function just returns from it.
void put(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Counts the paint events of the widgets it watches.
struct PaintCounter : QObject {
    int count = 0;
    // Returns false for every event, so the bar still paints as usual; the filter only counts
    // Paint events.
    bool eventFilter(QObject*, QEvent* event) override {
        count += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

// SCREENSHOT_DIR must expand to a string literal, as it is joined to the pattern at compile time;
// the result of save is not checked, so a failed screenshot never fails the test.
QString screenshot(QWidget& window, const char* name) {
    const QString path = QStringLiteral(SCREENSHOT_DIR "/%1.png").arg(QString::fromUtf8(name));
    window.grab().save(path);
    return path;
}

}  // namespace

TEST(BackupWindowOnScreen, repaints_its_bar_and_frame_at_each_file_of_a_backup) {
    QTemporaryDir root;
    const QString programme = root.filePath(QStringLiteral("Programme"));
    {
        QDir().mkpath(programme);
        const test_support::FixtureConnection base(programme + QStringLiteral("/CUISINE.mdb"));
        base.exec(test_support::cuisineSchema());
    }
    // PHOTO 0.jpg to PHOTO 3.jpg, with the base, give the backup five files to copy.
    for (int i = 0; i < 4; ++i) {
        put(programme + QStringLiteral("/Images/PHOTO %1.jpg").arg(i), "jpeg");
    }
    QDir().mkpath(root.filePath(QStringLiteral("cle")));
    // C: maps to the temporary root, so C:\Programme is the program folder; D: maps to cle, the
    // drive the backup writes to.
    platform::files::setDrive(u'C', root.path());
    platform::files::setDrive(u'D', root.filePath(QStringLiteral("cle")));
    platform::files::setProgramFolder(programme);
    Ecran1024 desktop;
    platform::desktop::setDesktop(&desktop);
    platform::desktop::resetSession();

    // Donnees::reset comes before the main window loads, so nothing from an earlier run is shared
    // with it.
    desktop.runUserAction([] {
        Donnees::reset();
        platform::forms::Load<KovDepart>().File1.pick(QStringLiteral("CUISINE.mdb"));
    });
    desktop.runUserAction([] { platform::forms::Instance<KovDepart>().Sauve_Click(); });
    KovSauvegarde& fenetre = platform::forms::Instance<KovSauvegarde>();
    platform::qt::FormWindow* window = desktop.windowFor(fenetre);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    // 15360 twips less 10 is 15350, which at 15 twips a pixel truncates to 1023 pixels.
    EXPECT_EQ(window->width(), (15360 - 10) / 15) << "the screen's width less 10 twips";
    const auto* drives = window->findChild<QComboBox*>();
    ASSERT_NE(drives, nullptr);
    // Only the two drives mapped above, C: and D:, are offered.
    EXPECT_EQ(drives->count(), 2);
    screenshot(*window, "kovsauvegarde-choix");

    // Before each copy, what the widgets show; each copy lasts longer than the pace of the
    // repaints, so that every repaint asked for is painted.
    auto* bar = window->findChild<QProgressBar*>();
    const auto* frame = window->findChild<QGroupBox*>();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(frame, nullptr);
    PaintCounter paints;
    bar->installEventFilter(&paints);
    QStringList seen;
    // The menu bar and the place of the controls, as the choice state shows them: the menu
    // bar keeps its height while its commands are hidden, so nothing jumps.
    const auto place = [window] {
        return QStringLiteral("menu %1 %2, controls at %3")
            .arg(window->menuBar()->isVisible() ? "shown" : "hidden")
            .arg(window->menuBar()->height())
            .arg(window->centralWidget()->mapTo(window, QPoint(0, 0)).y());
    };
    const QString before = place();
    QStringList places;
    // The hook is called with the name of each file operation; only copies are recorded, and the
    // wait inside the hook holds the backup between copies.
    platform::files::setFaultHook([&](std::string_view op, const QString&) {
        if (op == "copy") {
            places << place();
            seen << QStringLiteral("%1 %2/%3 %4")
                        .arg(frame->title())
                        .arg(bar->value())
                        .arg(bar->maximum())
                        .arg(bar->isVisible() ? "shown" : "hidden");
            // The third copy is PHOTO 1.jpg, partway through the pictures, so this screenshot
            // shows a partly filled bar.
            if (seen.size() == 3) {
                screenshot(*window, "kovsauvegarde-copie");
            }
            QThread::msleep(platform::qt::QtDesktop::kRepaintMilliseconds + 5);  // past the pace
        }
    });
    // D:\Sauvegarde\Recettes resolves under cle through the drive mapping above.
    fenetre.Text1.Text = QStringLiteral("D:\\Sauvegarde\\Recettes");
    desktop.runUserAction([&] { fenetre.Sauve_Click(); });
    // The hook captures locals by reference, so it is removed before they go out of scope.
    platform::files::setFaultHook({});

    // The bar restarts for the pictures: its maximum is 2 for the base stage and 4, the picture
    // count, for the pictures, and its value is the number already copied in that stage.
    EXPECT_EQ(seen, (QStringList{
                        "CUISINE.mdb 0/2 shown",  // Sauve.kov, 1/2, is written at the end
                        "PHOTO 0.jpg 0/4 shown",
                        "PHOTO 1.jpg 1/4 shown",
                        "PHOTO 2.jpg 2/4 shown",
                        "PHOTO 3.jpg 3/4 shown",
                    }));
    // Each of the five copies waited past the repaint pace, so at least one paint per copy is
    // expected.
    EXPECT_GE(paints.count, 5) << "the bar was painted during the copies, not only at their end";
    // Five copies, each of which found the menu bar and the controls where the choice state had
    // them.
    EXPECT_EQ(places, QStringList(5, before));
    EXPECT_EQ(place(), before);
    EXPECT_EQ(fenetre.Text1.Text, QStringLiteral("C'EST FINI"));
    EXPECT_FALSE(bar->isVisible()) << "the frame and its bar go once the copies end";
    screenshot(*window, "kovsauvegarde-fini");

    // Ends the session inside a user action, then unregisters the desktop and the drive mappings
    // so no later test sees them.
    desktop.runUserAction([] { platform::desktop::End(); });
    platform::desktop::setDesktop(nullptr);
    platform::files::resetDrives();
}

int main(int argc, char** argv) {
    // Qt picks the platform when QApplication is built, so the variable must be set first;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
