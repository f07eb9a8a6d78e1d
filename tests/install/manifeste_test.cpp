/*
 * Tests how Manifeste reads an install manifest, from raw bytes to the meaning of each entry.
 * LireLesChamps splits a file into fields. GenreDeLEntree decides whether an entry is the marker,
 * a folder or a file, and the column accessors then pull paths out of fixed-width entries.
 * EntreesDeRaccourci keeps what follows the first marker, IconeDuManifeste picks the shortcut
 * picture, and DansOrvale bounds every path written. The helpers fichier and raccourci build
 * entries in the column layout, and the last test holds the manifest of the distribution folder to
 * these same rules.
 */
#include "install/manifeste.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/core/error.h"
#include "platform/files/names.h"

using namespace Manifeste;

namespace {

// The 60-column file entry and the 80-column shortcut entry of the layout that reads right.
QString fichier(const QString& source, const QString& destination) {
    // The source is padded to 20 columns and the destination right-aligned in 40, so both fitting
    // gives 60 characters. With "Recette.exe" (11) and "Orvale\Recette\Recette.exe" (26), that is
    // 9 spaces after the source and 14 before the destination. leftJustified does not truncate, so
    // a source longer than 20 pushes the destination out of its columns.
    return source.leftJustified(20) + destination.rightJustified(40);
}
QString raccourci(const QString& nom, const QString& cible) {
    // Name in the first 40 columns, target right-aligned in the next 40: an 80-character entry
    // whenever both fit.
    return nom.leftJustified(40) + cible.rightJustified(40);
}

// One file mixes CRLF, a lone LF and no final line end, leading spaces, a quoted comma and an
// empty line, so every splitting rule is met in one read.
TEST(Manifeste, the_manifest_is_read_field_by_field) {
    QTemporaryDir dir;
    // LireLesChamps and PremierChamp are given bare names, and they find Lire.pie in the temporary
    // folder only once that folder is the program folder.
    platform::files::setProgramFolder(dir.path());
    QFile file(dir.filePath(QStringLiteral("Lire.pie")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The bytes go to disk as written, so the Windows-1252 byte is seen by the reader undecoded.
    file.write(
        "Mkdir Orvale\\Recette\r\n"
        "   Base.kov\r\n"                   // leading spaces skipped
        "\"Recette, le livre\",Orvale\r\n"  // a quoted field holds a comma
        "a,b\r\n"                           // an unquoted comma splits
        "\r\n"                              // an empty line is an empty field
        "CR\xC8ME.jpg\n"                    // Windows-1252, a lone LF
        "[ICONE]");                         // no line end at the very end
    // Closing flushes the bytes before the manifest is read back.
    file.close();
    // Nine fields come back. The quotes around the comma field are dropped, the blank line gives a
    // null QString, and the Windows-1252 name arrives decoded.
    EXPECT_EQ(LireLesChamps(QStringLiteral("Lire.pie")),
              (QStringList{QStringLiteral("Mkdir Orvale\\Recette"), QStringLiteral("Base.kov"),
                           QStringLiteral("Recette, le livre"), QStringLiteral("Orvale"),
                           QStringLiteral("a"), QStringLiteral("b"), QString(),
                           QStringLiteral("CRÈME.jpg"), QStringLiteral("[ICONE]")}));
    // PremierChamp returns only the first of those fields.
    EXPECT_EQ(PremierChamp(QStringLiteral("Lire.pie")), QStringLiteral("Mkdir Orvale\\Recette"));

    // A missing manifest must throw platform::Error with FileNotFound. ADD_FAILURE is reached only
    // if nothing is thrown.
    try {
        LireLesChamps(QStringLiteral("Absent.pie"));
        ADD_FAILURE() << "a missing manifest was read";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), platform::err::FileNotFound);
    }
    // Unlike LireLesChamps, PremierChamp gives an empty string for a missing file instead of
    // throwing.
    EXPECT_EQ(PremierChamp(QStringLiteral("Absent.dll")), QString());
}

// The order matters: only the exact text "[ICONE]" is the marker (lower case or a trailing space
// makes it a file), and only a case-sensitive "Mkdir" prefix makes a folder. Everything else is a
// file entry.
TEST(Manifeste, entries_are_the_marker_a_folder_or_a_file_told_apart_in_that_order) {
    struct Case {
        QString entree;
        Genre genre;
        QString premier;  // the folder path, or the file's source
        QString second;   // the file's destination
    };
    // File accessors read the first 20 columns and the last 40, each trimmed. For "Recette.exe
    // Orvale\Recette.exe" (30 characters), the first 20 are "Recette.exe Orvale\R" and the last 40
    // are the whole entry. Folder paths are what follows "Mkdir", trimmed on both sides, even with
    // no space after it.
    const Case cases[] = {
        {QStringLiteral("[ICONE]"), Genre::Marqueur, {}, {}},
        {QStringLiteral("[icone]"), Genre::Fichier, QStringLiteral("[icone]"),
         QStringLiteral("[icone]")},
        {QStringLiteral("[ICONE] "), Genre::Fichier, QStringLiteral("[ICONE]"),
         QStringLiteral("[ICONE]")},
        {QStringLiteral("Mkdir Orvale\\Recette"),
         Genre::Dossier,
         QStringLiteral("Orvale\\Recette"),
         {}},
        {QStringLiteral("Mkdir    Orvale\\Images  "),
         Genre::Dossier,
         QStringLiteral("Orvale\\Images"),
         {}},
        {QStringLiteral("MkdirOrvale"), Genre::Dossier, QStringLiteral("Orvale"), {}},
        {QStringLiteral("mkdir Orvale"), Genre::Fichier, QStringLiteral("mkdir Orvale"),
         QStringLiteral("mkdir Orvale")},
        {fichier(QStringLiteral("Recette.exe"), QStringLiteral("Orvale\\Recette\\Recette.exe")),
         Genre::Fichier, QStringLiteral("Recette.exe"),
         QStringLiteral("Orvale\\Recette\\Recette.exe")},
        // A source of 20 characters and a destination of 40: no space between them.
        {QStringLiteral("ABCDEFGHIJKLMNOP.txt") +
             QStringLiteral("Orvale\\Recette\\").leftJustified(36, u'x') + QStringLiteral(".txt"),
         Genre::Fichier, QStringLiteral("ABCDEFGHIJKLMNOP.txt"),
         QStringLiteral("Orvale\\Recette\\").leftJustified(36, u'x') + QStringLiteral(".txt")},
        // Out of the columns: the 20 and 40 characters overlap, and both read wrong.
        {QStringLiteral("Recette.exe Orvale\\Recette.exe"), Genre::Fichier,
         QStringLiteral("Recette.exe Orvale\\R"),
         QStringLiteral("Recette.exe Orvale\\Recette.exe")},
        // No source in the first 20 columns: the entry is skipped.
        {QString(20, u' ') + QStringLiteral("Orvale\\Recette\\Base.kov").rightJustified(40),
         Genre::Fichier, QString(), QStringLiteral("Orvale\\Recette\\Base.kov")},
    };
    // Only the accessors of the entry's own genre are checked; a marker has no fields.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entree.toStdString());
        EXPECT_EQ(GenreDeLEntree(c.entree), c.genre);
        if (c.genre == Genre::Dossier) {
            EXPECT_EQ(CheminDuDossier(c.entree), c.premier);
        } else if (c.genre == Genre::Fichier) {
            EXPECT_EQ(SourceDuFichier(c.entree), c.premier);
            EXPECT_EQ(DestinationDuFichier(c.entree), c.second);
        }
    }
}

