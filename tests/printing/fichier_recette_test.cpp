// The recipe text file, byte for byte: Windows-1252, CR LF, the columns of the printed card, the
// title centred, the preparation wrapped; appended card after card; refused or failing cleanly.
#include "printing/fichier_recette.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "headless_session.h"
#include "platform/core/error.h"
#include "platform/core/text.h"
#include "platform/files/faults.h"
#include "platform/files/listing.h"
#include "platform/files/names.h"
#include "platform/forms/form.h"
#include "platform/forms/instances.h"
#include "platform/printer/printer.h"
#include "printing/kov_imprime.h"
#include "qt_print.h"
#include "shell/donnees.h"

namespace {

namespace files = platform::files;
namespace forms = platform::forms;
using platform::spaces;

// The window that asks: its two line lists.
class Appelante : public forms::Form {
public:
    // Stands in for the window that asks for the card; ecrit fills its two lists, List1 for
    // ingredients and List2 for preparation.
    Appelante() : Form(QStringLiteral("Appelante")) {}
    forms::ListBox List1{*this, QStringLiteral("List1")};
    forms::ListBox List2{*this, QStringLiteral("List2")};
};

QByteArray lignes(const QStringList& texte) {
    QByteArray octets;
    for (const QString& ligne : texte) {
        // Each line ends with CR LF, the last one included; toLatin1 gives the Windows-1252 bytes
        // here because the texts hold no character where the two differ.
        octets += ligne.toLatin1() + "\r\n";  // the test's texts are Latin-1, the same bytes
    }
    return octets;
}

class FichierRecette : public ::testing::Test {
protected:
    // Program folder and working folder are both the temporary folder, so a card's file lands
    // there; the printer starts in Arial 12 bold.
    void SetUp() override {
        ASSERT_TRUE(dossier.isValid());
        Donnees::reset();
        files::setProgramFolder(dossier.path());
        files::changeWorkingFolder(dossier.path());
        auto& imprimante = platform::printer::printer();
        imprimante.FontName = QStringLiteral("Arial");
        imprimante.FontSize = 12;
        imprimante.FontBold = true;
    }
    void TearDown() override {
        // The fault hook is cleared so the failing writes of one test never reach the next.
        files::setFaultHook({});
        forms::Instances::reset();
    }

    // Only the title and the two lists vary from call to call; times, difficulty and drink stay
    // fixed, so two calls with the same arguments write the same card.
    void ecrit(const QString& titre, const QStringList& ingredients = {},
               const QStringList& preparation = {}) {
        appelante.List1.Clear();
        appelante.List2.Clear();
        for (const QString& i : ingredients) {
            appelante.List1.AddItem(i);
        }
        for (const QString& p : preparation) {
            appelante.List2.AddItem(p);
        }
        Donnees::EcritFicheTexte({titre, QStringLiteral("20 MN"), QStringLiteral("1 H"),
                                  QStringLiteral("aa"), QStringLiteral("Cidre"), appelante.List1,
                                  appelante.List2});
    }

    // An absent file reads as empty bytes.
    QByteArray contenu(const QString& nom) const {
        QFile fichier(dossier.filePath(nom));
        return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
    }

    QTemporaryDir dossier;
    test_support::HeadlessSession session;
    Appelante appelante;
};

TEST_F(FichierRecette, the_title_starts_at_column_45_less_half_its_length) {
    struct Cas {
        QString titre;
        int espaces;
    };
    // Spaces before the title = start column minus 1, the start column being 45 less half the
    // length, rounded half to even and at least 1; for "TARTE", 45 - 2.5 = 42.5 gives 42, so 41
    // spaces.
    const Cas cas[] = {
        {QStringLiteral("TARTE"), 41},       // 45 - 2.5 = 42.5, to the even 42
        {QStringLiteral("POT AU FEU"), 39},  // 40
        {QStringLiteral("FLAN"), 42},        // 43
        {QString(87, u'A'), 1},              // 1.5, to the even 2
        {QString(88, u'B'), 0},              // 1
        {QString(100, u'C'), 0},             // -5 counts as 1
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.titre.toStdString());
        ecrit(c.titre);
        EXPECT_TRUE(contenu(c.titre + QStringLiteral(".txt"))
                        .startsWith(lignes({spaces(c.espaces) + c.titre, QString()})));
    }
}

