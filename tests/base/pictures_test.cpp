/*
 * Checks how the program keeps one picture file per card title in the Images folder of the program
 * folder: saving it under a title, showing it or the placeholder PAS.jpg, deleting it, following a
 * renamed card, and counting the cards of every base that bear a title. The fixture makes a
 * temporary program and working folder holding Images, a SOUS subfolder and a grey placeholder.
 * Its fault hook records each disk change, so a test can prove that a refused title touched
 * nothing. Lookups are expected to ignore case, to find names stored in Latin-1 and to read the
 * Kelvin sign as K. The last test forks a writer and kills it at random moments to check that each
 * picture file always holds one whole version.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QStringList>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "base/pictures.h"
#include "platform/files/disk_names.h"
#include "platform/files/faults.h"
#include "platform/files/names.h"
#include "platform/forms/form.h"
#include "platform/forms/picture.h"
#include "shell/donnees.h"
#include "sqlite_fixture.h"

namespace {

// Each test gets its own temporary folder, so the pictures and bases of one test never reach
// another.
class PicturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        Donnees::reset();
        // Program folder and working folder are the same, so relative names such as Images\PAS.jpg
        // resolve inside the temporary folder.
        platform::files::setProgramFolder(dir_.path());
        platform::files::changeWorkingFolder(dir_.path());
        // SOUS gives a title like SOUS/GIGOT a file to reach, and it shows in folder listings made
        // through readFolder.
        ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("Images/SOUS")));
        put(QStringLiteral("Images/PAS.jpg"), Qt::gray);
        // Each change is stored as the operation name, a space, then the path; tests that expect
        // no change check that this list stays empty.
        platform::files::setFaultHook([this](std::string_view operation, const QString& path) {
            changes_ << QString::fromUtf8(operation.data(), operation.size()) + u' ' + path;
        });
    }
    // The hook captures this, so it is cleared before the fixture is destroyed.
    void TearDown() override {
        platform::files::setFaultHook({});
        Donnees::reset();
    }

    // A small JPEG of one colour at `relative` in the program folder.
    void put(const QString& relative, Qt::GlobalColor colour) const {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(dir_.filePath(relative), "JPEG"));
    }
    // The bytes of a small JPEG of one colour, as a picture chosen for a card holds them.
    static QByteArray jpeg(Qt::GlobalColor colour) {
        // Comparisons of saved bytes rely on two calls with the same colour giving the same bytes.
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(colour);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG");
        return bytes;
    }
    // A missing file reads as an empty array, which matches no saved version, so a vanished
    // picture fails the checks.
    QByteArray bytesOf(const QString& relative) const {
        QFile file(dir_.filePath(relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // A base of the program folder holding cards of these titles.
    void base(const QString& name, const QStringList& titres) const {
        const test_support::FixtureConnection c(dir_.filePath(name));
        c.exec(test_support::cuisineSchema());
        int numero = 0;
        for (const QString& titre : titres) {
            ++numero;
            QString quoted = titre;
            quoted.replace(u'\'', QStringLiteral("''"));
            c.exec(QStringLiteral("INSERT INTO Cuisine (Numero, Categorie, Titre) VALUES (%1, "
                                  "'DES', '%2')")
                       .arg(numero)
                       .arg(quoted));
        }
    }
    // Only files are listed, so SOUS is left out, and the names are sorted for stable comparisons.
    QStringList images() const {
        QStringList names = QDir(dir_.filePath(QStringLiteral("Images"))).entryList(QDir::Files);
        names.sort();
        return names;
    }
    // Whether `image` is mostly red, as the pictures the tests save are.
    static bool rouge(const QImage& image) {
        // The centre pixel, with wide thresholds, because JPEG compression shifts a pure red
        // slightly.
        const QColor c = image.pixelColor(4, 4);
        return c.red() > 200 && c.green() < 60 && c.blue() < 60;
    }

    QTemporaryDir dir_;
    QStringList changes_;  // disk changes seen by the fault seam
    platform::forms::Form form_{QStringLiteral("KovGeneral")};
    platform::forms::Picture Image1{form_, QStringLiteral("Image1")};
};

// The file takes the title as typed plus .JPG, and a lookup by SOUPE still finds it, since names
// are matched without regard to case.
TEST_F(PicturesTest, a_picture_saved_for_the_typed_title_is_found_for_the_stored_one) {
    ASSERT_TRUE(base::EnregistreImage(jpeg(Qt::red), QStringLiteral("Soupe")));
    EXPECT_EQ(images(), (QStringList{"PAS.jpg", "Soupe.JPG"}));
    EXPECT_EQ(bytesOf(QStringLiteral("Images/Soupe.JPG")), jpeg(Qt::red)) << "stored as given";

    Image1.Clear();
    EXPECT_TRUE(base::MontreImage(Image1, QStringLiteral("SOUPE")));
    EXPECT_TRUE(rouge(Image1.image()));
    EXPECT_EQ(Donnees::CheminImage, dir_.path() + QStringLiteral("\\Images\\SOUPE.jpg"));
}

// An existing soupe.jpg in another case keeps its name and gets the new content, so Images never
// holds two files for one title.
TEST_F(PicturesTest, saving_again_in_another_case_replaces_the_one_file) {
    put(QStringLiteral("Images/soupe.jpg"), Qt::blue);
    ASSERT_TRUE(base::EnregistreImage(jpeg(Qt::red), QStringLiteral("SOUPE")));
    EXPECT_EQ(images(), (QStringList{"PAS.jpg", "soupe.jpg"}));
    QImage relue(dir_.filePath(QStringLiteral("Images/soupe.jpg")));
    EXPECT_TRUE(rouge(relue));
}

// The placeholder is named relative to the program folder, and the Picture is not left empty.
TEST_F(PicturesTest, a_card_without_picture_shows_the_placeholder) {
    EXPECT_FALSE(base::MontreImage(Image1, QStringLiteral("GIGOT")));
    EXPECT_EQ(Image1.fileName(), QStringLiteral("Images\\PAS.jpg"));
    EXPECT_FALSE(Image1.isEmpty());
}

// Unreadable bytes under the card's name fall back to the placeholder, just as a missing file
// does.
TEST_F(PicturesTest, a_damaged_picture_or_placeholder_never_stops_the_display) {
    QFile abime(dir_.filePath(QStringLiteral("Images/GIGOT.jpg")));
    ASSERT_TRUE(abime.open(QIODevice::WriteOnly));
    abime.write("pas une image");
    abime.close();
    EXPECT_FALSE(base::MontreImage(Image1, QStringLiteral("GIGOT")));
    EXPECT_EQ(Image1.fileName(), QStringLiteral("Images\\PAS.jpg"));

    // Without the placeholder, MontreImage must empty the Picture rather than keep what it showed
    // before.
    ASSERT_TRUE(QFile::remove(dir_.filePath(QStringLiteral("Images/PAS.jpg"))));
    EXPECT_FALSE(base::MontreImage(Image1, QStringLiteral("GIGOT")));
    EXPECT_TRUE(Image1.isEmpty()) << "no placeholder: no picture, and no stale one either";
    put(QStringLiteral("Images/GIGOT.jpg"), Qt::red);
    EXPECT_TRUE(base::MontreImage(Image1, QStringLiteral("GIGOT")));
    EXPECT_TRUE(rouge(Image1.image()));
}

// TARTES is kept, so a title must match the whole name and not just its start; the second call
// returns false because no file is left.
TEST_F(PicturesTest, deleting_removes_the_picture_in_any_case_and_only_that_one) {
    put(QStringLiteral("Images/Tarte.JPG"), Qt::red);
    put(QStringLiteral("Images/TARTES.jpg"), Qt::red);
    EXPECT_TRUE(base::SupprimeImage(QStringLiteral("TARTE")));
    EXPECT_EQ(images(), (QStringList{"PAS.jpg", "TARTES.jpg"}));
    EXPECT_FALSE(base::SupprimeImage(QStringLiteral("TARTE")));
}

TEST_F(PicturesTest, a_title_that_cannot_name_a_file_never_reaches_the_file_system) {
    // Files that a title slipping through would reach.
    put(QStringLiteral("GIGOT.jpg"), Qt::red);
    put(QStringLiteral("Images/SOUS/GIGOT.jpg"), Qt::red);
    put(QStringLiteral("Images/A.jpg"), Qt::red);
    put(QStringLiteral("Images/AB.jpg"), Qt::red);
    const QStringList avant = images();
    const QByteArray pas = bytesOf(QStringLiteral("Images/PAS.jpg"));
    // A red picture is set before each call, so a Picture still showing it after a refusal would
    // fail the placeholder check.
    QImage rouge8(8, 8, QImage::Format_RGB32);
    rouge8.fill(Qt::red);

    // The placeholder's name too: a card of that title would write over it, and take it away
    // from every card when deleted.
    const char* titres[] = {"../GIGOT", "..",      ".",   "SOUS/GIGOT", "SOUS\\GIGOT", "A*",
                            "A?",       "C:GIGOT", "",    "A|B",        "A<B>",        "\"A\"",
                            "A\tB",     "PAS",     "pas", "Pas"};
    // Every entry point is tried for each refused title: naming, showing, saving, deleting and
    // renaming in both directions.
    for (const char* t : titres) {
        const QString titre = QString::fromUtf8(t);
        SCOPED_TRACE(t);
        EXPECT_FALSE(base::TitreNommeImage(titre));
        Image1.setImage(rouge8, QStringLiteral("choisie"));
        EXPECT_FALSE(base::MontreImage(Image1, titre));
        EXPECT_EQ(Image1.fileName(), QStringLiteral("Images\\PAS.jpg"));
        EXPECT_TRUE(Donnees::CheminImage.isEmpty());
        EXPECT_FALSE(base::SansImage(titre).isEmpty());
        EXPECT_FALSE(base::EnregistreImage(jpeg(Qt::red), titre));
        EXPECT_FALSE(base::SupprimeImage(titre));
        EXPECT_EQ(base::ImageSuitLeTitre(QStringLiteral("A"), titre), base::ImageRenommee::Aucune);
        EXPECT_EQ(base::ImageSuitLeTitre(titre, QStringLiteral("GIGOT")),
                  base::ImageRenommee::Aucune);
    }
    EXPECT_EQ(bytesOf(QStringLiteral("Images/PAS.jpg")), pas);
    EXPECT_TRUE(changes_.isEmpty()) << changes_.join(u'\n').toStdString();
    EXPECT_EQ(images(), avant);
    EXPECT_TRUE(QFile::exists(dir_.filePath(QStringLiteral("GIGOT.jpg"))));
    EXPECT_TRUE(QFile::exists(dir_.filePath(QStringLiteral("Images/SOUS/GIGOT.jpg"))));
}

TEST_F(PicturesTest, a_picture_whose_name_is_not_utf8_is_shown_replaced_and_deleted) {
    // CRÈME BRÛLÉE.jpg as an old backup holds it, in Latin-1: read as Windows-1252.
    const QByteArray latin = QFile::encodeName(dir_.filePath(QStringLiteral("Images"))) +
                             "/CR\xC8ME BR\xDBL\xC9"
                             "E.jpg";
    QImage bleu(8, 8, QImage::Format_RGB32);
    bleu.fill(Qt::blue);
    QFile file;
    // POSIX open takes the name bytes as they stand, so the file gets a Latin-1 name that QFile
    // with a QString name would not produce.
    const int fd = ::open(latin.constData(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    // AutoCloseHandle lets QFile close the descriptor when it closes.
    ASSERT_TRUE(file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle));
    ASSERT_TRUE(bleu.save(&file, "JPEG"));
    file.close();
    // readFolder lists folders too, hence SOUS, and gives each name as the platform decodes it.
    const auto onDisk = [this] {
        QStringList names;
        for (const platform::files::FolderEntry& entry :
             platform::files::readFolder(dir_.filePath(QStringLiteral("Images")))) {
            names << entry.name;
        }
        names.sort();
        return names;
    };

    EXPECT_TRUE(base::MontreImage(Image1, QStringLiteral("CRÈME BRÛLÉE")));
    EXPECT_GT(Image1.image().pixelColor(4, 4).blue(), 200) << "its own picture";

    ASSERT_TRUE(base::EnregistreImage(jpeg(Qt::red), QStringLiteral("CRÈME BRÛLÉE")));
    EXPECT_EQ(onDisk(), (QStringList{"CRÈME BRÛLÉE.jpg", "PAS.jpg", "SOUS"}))
        << "the one file replaced, not doubled";
    // The Latin-1 name still exists, so the save replaced that file in place instead of adding a
    // UTF-8 twin.
    EXPECT_EQ(::access(latin.constData(), F_OK), 0);
    Image1.Clear();
    EXPECT_TRUE(base::MontreImage(Image1, QStringLiteral("crème brûlée")));
    EXPECT_TRUE(rouge(Image1.image()));

    EXPECT_TRUE(base::SupprimeImage(QStringLiteral("CRÈME BRÛLÉE")));
    EXPECT_EQ(onDisk(), (QStringList{"PAS.jpg", "SOUS"}));
}

TEST_F(PicturesTest, titles_with_dots_spaces_and_accents_name_pictures) {
    for (const char* t : {"A..B", "TARTE ", "CRÈME BRÛLÉE", "HORS D'OEUVRE", "1.5 KG"}) {
        EXPECT_TRUE(base::TitreNommeImage(QString::fromUtf8(t))) << t;
    }
}

// FichesDuTitre counts across every base of the folder: TARTE twice in CUISINE.mdb, Flan once per
// base regardless of case, and kir once through the Kelvin spelling.
TEST_F(PicturesTest, a_picture_is_removed_only_when_no_card_of_any_base_bears_its_title) {
    // Every base of the folder shares Images: TARTE twice in an old base, FLAN in another base,
    // and KIR spelled with the Kelvin sign, which names the same file as KIR.
    base(QStringLiteral("CUISINE.mdb"), {"TARTE", "TARTE", "FLAN", "GIGOT"});
    base(QStringLiteral("FAMILLE.MDB"), {"FLAN", "\u212AIR"});
    for (const char* titre : {"TARTE", "FLAN", "GIGOT", "KIR", "SOUPE"}) {
        put(QStringLiteral("Images/%1.jpg").arg(QString::fromUtf8(titre)), Qt::red);
    }
    const struct {
        const char* titre;
        int fiches;
    } cas[] = {{"TARTE", 2}, {"Flan", 2}, {"GIGOT", 1}, {"kir", 1}, {"SOUPE", 0}};
    for (const auto& c : cas) {
        EXPECT_EQ(base::FichesDuTitre(QString::fromUtf8(c.titre)), c.fiches) << c.titre;
    }
    for (const char* titre : {"TARTE", "FLAN", "GIGOT", "KIR"}) {
        // Each of these titles still has a card somewhere, so its picture is kept and
        // SupprimeImage returns false.
        EXPECT_FALSE(base::SupprimeImage(QString::fromUtf8(titre))) << titre;
    }
    EXPECT_TRUE(base::SupprimeImage(QStringLiteral("SOUPE")));
    EXPECT_EQ(images(), (QStringList{"FLAN.jpg", "GIGOT.jpg", "KIR.jpg", "PAS.jpg", "TARTE.jpg"}));

    // A base that cannot be read may bear any title: its pictures are kept.
    QFile ancienne(dir_.filePath(QStringLiteral("ANCIENNE.mdb")));
    ASSERT_TRUE(ancienne.open(QIODevice::WriteOnly));
    // Twenty bytes padded with zeros to 4096: a file that is named as a base but does not open as
    // one.
    ancienne.write(QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20).leftJustified(4096, 0));
    ancienne.close();
    put(QStringLiteral("Images/SOUPE.jpg"), Qt::red);
    // An unreadable base counts as one card bearing the title, which keeps SOUPE.jpg from being
    // deleted.
    EXPECT_EQ(base::FichesDuTitre(QStringLiteral("SOUPE")), 1);
    EXPECT_FALSE(base::SupprimeImage(QStringLiteral("SOUPE")));
}

TEST_F(PicturesTest, a_renamed_card_takes_the_bytes_of_its_picture_along) {
    base(QStringLiteral("CUISINE.mdb"), {"TOURTE", "QUICHE", "FLAN"});
    base(QStringLiteral("FAMILLE.mdb"), {"FLAN"});
    // Not JPEG as the program would write it: a copy keeps every byte.
    QImage png(20, 10, QImage::Format_ARGB32);
    png.fill(Qt::transparent);
    ASSERT_TRUE(png.save(dir_.filePath(QStringLiteral("Images/TARTE.jpg")), "PNG"));
    const QByteArray tarte = bytesOf(QStringLiteral("Images/TARTE.jpg"));
    put(QStringLiteral("Images/QUICHE.jpg"), Qt::blue);  // left by an earlier rename, nobody's
    put(QStringLiteral("Images/FLAN.jpg"), Qt::green);   // the FLAN of the other base
    const QByteArray flan = bytesOf(QStringLiteral("Images/FLAN.jpg"));

    using base::ImageRenommee;
    // The copy is named from the new title as typed plus .JPG, and its bytes match the PNG
    // exactly, so the picture is copied byte for byte, not decoded and re-encoded.
    EXPECT_EQ(base::ImageSuitLeTitre(QStringLiteral("TARTE"), QStringLiteral("Tourte")),
              ImageRenommee::Copiee);
    EXPECT_EQ(bytesOf(QStringLiteral("Images/Tourte.JPG")), tarte);
    EXPECT_EQ(bytesOf(QStringLiteral("Images/TARTE.jpg")), tarte) << "the old file stays";

    // QUICHE.jpg already exists, yet the result is Copiee and its bytes are replaced by those of
    // TARTE.
    EXPECT_EQ(base::ImageSuitLeTitre(QStringLiteral("TARTE"), QStringLiteral("QUICHE")),
              ImageRenommee::Copiee);
    EXPECT_EQ(bytesOf(QStringLiteral("Images/QUICHE.jpg")), tarte);

    // Here the result is Gardee and FLAN.jpg keeps its own bytes, so that file is not overwritten.
    EXPECT_EQ(base::ImageSuitLeTitre(QStringLiteral("TARTE"), QStringLiteral("FLAN")),
              ImageRenommee::Gardee);
    EXPECT_EQ(bytesOf(QStringLiteral("Images/FLAN.jpg")), flan);

    const QStringList avant = images();
    changes_.clear();
    // A change of case only, or an old title with no picture, gives Aucune, with no disk change
    // and the same listing.
    EXPECT_EQ(base::ImageSuitLeTitre(QStringLiteral("TARTE"), QStringLiteral("tarte")),
              ImageRenommee::Aucune);
    EXPECT_EQ(base::ImageSuitLeTitre(QStringLiteral("GATEAU"), QStringLiteral("BRIOCHE")),
              ImageRenommee::Aucune);
    EXPECT_TRUE(changes_.isEmpty()) << changes_.join(u'\n').toStdString();
    EXPECT_EQ(images(), avant);
}

// A process killed at any moment while it writes a card's picture, or copies it under a new
// title: each file holds one picture whole, the old one or the new one, never part of one.
TEST_F(PicturesTest, a_kill_at_any_moment_leaves_each_picture_whole) {
    // A detailed 600 x 480 picture at quality 100 makes a large file, so a write takes long enough
    // for a kill to land in its middle.
    QImage grande(600, 480, QImage::Format_RGB32);
    for (int y = 0; y < grande.height(); ++y) {
        for (int x = 0; x < grande.width(); ++x) {
            grande.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
        }
    }
    QByteArray detaillee;
    QBuffer tampon(&detaillee);
    tampon.open(QIODevice::WriteOnly);
    grande.save(&tampon, "JPEG", 100);
    // The child alternates between the small red version and the large one, so either may be on
    // disk when it is killed.
    const QList<QByteArray> versions{jpeg(Qt::red), detaillee};
    ASSERT_TRUE(base::EnregistreImage(versions[0], QStringLiteral("TARTE")));
    ASSERT_EQ(base::ImageSuitLeTitre(QStringLiteral("TARTE"), QStringLiteral("TOURTE")),
              base::ImageRenommee::Copiee);
    // A fixed seed keeps the kill delays, from 1 to 30 milliseconds, the same on every run.
    QRandomGenerator hasard(20);
    for (int essai = 0; essai < 25; ++essai) {
        const pid_t fils = ::fork();
        ASSERT_GE(fils, 0);
        // The child loops until killed and never returns into the test framework.
        if (fils == 0) {
            for (int n = 0;; ++n) {
                base::EnregistreImage(versions[n % 2], QStringLiteral("TARTE"));
                base::ImageSuitLeTitre(QStringLiteral("TARTE"), QStringLiteral("TOURTE"));
            }
        }
        ::usleep(hasard.bounded(1000, 30000));
        ::kill(fils, SIGKILL);
        int etat = 0;
        // Waiting reaps the child, so no further write can happen while the files are read.
        ASSERT_EQ(::waitpid(fils, &etat, 0), fils);
        // Each file must equal one version byte for byte; a truncated file or a missing one
        // matches neither.
        for (const char* nom : {"Images/TARTE.JPG", "Images/TOURTE.JPG"}) {
            EXPECT_TRUE(versions.contains(bytesOf(QString::fromUtf8(nom))))
                << nom << " after " << essai << " kills";
        }
    }
    // After 25 kills Images holds only the placeholder and the two pictures, with no leftover file
    // from an interrupted write.
    EXPECT_EQ(images(), (QStringList{"PAS.jpg", "TARTE.JPG", "TOURTE.JPG"}));
}

}  // namespace