// Shortcut entries are whatever follows the first marker, read by name and target columns.
TEST(Manifeste, every_entry_after_the_first_marker_is_a_shortcut_entry) {
    const QString recette =
        raccourci(QStringLiteral("Recette"), QStringLiteral("Orvale\\Recette\\Recette"));
    // Name is the first 40 columns trimmed, target the last 40 trimmed.
    EXPECT_EQ(NomDuRaccourci(recette), QStringLiteral("Recette"));
    EXPECT_EQ(CibleDuRaccourci(recette), QStringLiteral("Orvale\\Recette\\Recette"));

    const QStringList copies{QStringLiteral("Mkdir Orvale\\Recette"),
                             fichier(QStringLiteral("Recette"), QStringLiteral("Orvale\\Recette"))};
    // Without a marker there are no shortcuts at all.
    EXPECT_EQ(EntreesDeRaccourci(copies), QStringList()) << "no marker, no shortcut";
    // A marker as the last entry also yields none.
    EXPECT_EQ(EntreesDeRaccourci(copies + QStringList{Marqueur}), QStringList());
    const QStringList apres{recette, QStringLiteral("Mkdir Orvale\\Autre"), Marqueur,
                            fichier(QStringLiteral("Base.kov"), QStringLiteral("Orvale\\B"))};
    // Everything after the first marker is returned unfiltered: a folder entry, a second marker
    // and a file entry all come back as shortcut entries.
    EXPECT_EQ(EntreesDeRaccourci(copies + QStringList{Marqueur} + apres), apres);
}

TEST(Manifeste, the_picture_of_the_shortcuts_is_the_first_svg_or_png_the_manifest_installs) {
    const QString svg = fichier(QStringLiteral("recette.svg"), QStringLiteral("Orvale\\R\\r.svg"));
    const QString png = fichier(QStringLiteral("logo.PNG"), QStringLiteral("Orvale\\R\\logo.PNG"));
    const QString jpg = fichier(QStringLiteral("PAS.jpg"), QStringLiteral("Orvale\\R\\PAS.jpg"));
    const QString apres = raccourci(QStringLiteral("Recette"), QStringLiteral("Orvale\\R\\a.svg"));
    // The picture is the destination of the first file entry before the marker whose extension is
    // svg or png in any case. jpg files, folder entries, and anything after the marker are passed
    // over.
    const struct {
        const char* what;
        QStringList entrees;
        QString icone;
    } cases[] = {
        {"an SVG after a picture", {jpg, svg, png}, QStringLiteral("Orvale\\R\\r.svg")},
        {"a PNG, in capitals", {jpg, png}, QStringLiteral("Orvale\\R\\logo.PNG")},
        {"none", {jpg}, QString()},
        {"only after the marker", {jpg, Marqueur, apres}, QString()},
        {"a folder entry is no picture", {QStringLiteral("Mkdir Orvale\\x.svg")}, QString()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IconeDuManifeste(c.entrees), c.icone) << c.what;
    }
}