TEST_F(FichierRecette, a_card_holds_every_line_in_its_column) {
    ecrit(QStringLiteral("TARTE"), {QStringLiteral("a"), QStringLiteral("b")},
          {QStringLiteral("  Cuire.  "), QString()});
    // Labels start at column 10, values at column 40 (9 spaces + "Temps de Préparation", 20
    // characters, + 10 spaces = 39), headings at column 25.
    const QByteArray attendu = lignes({
        spaces(41) + QStringLiteral("TARTE"),
        QString(),
        spaces(9) + QStringLiteral("Temps de Préparation") + spaces(10) + QStringLiteral("20 MN"),
        spaces(9) + QStringLiteral("Temps de Cuisson") + spaces(14) + QStringLiteral("1 H"),
        spaces(9) + QStringLiteral("Niveau de Difficulté") + spaces(10) + QStringLiteral("aa"),
        spaces(9) + QStringLiteral("Boisson Conseiller") + spaces(12) + QStringLiteral("Cidre"),
        QString(),
        spaces(24) + QStringLiteral("Ingrediant"),
        QString(),
        spaces(9) + QStringLiteral("a"),
        spaces(9) + QStringLiteral("b"),
        QString(),
        spaces(24) + QStringLiteral("Preparation"),
        QString(),
        spaces(9) + QStringLiteral("Cuire."),  // trimmed
        spaces(9),                             // an empty line still goes to column 10
        QString(),
        spaces(39) + QStringLiteral("Bon Appétit"),
    });
    EXPECT_EQ(contenu(QStringLiteral("TARTE.txt")), attendu);
    EXPECT_TRUE(attendu.contains("Pr\xE9paration"));  // é is the single byte 0xE9
    // Writing the text card never loads the print window.
    EXPECT_FALSE(forms::Instances::isLoaded<KovImprime>());
}

TEST_F(FichierRecette, each_export_appends_one_more_card) {
    QFile notes(dossier.filePath(QStringLiteral("TARTE.txt")));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("Notes\r\n");
    notes.close();
    ecrit(QStringLiteral("TARTE"), {QStringLiteral("a")});
    // mid(7) drops the 7 bytes of "Notes\r\n", leaving the one card this export appended.
    const QByteArray une = contenu(QStringLiteral("TARTE.txt")).mid(7);
    ecrit(QStringLiteral("TARTE"), {QStringLiteral("a")});
    EXPECT_EQ(contenu(QStringLiteral("TARTE.txt")), "Notes\r\n" + une + une);
}

TEST_F(FichierRecette, the_preparation_is_wrapped_and_each_line_trimmed_at_column_10) {
    const QString longue = QStringLiteral(
        "Beurrer un moule, y verser la pâte et la laisser reposer une heure au frais avant de la "
        "cuire trente minutes à four chaud.");
    ecrit(QStringLiteral("FLAN"), {}, {longue});
    const QString texte = QString::fromLatin1(contenu(QStringLiteral("FLAN.txt")));
    QStringList ecrites = texte.split(QStringLiteral("\r\n"));
    // Plus 2 steps over the heading and the blank line after it; the next line cuts at the blank
    // line closing the preparation.
    ecrites = ecrites.mid(ecrites.indexOf(spaces(24) + QStringLiteral("Preparation")) + 2);
    ecrites = ecrites.mid(0, ecrites.indexOf(QString()));
    ASSERT_EQ(ecrites.size(), 2);
    QStringList morceaux;
    for (const QString& ligne : ecrites) {
        EXPECT_TRUE(ligne.startsWith(spaces(9)) && ligne[9] != u' ') << ligne.toStdString();
        EXPECT_FALSE(ligne.endsWith(u' '));
        morceaux << ligne.mid(9);
    }
    // Joined with single spaces the lines give back the text exactly, so it was wrapped only at
    // spaces, one space lost per break and no word cut.
    EXPECT_EQ(morceaux.join(u' '), longue);
}

TEST_F(FichierRecette, the_preparation_is_wrapped_in_the_cards_font_whatever_the_printer_holds) {
    const QString longue = QStringLiteral(
        "Mélanger la farine, le sucre et les oeufs, ajouter le lait petit à petit, laisser "
        "reposer la pâte une heure puis cuire les crêpes une à une dans une poêle bien chaude, "
        "en les retournant une seule fois, et les garder au chaud sous un torchon propre.");
    ecrit(QStringLiteral("CRÊPES"), {}, {longue});
    // Written with the Arial 12 bold that SetUp set; each later export under another printer font
    // must give these same bytes.
    const QByteArray carte = contenu(QStringLiteral("CRÊPES.txt"));
    // What the printer holds before any card is printed, after the list, in another font.
    struct Police {
        const char* nom;
        double taille;
        bool gras;
    };
    auto& imprimante = platform::printer::printer();
    for (const Police p :
         {Police{"Arial", 12, false}, Police{"Arial", 9, false}, Police{"Courier New", 14, true}}) {
        imprimante.FontName = QString::fromLatin1(p.nom);
        imprimante.FontSize = p.taille;
        imprimante.FontBold = p.gras;
        ecrit(QStringLiteral("CRÊPES"), {}, {longue});
    }
    // Four identical cards prove that the wrap width does not follow the printer's font.
    EXPECT_EQ(contenu(QStringLiteral("CRÊPES.txt")), carte + carte + carte + carte);
}

