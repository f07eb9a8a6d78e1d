// "Ajout Image" on a real (offscreen) Qt desktop: Qt's own file dialog, in French, opened in the
// user's Pictures folder, filtered on JPEG pictures and listing those named in capitals too, and
// the picture chosen shown on the card.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include "editor/kov_general.h"
#include "platform/desktop/session.h"
#include "platform/files/names.h"
#include "platform/forms/instances.h"
#include "platform/qt/form_window.h"
#include "platform/qt/translations.h"
#include "printing/kov_texte.h"
#include "qt_print.h"
#include "screen_1024.h"
#include "shell/donnees.h"
#include "shell/kov_depart.h"
#include "sqlite_fixture.h"

namespace forms = platform::forms;

namespace {

// The 1024 x 768 desktop whose file dialog is looked at, then answered with `choix`.
class Dialogue : public test_support::Ecran1024 {
public:
    QString choix;                   // the name picked in the list
    int attendus = 1;                // the entries to wait for before reading the list
    QStringList fichiers;            // the names the dialog lists
    QMap<QString, QString> types;    // the type of each, as its column shows it
    QMap<QString, QString> tailles;  // and its size
    QMap<QString, QString> dates;    // and the date it was last changed
    QStringList colonnes;            // the headings of the list's columns
    QString dossier;                 // the folder it opened in
    QString filtre;                  // the filter it shows
    QStringList textes;              // the texts of its buttons

protected:
    int runModal(QDialog& dialog) override {
        auto* fenetre = qobject_cast<QFileDialog*>(&dialog);
        if (fenetre == nullptr) {
            return QtDesktop::runModal(dialog);
        }
        QTimer::singleShot(0, fenetre, [this, fenetre] { regarde(*fenetre); });
        return QtDesktop::runModal(dialog);
    }

private:
    // From inside the dialog's own loop: what it lists once the folder is read, then the choice
    // picked in the list and opened, as a user does.
    void regarde(QFileDialog& fenetre) {
        auto* vue = fenetre.findChild<QTreeView*>(QStringLiteral("treeView"));
        QElapsedTimer attente;
        attente.start();
        while (vue->model()->rowCount(vue->rootIndex()) < attendus && attente.elapsed() < 5000) {
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        // The types come a moment after the names.
        const auto typesLus = [vue] {
            for (int i = 0; i < vue->model()->rowCount(vue->rootIndex()); ++i) {
                if (vue->model()->index(i, 2, vue->rootIndex()).data().toString().isEmpty()) {
                    return false;
                }
            }
            return true;
        };
        while (!typesLus() && attente.elapsed() < 5000) {
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        QModelIndex choisi;
        for (int i = 0; i < vue->model()->rowCount(vue->rootIndex()); ++i) {
            const QModelIndex index = vue->model()->index(i, 0, vue->rootIndex());
            fichiers << index.data().toString();
            types[index.data().toString()] =
                vue->model()->index(i, 2, vue->rootIndex()).data().toString();
            tailles[index.data().toString()] =
                vue->model()->index(i, 1, vue->rootIndex()).data().toString();
            dates[index.data().toString()] =
                vue->model()->index(i, 3, vue->rootIndex()).data().toString();
            if (index.data().toString() == choix) {
                choisi = index;
            }
        }
        for (int colonne = 0; colonne < vue->model()->columnCount(vue->rootIndex()); ++colonne) {
            colonnes << vue->model()->headerData(colonne, Qt::Horizontal).toString();
        }
        dossier = fenetre.directory().absolutePath();
        filtre = fenetre.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))->currentText();
        auto* boutons = fenetre.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        for (QAbstractButton* bouton : boutons->buttons()) {
            textes << bouton->text();
        }
        if (choisi.isValid()) {
            vue->setCurrentIndex(choisi);
        }
        fenetre.grab().save(QStringLiteral(SCREENSHOT_DIR "/ajout-image-dialogue.png"));
        boutons->button(QDialogButtonBox::Open)->click();
        if (fenetre.isVisible()) {
            fenetre.reject();  // nothing chosen: the test fails on what it read
        }
    }
};

}  // namespace