// A path is accepted only when it is relative, starts with an "Orvale" component in any case with
// either separator, and has no "..", drive or colon, doubled or trailing separator, wildcard or
// empty text. "Orvale" alone counts as inside.
TEST(Manifeste, only_paths_inside_the_orvale_folder_are_written) {
    const struct {
        const char* chemin;
        bool dedans;
    } cases[] = {
        {"Orvale", true},
        {"Orvale\\Recette\\Images\\CRÈME BRÛLÉE.jpg", true},
        {"orvale/Recette/Base.kov", true},
        {"Orvale\\..\\Recette", false},
        {"..\\Orvale\\Recette", false},
        {"Orvale\\Recette\\..\\..\\x", false},
        {"\\Orvale\\Recette", false},
        {"/etc/passwd", false},
        {"D:\\Orvale\\Recette", false},
        {"Orvale\\D:x", false},
        {"Orvale\\\\Recette", false},
        {"Orvale\\Recette\\", false},
        {"Orvale\\*.mdb", false},
        {"Autre\\Recette", false},
        {"", false},
    };
    for (const auto& c : cases) {
        // The literals are UTF-8 and hold accented letters, so they are decoded as such.
        EXPECT_EQ(DansOrvale(QString::fromUtf8(c.chemin)), c.dedans) << c.chemin;
    }
}

// Our own manifest, as the distribution folder holds it: the columns of the layout, a source
// beside the installer for every file, a shortcut only to a file installed, and Tamrok.dll
// naming a folder that is created.
TEST(Manifeste, the_manifest_of_the_distribution_reads_as_intended) {
    // The program folder points at the real distribution folder, so Lire.pie is read from there.
    const QString distribution = QStringLiteral(DISTRIBUTION_DIR);
    platform::files::setProgramFolder(distribution);
    const QStringList entrees = LireLesChamps(QStringLiteral("Lire.pie"));
    // Asserted because the loop and EntreesDeRaccourci below slice the list at the marker.
    ASSERT_TRUE(entrees.contains(Marqueur));
    QStringList dossiers;
    QStringList destinations;
    for (const QString& entree : entrees.mid(0, entrees.indexOf(Marqueur))) {
        SCOPED_TRACE(entree.toStdString());
        if (GenreDeLEntree(entree) == Genre::Dossier) {
            EXPECT_TRUE(DansOrvale(CheminDuDossier(entree)));
            dossiers << CheminDuDossier(entree);
            continue;
        }
        // Each file entry before the marker must be exactly the 60 columns of the layout.
        EXPECT_EQ(entree.size(), 60);
        EXPECT_TRUE(platform::files::isPlainFileName(SourceDuFichier(entree)));
        // The source must be a plain name of a file lying beside the installer in the distribution
        // folder.
        EXPECT_TRUE(QFileInfo(distribution + u'/' + SourceDuFichier(entree)).isFile());
        EXPECT_TRUE(DansOrvale(DestinationDuFichier(entree)));
        destinations << DestinationDuFichier(entree);
    }
    const QStringList raccourcis = EntreesDeRaccourci(entrees);
    ASSERT_FALSE(raccourcis.isEmpty());
    // The first shortcut names the group, so it must be "Recette".
    EXPECT_EQ(NomDuRaccourci(raccourcis.first()), QStringLiteral("Recette")) << "the group";
    for (const QString& entree : raccourcis) {
        SCOPED_TRACE(entree.toStdString());
        EXPECT_EQ(entree.size(), 80);
        // Each shortcut is 80 columns and points at a destination installed before the marker.
        EXPECT_TRUE(destinations.contains(CibleDuRaccourci(entree)));
    }
    EXPECT_EQ(IconeDuManifeste(entrees), QStringLiteral("Orvale\\Recette\\recette.svg"));
    // The first field of Tamrok.dll is a folder name. It must be created under Orvale and must
    // receive a file named Recette.
    const QString programme = PremierChamp(QStringLiteral("Tamrok.dll"));
    EXPECT_TRUE(dossiers.contains(QStringLiteral("Orvale\\") + programme))
        << programme.toStdString();
    EXPECT_TRUE(destinations.contains(QStringLiteral("Orvale\\%1\\Recette").arg(programme)));
}

}  // namespace