TEST_F(FichierRecette, a_title_that_cannot_name_a_file_writes_nothing_and_says_so) {
    // An empty title and titles holding a slash, a backslash with a parent folder, or a colon,
    // each of which is refused with one message.
    for (const QString& titre : {QString(), QStringLiteral("SAUCE 1/2 SEL"),
                                 QStringLiteral("..\\FLAN"), QStringLiteral("FLAN : RAPIDE")}) {
        SCOPED_TRACE(titre.toStdString());
        session.lines.clear();
        ecrit(titre);
        ASSERT_EQ(session.lines.size(), 1);
        EXPECT_TRUE(
            session.lines[0].startsWith(QStringLiteral("msgbox \"Recette\" \"La recette « ")));
        EXPECT_TRUE(
            session.lines[0].contains(QStringLiteral("ne peut pas servir de nom de fichier")));
    }
    // Hidden entries are counted too, so no file, not even a temporary one, is left behind.
    EXPECT_EQ(
        QDir(dossier.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList());
}

TEST_F(FichierRecette, a_file_that_cannot_be_written_keeps_what_it_held_and_says_so) {
    ecrit(QStringLiteral("TARTE"));
    const QByteArray avant = contenu(QStringLiteral("TARTE.txt"));
    // Every write fails from here on; the card already in the file must stay byte for byte, and
    // the message carries the fault's text.
    files::setFaultHook([](std::string_view operation, const QString&) {
        if (operation == "write") {
            throw platform::Error(platform::err::PathFileAccess, QStringLiteral("disque plein"));
        }
    });
    session.lines.clear();
    ecrit(QStringLiteral("TARTE"));
    EXPECT_EQ(contenu(QStringLiteral("TARTE.txt")), avant);
    EXPECT_EQ(session.lines.filter(QStringLiteral("msgbox")),
              QStringList{QStringLiteral(
                  "msgbox \"Recette\" \"Le fichier « TARTE.txt » n'a pas pu être écrit : "
                  "la recette n'y a pas été ajoutée.\\ndisque plein\" OK -> OK")});
    EXPECT_FALSE(forms::Instances::isLoaded<KovImprime>());
}

// A card titled as a category would write into that category's text, which its command shows.
TEST_F(FichierRecette, a_recipe_never_lands_on_a_file_of_the_program) {
    // The title's case can differ from the file's ("Hors d'oeuvre" against "HORS D'OEUVRE.txt"),
    // and the card is still refused.
    const struct {
        const char* fichier;
        const char* titre;
        const char* proprietaire;
    } cas[] = {
        {"AGNEAU.txt", "AGNEAU", "le texte de la catégorie AGNEAU"},
        {"HORS D'OEUVRE.txt", "Hors d'oeuvre", "le texte de la catégorie HORS D'OEUVRE"},
        {"ENTREE CHAUDE.txt", "ENTREE CHAUDE", "le texte de la catégorie ENTREE CHAUDE"},
        {"Lisez-Moi.txt", "LISEZ-MOI", "l'aide du programme"},
    };
    for (const auto& c : cas) {
        QFile fichier(dossier.filePath(QString::fromUtf8(c.fichier)));
        ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
        fichier.write("Le texte du programme.\r\n");
    }
    for (const auto& c : cas) {
        SCOPED_TRACE(c.titre);
        session.lines.clear();
        ecrit(QString::fromUtf8(c.titre));
        ASSERT_EQ(session.lines.size(), 1);
        EXPECT_TRUE(session.lines[0].contains(QStringLiteral("ce fichier est %1, que le programme "
                                                             "garde tel qu'il est")
                                                  .arg(QString::fromUtf8(c.proprietaire))))
            << session.lines[0].toStdString();
        EXPECT_EQ(contenu(QString::fromUtf8(c.fichier)), "Le texte du programme.\r\n");
    }
    // Still the four program files, and no card written beside them.
    EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden).size(), 4);
    // A title that only begins like a category's is a recipe like any other.
    ecrit(QStringLiteral("AGNEAU AUX FLAGEOLETS"));
    EXPECT_FALSE(contenu(QStringLiteral("AGNEAU AUX FLAGEOLETS.txt")).isEmpty());
}