TEST(AjoutImageOnScreen, the_french_dialog_lists_jpg_pictures_in_any_case_and_shows_the_choice) {
    platform::qt::installFrenchTranslations(*QCoreApplication::instance());
    QTemporaryDir dossier;
    const QString base = dossier.filePath(QStringLiteral("CUISINE.mdb"));
    {
        const test_support::FixtureConnection c(base);
        c.exec(test_support::cuisineSchema());
        c.exec(
            QStringLiteral("INSERT INTO Cuisine VALUES (1, 'AGN', 'GIGOT', '15 MN', '1 H', 'a', "
                           "'Pauillac', 'un gigot' || char(13,10), 'Rôtir.' || char(13,10))"));
    }
    QDir(dossier.path()).mkpath(QStringLiteral("Images"));
    QImage photo(64, 48, QImage::Format_RGB32);
    photo.fill(Qt::darkRed);
    photo.save(dossier.filePath(QStringLiteral("Images/PAS.jpg")), "JPEG");
    // The user's Pictures folder, as the desktop's folders name it.
    QTemporaryDir maison;
    const QString images = maison.filePath(QStringLiteral("Mes images"));
    QDir().mkpath(images + QStringLiteral("/Vacances"));
    QDir().mkpath(maison.filePath(QStringLiteral("config")));
    QFile dossiers(maison.filePath(QStringLiteral("config/user-dirs.dirs")));
    ASSERT_TRUE(dossiers.open(QIODevice::WriteOnly));
    dossiers.write(QStringLiteral("XDG_PICTURES_DIR=\"%1\"\n").arg(images).toUtf8());
    dossiers.close();
    qputenv("XDG_CONFIG_HOME", maison.filePath(QStringLiteral("config")).toUtf8());
    photo.save(images + QStringLiteral("/GIGOT.JPG"), "JPEG");
    photo.save(images + QStringLiteral("/navarin.jpg"), "JPEG");
    photo.save(images + QStringLiteral("/gratin.jpeg"), "JPEG");
    photo.save(images + QStringLiteral("/tatin.png"), "PNG");

    platform::desktop::resetSession();
    platform::files::setProgramFolder(dossier.path());
    platform::files::changeWorkingFolder(dossier.path());
    Dialogue desktop;
    desktop.choix = QStringLiteral("GIGOT.JPG");
    desktop.attendus = 4;
    platform::desktop::setDesktop(&desktop);
    desktop.runUserAction([] {
        Donnees::reset();
        forms::Load<KovDepart>();
    });
    KovDepart& principale = forms::Instance<KovDepart>();
    desktop.runUserAction([&] { principale.File1.pick(QStringLiteral("CUISINE.mdb")); });
    desktop.runUserAction([&] { principale.Agneau.Click(); });
    desktop.runUserAction([] { forms::Instance<KovTexte>().Suite_Click(); });
    KovGeneral& editeur = forms::Instance<KovGeneral>();
    desktop.runUserAction([&] { editeur.MSFlexGrid1.clickCell(1, 1); });
    ASSERT_TRUE(editeur.AjoutIma.Visible) << "a card without picture offers one";

    desktop.runUserAction([&] { editeur.AjoutIma.Click(); });
    EXPECT_EQ(desktop.dossier, images) << "the first time, the user's Pictures folder";
    desktop.fichiers.sort(Qt::CaseInsensitive);
    EXPECT_EQ(desktop.fichiers,
              (QStringList{"GIGOT.JPG", "gratin.jpeg", "navarin.jpg", "Vacances"}))
        << desktop.fichiers.join(u',').toStdString();
    EXPECT_EQ(desktop.filtre, QStringLiteral("Images JPEG (*.jpg *.jpeg)"));
    EXPECT_EQ(desktop.types.value(QStringLiteral("Vacances")), QStringLiteral("Dossier"));
    EXPECT_EQ(desktop.types.value(QStringLiteral("GIGOT.JPG")), QStringLiteral("image JPEG"));
    const QFileInfo gigot(images + QStringLiteral("/GIGOT.JPG"));
    EXPECT_EQ(desktop.tailles.value(QStringLiteral("GIGOT.JPG")),
              QStringLiteral("%1 octets").arg(gigot.size()));
    EXPECT_EQ(desktop.dates.value(QStringLiteral("GIGOT.JPG")),
              gigot.lastModified().toString(QStringLiteral("dd/MM/yyyy HH:mm")));
    EXPECT_EQ(desktop.colonnes, (QStringList{"Nom", "Taille", "Type", "Dernière modification"}))
        << desktop.colonnes.join(u',').toStdString();
    EXPECT_TRUE(desktop.textes.contains(QStringLiteral("&Ouvrir")))
        << desktop.textes.join(u',').toStdString();
    EXPECT_TRUE(desktop.textes.contains(QStringLiteral("Annuler")));
    EXPECT_EQ(editeur.Image1.fileName(), images + QStringLiteral("/GIGOT.JPG"));
    auto* image = static_cast<QLabel*>(desktop.windowFor(editeur)->widgetFor(editeur.Image1));
    EXPECT_FALSE(image->pixmap().isNull());

    desktop.runUserAction([] { platform::desktop::End(); });
    platform::desktop::setDesktop(nullptr);
}
