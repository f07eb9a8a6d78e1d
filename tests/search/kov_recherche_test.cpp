// The result grid of the word search at each screen scale, and the state a search leaves.
#include "search/kov_recherche.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "headless_session.h"
#include "platform/core/error.h"
#include "platform/data/database.h"
#include "platform/files/names.h"
#include "platform/forms/instances.h"
#include "qt_print.h"
#include "shell/donnees.h"
#include "shell/mod_form_zoomed.h"
#include "sqlite_fixture.h"

namespace {

namespace forms = platform::forms;

// Each test gets its own temporary folder holding CUISINE.mdb with four recipes: three whose
// titles contain TARTE and one, FONDUE, that does not. That folder is both the program folder and
// the working folder, and the base is opened as Donnees::Db.
class Recherche : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dossier.isValid());
        Donnees::reset();
        platform::files::setProgramFolder(dossier.path());
        platform::files::changeWorkingFolder(dossier.path());
        const QString base = dossier.filePath(QStringLiteral("CUISINE.mdb"));
        {
            const test_support::FixtureConnection c(base);
            c.exec(test_support::cuisineSchema());
            c.exec(QStringLiteral(
                "INSERT INTO Cuisine (Numero, Categorie, Titre) VALUES (1, 'DES', 'TARTE'), "
                "(2, 'LEG', 'TARTE FINE'), (3, 'XXX', 'TARTELETTE'), (4, 'MAG', 'FONDUE')"));
        }
        // The base is opened only after the block, once the fixture connection has gone out of
        // scope.
        Donnees::Db = platform::data::DBEngine::OpenDatabase(base);
    }
    void TearDown() override {
        // Errors from Close are swallowed, so Donnees::reset still runs even when closing the base
        // raises.
        platform::ignoreErrors([] { Donnees::Db.Close(); });
        Donnees::reset();
    }

    // Loads the window on a screen of scale `pourcentage` and searches `mot`.
    KovRecherche& cherche(int pourcentage, const QString& mot) {
        // The scale is set before the load, so the window is built at that scale.
        ModFormZoomed::Pourcentage = pourcentage;
        KovRecherche& fenetre = forms::Load<KovRecherche>();
        fenetre.Text7.paste(mot);
        // Key code 13 is Enter, which runs the search on the pasted word.
        fenetre.Text7.typeKey(13);
        return fenetre;
    }

    QTemporaryDir dossier;
    test_support::HeadlessSession session;
};

// Column widths and font size are the 100% values times the scale. For example, at 129% the widths
// are 800·1.29 = 1032, 2000·1.29 = 2580 and 6000·1.29 = 7740, and the font is 8·1.29 = 10.32.
TEST_F(Recherche, the_grid_columns_and_font_follow_the_screen_scale) {
    struct Cas {
        int pourcentage;
        double largeurs[3];
        double police;
    };
    for (const Cas& c : {Cas{100, {800, 2000, 6000}, 8}, Cas{80, {640, 1600, 4800}, 6.4},
                         Cas{102, {816, 2040, 6120}, 8.16}, Cas{129, {1032, 2580, 7740}, 10.32}}) {
        SCOPED_TRACE(c.pourcentage);
        KovRecherche& fenetre = cherche(c.pourcentage, QStringLiteral("TARTE"));
        for (int colonne = 0; colonne < 3; ++colonne) {
            EXPECT_EQ(fenetre.MSFlexGrid1.colWidth(colonne), c.largeurs[colonne]);
        }
        EXPECT_DOUBLE_EQ(fenetre.MSFlexGrid1.FontSize, c.police);
        // Dropping the loaded window makes the next case load a fresh one at its own scale.
        forms::Instances::reset();
    }
}

TEST_F(Recherche, the_results_are_aligned_and_the_last_row_added_is_current) {
    KovRecherche& fenetre = cherche(100, QStringLiteral("tarte"));
    const forms::Grid& grille = fenetre.MSFlexGrid1;
    // One header row plus the three TARTE titles; FONDUE does not match.
    ASSERT_EQ(grille.rowCount(), 4);
    for (int colonne = 0; colonne < 3; ++colonne) {
        EXPECT_EQ(grille.cellAlignment(0, colonne), forms::flexAlignCenterCenter);
    }
    for (int ligne = 1; ligne < 4; ++ligne) {
        EXPECT_EQ(grille.cellAlignment(ligne, 0), forms::flexAlignLeftCenter);
        EXPECT_EQ(grille.cellAlignment(ligne, 1), forms::flexAlignCenterCenter);
        EXPECT_EQ(grille.cellAlignment(ligne, 2), forms::flexAlignLeftCenter);
    }
    // A code no catalogue row knows shows as stored, not as the previous row's name.
    EXPECT_EQ(grille.cellText(2, 1), QStringLiteral("LEGUME"));
    EXPECT_EQ(grille.cellText(3, 1), QStringLiteral("XXX"));
    // Row 3 holds TARTELETTE, the third and last match added, and it is left current.
    EXPECT_EQ(fenetre.MSFlexGrid1.Row(), 3);
    EXPECT_EQ(Donnees::Trouve, 1);
    // After the search Trouve is 1 and the recordset is no longer set.
    EXPECT_FALSE(Donnees::Rs.isSet());
    EXPECT_EQ(fenetre.Text7.Text, QStringLiteral("tarte"));  // the box keeps what was typed
}