// A named pipe would hold the program for ever, a link to /dev/null would swallow the card, a
// full disk would leave a new empty file: each export is refused or fails at once, with a
// message, and leaves the folder as it was. Played in a child process, ended by an alarm if it
// waits, and whose files may not grow past a few bytes for the full disk.
TEST_F(FichierRecette, only_a_regular_file_is_written_at_once_and_a_failure_leaves_no_file) {
    // A FIFO would block an open for writing until a reader comes; the alarm in the child ends the
    // run if it does.
    ASSERT_EQ(::mkfifo(dossier.filePath(QStringLiteral("TUBE.txt")).toUtf8().constData(), 0644), 0);
    ASSERT_TRUE(
        QFile::link(QStringLiteral("/dev/null"), dossier.filePath(QStringLiteral("NUL.txt"))));
    ecrit(QStringLiteral("PLEIN"));
    const QByteArray plein = contenu(QStringLiteral("PLEIN.txt"));
    const auto dossierEntier = [this] {
        return QDir(dossier.path())
            .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot | QDir::Hidden);
    };
    const QStringList avant = dossierEntier();
    ASSERT_EQ(avant, (QStringList{"NUL.txt", "PLEIN.txt", "TUBE.txt"}));
    // The child counts the exports that ended with their expected message and returns that count
    // as its exit status, so 4 means every export was told to the user.
    const pid_t fils = ::fork();
    ASSERT_GE(fils, 0);
    if (fils == 0) {
        ::alarm(10);
        int dits = 0;  // the exports told to the user
        for (const char* titre : {"TUBE", "NUL"}) {
            session.lines.clear();
            ecrit(QString::fromUtf8(titre));
            const QStringList messages = session.lines.filter(QStringLiteral("msgbox"));
            dits += messages.size() == 1 &&
                    messages[0].contains(QStringLiteral("n'est pas un fichier ordinaire"));
        }
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limite{};
        ::getrlimit(RLIMIT_FSIZE, &limite);
        // Sixteen bytes is less than one card, so appending to PLEIN.txt and creating NOUVELLE.txt
        // both fail.
        limite.rlim_cur = 16;
        ::setrlimit(RLIMIT_FSIZE, &limite);
        for (const char* titre : {"PLEIN", "NOUVELLE"}) {
            session.lines.clear();
            ecrit(QString::fromUtf8(titre));
            const QStringList messages = session.lines.filter(QStringLiteral("msgbox"));
            dits += messages.size() == 1 &&
                    messages[0].contains(QStringLiteral("n'a pas pu être écrit"));
        }
        ::_exit(dits);
    }
    int etat = 0;
    ASSERT_EQ(::waitpid(fils, &etat, 0), fils);
    ASSERT_TRUE(WIFEXITED(etat)) << "the child ended by signal " << WTERMSIG(etat);
    EXPECT_EQ(WEXITSTATUS(etat), 4) << "each export refused or failed with its message";
    // The folder lists the same entries as before: no NOUVELLE.txt and nothing left by the failed
    // writes.
    EXPECT_EQ(dossierEntier(), avant);
    EXPECT_EQ(contenu(QStringLiteral("PLEIN.txt")), plein);
    EXPECT_TRUE(QFileInfo(dossier.filePath(QStringLiteral("NUL.txt"))).isSymLink());
}

// A process killed at any moment of its exports: the text file holds whole cards only, the
// ones written before, never part of one; what a killed process left is no file of the list, and
// the next export goes through beside it.
TEST_F(FichierRecette, a_kill_at_any_moment_leaves_whole_cards_only) {
    ecrit(QStringLiteral("TARTE"));
    const QByteArray carte = contenu(QStringLiteral("TARTE.txt"));
    ASSERT_FALSE(carte.isEmpty());
    // A fixed seed gives the same delays each run, so a failure can be played again.
    QRandomGenerator hasard(20);
    for (int essai = 0; essai < 25; ++essai) {
        const pid_t fils = ::fork();
        ASSERT_GE(fils, 0);
        if (fils == 0) {
            // Exports without end until the parent kills it at a random moment, between 1 and 30
            // ms later.
            for (;;) {
                ecrit(QStringLiteral("TARTE"));
            }
        }
        ::usleep(hasard.bounded(1000, 30000));
        ::kill(fils, SIGKILL);
        int etat = 0;
        ASSERT_EQ(::waitpid(fils, &etat, 0), fils);
        const QByteArray tenu = contenu(QStringLiteral("TARTE.txt"));
        // Every kill must leave a whole number of cards, each identical to the first one.
        ASSERT_EQ(tenu.size() % carte.size(), 0) << "part of a card, after " << essai << " kills";
        EXPECT_EQ(tenu, carte.repeated(tenu.size() / carte.size()));
    }
    // Whatever a killed child left in the folder is not matched by the "*.*" listing, which must
    // show only TARTE.txt.
    EXPECT_EQ(files::listFiles(QString(), QStringLiteral("*.*")),
              QStringList{QStringLiteral("TARTE.txt")});
    const qsizetype avant = contenu(QStringLiteral("TARTE.txt")).size();
    ecrit(QStringLiteral("TARTE"));
    // The next export still appends exactly one card despite any leftovers of the killed children.
    EXPECT_EQ(contenu(QStringLiteral("TARTE.txt")).size(), avant + carte.size());
}

}  // namespace
