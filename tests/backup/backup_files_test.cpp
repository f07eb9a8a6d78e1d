// Which files a backup copies and a restore copies back, told apart from everything else a
// program folder and a backup folder may hold.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <set>
#include <string>

#include "backup/kov_sauvegarde.h"
#include "headless_session.h"
#include "platform/core/error.h"
#include "platform/desktop/desktop.h"
#include "platform/files/names.h"
#include "platform/forms/instances.h"
#include "qt_print.h"
#include "shell/donnees.h"
#include "shell/kov_depart.h"
#include "sqlite_fixture.h"

namespace files = platform::files;
namespace forms = platform::forms;

namespace {

void put(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Every file below `folder`, hidden ones included, by its path there, sorted.
std::set<std::string> filesBelow(const QString& folder) {
    std::set<std::string> names;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        names.insert(QDir(folder).relativeFilePath(it.next()).toStdString());
    }
    return names;
}

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<absent>");
}

class FichiersSauvegardes : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        QDir().mkpath(programme);
        test_support::makeRecipeBase(programme + "/CUISINE.mdb", 2);
        test_support::makeRecipeBase(programme + "/FAMILLE.MDB", 1);
        test_support::makeRecipeBase(programme + "/Base.kov", 1);
        test_support::makeRecipeBase(programme + "/.MDB", 1);  // a base made from an empty name
        // Side files of any case, what is not the recipe book's, a hidden file of the user's and
        // a working file that a killed copy left behind.
        for (const char* name :
             {"AGNEAU.txt", "NOTES.TXT", "vieux.Let", "Lisez-Moi.html", "CUISINE.mdb.jet",
              "liste.txt.bak", "Recette", ".notes.txt", ".recette-a1B2c3", "Images/PAS.jpg",
              "Images/tarte.JPG", "Images/CRÊPES", "Images/lisez.txt", "Images/Anciennes/GIGOT.jpg",
              "Archives/VIEILLE.mdb"}) {
            put(programme + "/" + name, name);
        }
        QDir().mkpath(programme + "/Dossier.mdb");  // a folder, whatever its name
        QDir().mkpath(sauvegarde);
        files::setDrive(u'C', root.path());
        files::setDrive(u'D', root.filePath("cle"));
        files::setProgramFolder(programme);
        Donnees::reset();
    }
    void TearDown() override {
        platform::ignoreErrors([] { Donnees::Db.Close(); });
        Donnees::reset();
        files::resetDrives();
    }

    // The backup window over the main window, CUISINE.mdb open, set to the backup folder.
    KovSauvegarde& openWindow() {
        act([] { forms::Load<KovDepart>().File1.pick(QStringLiteral("CUISINE.mdb")); });
        act([] { forms::Instance<KovDepart>().Sauve_Click(); });
        KovSauvegarde& fenetre = forms::Instance<KovSauvegarde>();
        fenetre.Text1.Text = QStringLiteral("D:\\Sauvegarde");
        return fenetre;
    }

    static constexpr auto act = &test_support::HeadlessSession::act;
    QTemporaryDir root;
    QString programme = root.filePath("Programme");
    QString sauvegarde = root.filePath("cle/Sauvegarde");
    test_support::HeadlessSession session;
};

TEST_F(FichiersSauvegardes, a_backup_copies_the_bases_the_side_files_and_the_pictures_only) {
    KovSauvegarde& fenetre = openWindow();
    act([&] { fenetre.Sauve_Click(); });
    ASSERT_EQ(fenetre.Text1.Text, QStringLiteral("C'EST FINI"))
        << session.lines.join('\n').toStdString();
    EXPECT_EQ(filesBelow(sauvegarde),
              (std::set<std::string>{".MDB", "AGNEAU.txt", "Base.kov", "CUISINE.mdb", "FAMILLE.MDB",
                                     "Images/CRÊPES", "Images/PAS.jpg", "Images/lisez.txt",
                                     "Images/tarte.JPG", "NOTES.TXT", "Sauve.kov", "vieux.Let"}));
    EXPECT_EQ(bytesOf(sauvegarde + "/Images/tarte.JPG"), "Images/tarte.JPG");
}

TEST_F(FichiersSauvegardes, a_program_folder_whose_name_is_not_utf8_has_its_pictures_backed_up) {
    // "Recettes de Crème" as an old key spells it, in Latin-1.
    const QByteArray latin = QFile::encodeName(root.path()) + "/Recettes de Cr\xE8me";
    ASSERT_EQ(::rename(QFile::encodeName(programme).constData(), latin.constData()), 0);
    // Back under its UTF-8 name at the end, which QTemporaryDir can remove.
    struct RenommeAuRetour {
        QByteArray de;
        QByteArray vers;
        ~RenommeAuRetour() { ::rename(de.constData(), vers.constData()); }
    } retour{latin, QFile::encodeName(programme)};
    files::setProgramFolder(root.filePath(QStringLiteral("Recettes de Crème")));
    KovSauvegarde& fenetre = openWindow();
    act([&] { fenetre.Sauve_Click(); });
    ASSERT_EQ(fenetre.Text1.Text, QStringLiteral("C'EST FINI"))
        << session.lines.join('\n').toStdString();
    EXPECT_EQ(bytesOf(sauvegarde + "/Images/tarte.JPG"), "Images/tarte.JPG");
    EXPECT_EQ(bytesOf(sauvegarde + "/Images/PAS.jpg"), "Images/PAS.jpg");
}

TEST_F(FichiersSauvegardes, a_restore_copies_back_the_bases_and_side_files_of_the_backup_only) {
    KovSauvegarde& fenetre = openWindow();
    act([&] { fenetre.Sauve_Click(); });
    act([&] { fenetre.Qite_Click(); });
    // What else the backup folder holds stays there: other files, hidden ones, its pictures and
    // its folders.
    put(sauvegarde + "/AJOUT.txt", "ajout");
    put(sauvegarde + "/AGNEAU.txt", "AGNEAU sauvegardé");
    put(sauvegarde + "/NOUVEAU.doc", "nouveau");
    put(sauvegarde + "/.cache.txt", "caché");
    put(sauvegarde + "/.recette-Zz9Yy8", "copie interrompue");
    put(sauvegarde + "/Images/PAS.jpg", "autre image");
    put(sauvegarde + "/Autres/SOUPE.txt", "soupe");
    std::set<std::string> attendus = filesBelow(programme);
    attendus.insert("AJOUT.txt");

    act([] { forms::Instance<KovDepart>().Sauve_Click(); });
    session.desktop.queueAnswer(platform::desktop::vbYes);  // "Restaurer la sauvegarde ... ?"
    act([] { forms::Instance<KovSauvegarde>().Restor_Click(); });
    EXPECT_EQ(session.lines.filter("msgbox").size(), 1) << session.lines.join('\n').toStdString();
    EXPECT_EQ(filesBelow(programme), attendus);
    EXPECT_EQ(bytesOf(programme + "/AGNEAU.txt"), "AGNEAU sauvegardé");
    EXPECT_EQ(bytesOf(programme + "/Images/PAS.jpg"), "Images/PAS.jpg");
}

}  // namespace
