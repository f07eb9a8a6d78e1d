/*
 * Tests the record-table routines of base: counting, numbering a new recipe, the full-table check,
 * title and number lookups, and renumbering after a deletion. Each routine works on the shared
 * recordset Donnees::Rs, which the test first opens with a query from RequeteToutes or
 * RequeteCategorie. Each reports through shared globals such as NbRecettes, Indice, Nom and
 * NumFiche. A test builds its base with makeBase, opens a set, calls the routine, then checks the
 * globals, the record Rs stands on, and what readBack and written report. The last test shows a
 * deletion reaching readBack only once Rs is closed, so every check of stored records comes after
 * Rs.Close.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <functional>
#include "error_number.h"

#include "base/catalogue.h"
#include "base/recipe_table.h"
#include "fixture.h"
#include "platform/core/error.h"
#include "platform/data/database.h"
#include "shell/donnees.h"

namespace {

using base_test::Fiche;
using base_test::numerotees;
using Donnees::NbRecettes;
using Donnees::Rs;
using test_support::errorNumber;

// Adds nothing to base_test::BaseTest, whose set-up every test here shares.
class RecipeTableTest : public base_test::BaseTest {};

// CompteRecettes leaves NbRecettes at the count less one, so 6 records give 5 and an empty table
// gives -1. It also moves Rs back to the first record, numbered 1 by numerotees.
TEST_F(RecipeTableTest, counting_gives_the_index_of_the_last_record_and_returns_to_the_first) {
    for (int n : {0, 1, 6}) {
        SCOPED_TRACE(n);
        makeBase(numerotees(n));
        open(base::RequeteToutes());
        // A value CompteRecettes must overwrite: if the call left it alone, even the empty case
        // would fail, since 99 is not -1.
        NbRecettes = 99;
        base::CompteRecettes();
        EXPECT_EQ(NbRecettes, n - 1);
        if (n > 0) {
            EXPECT_EQ(Rs("Numero").Value().toLongLong(), 1);
        }
        // Each round drops its base so the next makeBase starts from nothing; the set and the
        // connection are closed first so the file is no longer in use when it is removed.
        Rs.Close();
        Donnees::Db.Close();
        QFile::remove(basePath());
    }
}

// With Rs closed the count fails with ObjectNotSet, and the routine must let that error out rather
// than treat it as an empty set and write -1. errorNumber gives the number of the error the call
// raised, or 0 when it raised none.
TEST_F(RecipeTableTest, counting_lets_errors_other_than_the_empty_set_through) {
    makeBase(numerotees(2));
    open(base::RequeteToutes());
    Rs.Close();
    EXPECT_EQ(errorNumber([] { base::CompteRecettes(); }), platform::err::ObjectNotSet);
}

// Only the exact code matches: of AGN, MAG, AGN and agn, two records match, so NbRecettes is 1. A
// category holding quotes is matched as one whole value and finds nothing, giving -1 rather than
// the whole table.
TEST_F(RecipeTableTest, a_category_set_counts_only_its_records) {
    makeBase({{1, "AGN", "A"}, {2, "MAG", "B"}, {3, "AGN", "C"}, {4, "agn", "D"}});
    open(base::RequeteCategorie(QStringLiteral("AGN")));
    base::CompteRecettes();
    EXPECT_EQ(NbRecettes, 1);
    Rs.Close();
    open(base::RequeteCategorie(QStringLiteral("AGN' OR '1'='1")));
    base::CompteRecettes();
    EXPECT_EQ(NbRecettes, -1);
}

// NumeroNouvelleRecette puts the last stored record's Numero plus one in NbRecettes, or 1 in an
// empty table; 42 is only there to be overwritten.
TEST_F(RecipeTableTest, a_new_recipe_takes_one_more_than_the_last_number) {
    struct Cas {
        std::vector<Fiche> fiches;
        long long attendu;
    };
    const std::vector<Cas> cas = {
        {{}, 1},
        {numerotees(5), 6},
        // The last record decides, not the highest number.
        {{{7, "AGN", "A"}, {3, "AGN", "B"}}, 4},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.attendu);
        makeBase(c.fiches);
        open(base::RequeteToutes());
        NbRecettes = 42;
        base::NumeroNouvelleRecette();
        EXPECT_EQ(NbRecettes, c.attendu);
        Rs.Close();
        Donnees::Db.Close();
        QFile::remove(basePath());
    }
}

// The limit is the count of records; numbers that leave no room in a table that has some are
// given anew, 1..N in stored order, and the new recipe takes N + 1.
TEST_F(RecipeTableTest, a_table_is_full_at_32767_records_whatever_their_numbers) {
    // 32766 records in which the last, the one that decides the next number, is 40000 instead of
    // 32766.
    std::vector<Fiche> presquePleine = numerotees(32766);
    presquePleine.back().numero = 40000;
    // Traced: a lone 32767 leaves no room, so it becomes 1 and the new recipe gets 2. Records 1
    // and 70000 become 1 and 2, and the new one gets 3. 32766 records numbered in order give 32767
    // untouched. With 40000 last they are renumbered 1..32766, and the new one again gets 32767.
    // 32767 records fill the table.
    const struct {
        const char* what;
        std::vector<Fiche> fiches;
        bool pleine;
        long long attendu;               // the new number, or 0 for the overflow error
        std::vector<long long> numeros;  // the numbers afterwards, when they change
    } cas[] = {
        {"one record numbered 32767", {{32767, "AGN", "A"}}, false, 2, {1}},
        {"a number past the bound", {{1, "AGN", "A"}, {70000, "DES", "B"}}, false, 3, {1, 2}},
        {"one record short of full", numerotees(32766), false, 32767, {}},
        {"one record short of full, the last number past the bound",
         presquePleine,
         false,
         32767,
         {}},
        {"full", numerotees(32767), true, 0, {}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.what);
        makeBase(c.fiches);
        open(base::RequeteToutes());
        EXPECT_EQ(base::TablePleine(), c.pleine);
        // On the full table the call raises Overflow, and NbRecettes is then not checked.
        const int error = errorNumber([] { base::NumeroNouvelleRecette(); });
        EXPECT_EQ(error, c.attendu == 0 ? platform::err::Overflow : 0);
        if (c.attendu != 0) {
            EXPECT_EQ(NbRecettes, c.attendu);
        }
        // Rs is closed before the numbers are read back, the point at which the last test shows
        // changes reaching another connection.
        Rs.Close();
        if (!c.numeros.empty()) {
            std::vector<long long> numeros;
            for (const Fiche& f : readBack()) {
                numeros.push_back(f.numero);
            }
            EXPECT_EQ(numeros, c.numeros);
        }
        Donnees::Db.Close();
        QFile::remove(basePath());
    }
}

// TitreExiste matches the whole upper-cased title, without trimming or dropping accents. A space
// at either end breaks the match, ECLAIR does not match ÉCLAIR, and the empty title matches
// nothing. A title stored in lower case is still found by any casing of it.
TEST_F(RecipeTableTest, the_title_check_compares_the_upper_cased_title_with_every_stored_title) {
    // An old base may hold a title in lower case: it names the picture file of the title typed,
    // so it is that title.
    makeBase({{1, "AGN", "GIGOT"},
              {2, "DES", "TARTE"},
              {3, "DES", "CRÈME BRÛLÉE"},
              {4, "DES", "ÉCLAIR"},
              {5, "DES", "tarte fine aux pommes"}});
    struct Cas {
        const char* titre;
        bool existe;
    };
    const Cas cas[] = {
        {"Tarte", true},
        {"TARTE", true},
        {"tarte", true},
        {"TARTE ", false},
        {" TARTE", false},
        {"TARTES", false},
        {"gigot", true},
        {"crème brûlée", true},
        {"éclair", true},
        {"", false},
        {"ECLAIR", false},
        {"Tarte fine aux pommes", true},
        {"tarte fine aux pommes", true},
    };
    // One set serves every case, so each call must start again from the first record: gigot,
    // record 1, is still found after calls that ran past the last record.
    open(base::RequeteToutes());
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.titre);
        EXPECT_EQ(base::TitreExiste(QString::fromUtf8(c.titre)), c.existe);
    }
    // It stops on the record found.
    ASSERT_TRUE(base::TitreExiste(QStringLiteral("Tarte")));
    // Indice counts from 0, so TARTE, the second record, gives 1; Nom takes the title as stored.
    EXPECT_EQ(Donnees::Indice, 1);
    EXPECT_EQ(Donnees::Nom, QStringLiteral("TARTE"));
    EXPECT_EQ(Rs("Numero").Value().toLongLong(), 2);
}

TEST_F(RecipeTableTest, the_title_check_on_an_empty_table_finds_nothing) {
    makeBase({});
    open(base::RequeteToutes());
    EXPECT_FALSE(base::TitreExiste(QStringLiteral("TARTE")));
}

// TrouveNumero looks for NumFiche in the open set. When found, it stops there and sets Indice,
// counted from 0; when missing, it returns false with Rs past the last record.
TEST_F(RecipeTableTest, finding_by_number_stops_on_the_record_or_ends_past_the_last) {
    makeBase({{1, "AGN", "A"}, {2, "MAG", "B"}, {3, "AGN", "C"}});
    open(base::RequeteToutes());
    Donnees::NumFiche = 2;
    ASSERT_TRUE(base::TrouveNumero());
    EXPECT_EQ(Rs("Titre").Value().toText(), QStringLiteral("B"));
    EXPECT_EQ(Donnees::Indice, 1);

    Donnees::NumFiche = 9;
    EXPECT_FALSE(base::TrouveNumero());
    EXPECT_TRUE(Rs.Eof());
    Rs.Close();

    // A number no longer there changes nothing.
    EXPECT_EQ(readBack(), (std::vector<Fiche>{{1, "AGN", "A"}, {2, "MAG", "B"}, {3, "AGN", "C"}}));
}

// TrouveTitre compares titles exactly, case included, within the set opened. Record 3 is the
// second AGN record, so Indice is 1, and MAG's B is never reached. An empty category finds
// nothing.
TEST_F(RecipeTableTest, finding_by_title_walks_the_category_set) {
    makeBase({{1, "AGN", "A"}, {2, "MAG", "B"}, {3, "AGN", "B"}, {4, "AGN", "C"}});
    open(base::RequeteCategorie(QStringLiteral("AGN")));
    ASSERT_TRUE(base::TrouveTitre(QStringLiteral("B")));
    EXPECT_EQ(Rs("Numero").Value().toLongLong(), 3);
    EXPECT_EQ(Donnees::Indice + 1, 2);  // its place within the category
    EXPECT_FALSE(base::TrouveTitre(QStringLiteral("b")));
    Rs.Close();

    open(base::RequeteCategorie(QStringLiteral("VER")));
    EXPECT_FALSE(base::TrouveTitre(QStringLiteral("A")));
}

// Deletes the record numbered `numero`, as the editor does, and renumbers.
void supprime(long long numero) {
    // The ASSERT below only leaves this helper; a test calling it goes on after a failure.
    Donnees::NumFiche = numero;
    ASSERT_TRUE(base::TrouveNumero());
    Rs.Delete();
    base::Renumerote();
}

// Deleting 3 of 1..6 moves 4, 5 and 6 down by one. Records 1 and 2 keep their numbers and are not
// written, so written() lists only the three titles moved.
TEST_F(RecipeTableTest, deleting_renumbers_in_stored_order_and_writes_only_the_records_moved) {
    makeBase(numerotees(6));
    open(base::RequeteToutes());
    supprime(3);
    Rs.Close();
    EXPECT_EQ(readBack(), (std::vector<Fiche>{{1, "AGN", "RECETTE 1"},
                                              {2, "AGN", "RECETTE 2"},
                                              {3, "AGN", "RECETTE 4"},
                                              {4, "AGN", "RECETTE 5"},
                                              {5, "AGN", "RECETTE 6"}}));
    EXPECT_EQ(written(), (std::vector<QString>{"RECETTE 4", "RECETTE 5", "RECETTE 6"}));
}

// Renumbering follows stored order across all categories: 4, 9, 2, 4 become 1, 2, 3, 4, so D,
// already 4, is the one record not written.
TEST_F(RecipeTableTest, renumbering_crosses_categories_and_mends_any_gap) {
    makeBase({{4, "AGN", "A"}, {9, "MAG", "B"}, {2, "AGN", "C"}, {4, "DES", "D"}});
    open(base::RequeteToutes());
    base::Renumerote();
    Rs.Close();
    EXPECT_EQ(readBack(), (std::vector<Fiche>{
                              {1, "AGN", "A"}, {2, "MAG", "B"}, {3, "AGN", "C"}, {4, "DES", "D"}}));
    EXPECT_EQ(written(), (std::vector<QString>{"A", "B", "C"}));
}

// Delete followed by Renumerote on a set left empty must go through without error.
TEST_F(RecipeTableTest, deleting_the_only_record_leaves_an_empty_table) {
    makeBase(numerotees(1));
    open(base::RequeteToutes());
    supprime(1);
    Rs.Close();
    EXPECT_TRUE(readBack().empty());
}

TEST_F(RecipeTableTest, deletion_and_renumbering_reach_the_disk_together) {
    makeBase(numerotees(4));
    open(base::RequeteToutes());
    supprime(1);
    // Not committed yet: another connection still sees the table as it was.
    EXPECT_EQ(readBack(), numerotees(4));
    // An error escaping the handler rolls back both.
    platform::data::rollbackOpenRecordsets();
    EXPECT_EQ(readBack(), numerotees(4));

    // A second try on a set opened anew; closing it commits both changes, leaving RECETTE 2..4
    // numbered 1..3.
    open(base::RequeteToutes());
    supprime(1);
    Rs.Close();
    EXPECT_EQ(readBack(),
              (std::vector<Fiche>{
                  {1, "AGN", "RECETTE 2"}, {2, "AGN", "RECETTE 3"}, {3, "AGN", "RECETTE 4"}}));
}

}  // namespace