TEST_F(Recherche, a_title_matches_when_it_holds_the_word_trimmed_and_upper_cased_as_one_run) {
    // This test needs other titles, so the fixture's base is closed and a second base, MOTS.mdb,
    // takes its place.
    Donnees::Db.Close();
    const QString base = dossier.filePath(QStringLiteral("MOTS.mdb"));
    {
        const test_support::FixtureConnection c(base);
        c.exec(test_support::cuisineSchema());
        c.exec(QStringLiteral(
            "INSERT INTO Cuisine (Numero, Categorie, Titre) VALUES (1, 'DES', 'CRÈME BRÛLÉE'), "
            "(2, 'DES', 'CREME ANGLAISE'), (3, 'DES', 'TARTE AUX POMMES'), (4, 'DES', ''), "
            "(5, 'DES', 'ŒUFS À LA NEIGE'), (6, 'DES', 'tarte fine')"));
    }
    Donnees::Db = platform::data::DBEngine::OpenDatabase(base);
    // The expected list for an empty or all-space word: every stored title except the empty one of
    // row 4, in Numero order.
    const QStringList titres = {"CRÈME BRÛLÉE", "CREME ANGLAISE", "TARTE AUX POMMES",
                                "ŒUFS À LA NEIGE", "tarte fine"};
    const struct {
        const char* mot;
        QStringList trouves;
    } cas[] = {
        {"crème", {"CRÈME BRÛLÉE"}},  // accents count
        {"creme", {"CREME ANGLAISE"}},
        {"  tarte ", {"TARTE AUX POMMES"}},  // stored titles as they are: no lower case
        {"ARTE AUX", {"TARTE AUX POMMES"}},  // a run anywhere in the title
        {"tarte pommes", {}},                // the word is one run
        {"\ttarte", {}},                     // only spaces are trimmed
        {"œufs", {"ŒUFS À LA NEIGE"}},
        {"", titres},  // every title but the empty one
        {"   ", titres},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.mot);
        KovRecherche& fenetre = cherche(100, QString::fromUtf8(c.mot));
        QStringList trouves;
        // When nothing matches the grid stays hidden, so the list stays empty and is compared with
        // no titles.
        if (fenetre.MSFlexGrid1.Visible) {
            for (int ligne = 1; ligne < fenetre.MSFlexGrid1.rowCount(); ++ligne) {
                // Column 2 holds the title.
                trouves << fenetre.MSFlexGrid1.cellText(ligne, 2);
            }
        }
        EXPECT_EQ(trouves, c.trouves);
        // The instance is reset between words, so each search starts from a freshly loaded window.
        forms::Instances::reset();
    }
}

TEST_F(Recherche, an_empty_base_finds_nothing_and_says_so) {
    Donnees::Db.Close();
    const QString vide = dossier.filePath(QStringLiteral("VIDE.mdb"));
    // The unnamed connection is destroyed at the end of this statement, which leaves a base with
    // the schema and no rows.
    test_support::FixtureConnection(vide).exec(test_support::cuisineSchema());
    Donnees::Db = platform::data::DBEngine::OpenDatabase(vide);
    KovRecherche& fenetre = cherche(100, QString());
    // With no recipe, NbRecettes is -1 and exactly one message box is logged. The word box stays
    // visible and the grid stays hidden.
    EXPECT_EQ(Donnees::NbRecettes, -1);
    EXPECT_EQ(session.lines.filter(QStringLiteral("msgbox")),
              QStringList{QStringLiteral("msgbox \"Recette\" \"Pas de \" OK -> OK")});
    EXPECT_TRUE(fenetre.Text7.Visible);
    EXPECT_FALSE(fenetre.MSFlexGrid1.Visible);
}

}  // namespace
