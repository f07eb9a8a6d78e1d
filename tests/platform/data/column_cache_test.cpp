// Walks whose columns are read at once from an index give exactly what one lookup per record
// gives, writes included: each case runs on a base with the template's indexes and on the same
// base without them, and the two traces must be equal.
#include <gtest/gtest.h>

#include <functional>

#include "fixture.h"
#include "platform/data/database.h"

using namespace platform;
using namespace platform::data;

namespace {

constexpr int kRecords = 40;

// Parameterized cases are named by their place in their table.
template <class C>
std::string caseName(const ::testing::TestParamInfo<C>& info) {
    return "case_" + std::to_string(info.index);
}  // well past the reads that make a walk

// Titles against stored order, so that an index hands them back in another order.
std::vector<fixture::Recipe> recipes() {
    const char* categories[] = {"AGN", "BOE", "AGN", "agn"};
    std::vector<fixture::Recipe> result;
    for (int i = 1; i <= kRecords; ++i) {
        result.push_back({i, categories[i % 4], QStringLiteral("T%1").arg(100 - i)});
    }
    return result;
}

// Numero and Titre of every record of the set, from the first one.
QStringList walk(Recordset& rs) {
    QStringList trace;
    if (rs.Eof() && rs.Bof()) {
        return trace;
    }
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        trace << rs.Fields("Numero").Value().toText() + u' ' + rs.Fields("Titre").Value().toText();
    }
    return trace;
}

struct Case {
    const char* name;
    // SQL run on the base before it is opened (a trigger, say); may be empty.
    const char* setUp;
    // Works on the open base and returns what it read.
    std::function<QStringList(Database&)> run;
};

const Case kCases[] = {
    {"the whole table", "",
     [](Database& db) {
         Recordset rs = db.OpenRecordset("Select * from Cuisine");
         return walk(rs);
     }},
    {"one category, and one that matches nothing", "",
     [](Database& db) {
         Recordset rs = db.OpenRecordset("Select * from Cuisine WHERE Categorie='AGN'");
         Recordset none = db.OpenRecordset("Select * from Cuisine WHERE Categorie='XXX'");
         return walk(rs) + walk(none);
     }},
    {"a title changed through the set in the middle of the walk", "",
     [](Database& db) {
         Recordset rs = db.OpenRecordset("Select * from Cuisine");
         QStringList trace;
         for (int i = 0; !rs.Eof(); ++i, rs.MoveNext()) {
             trace << rs.Fields("Titre").Value().toText();
             if (i == 20 || i == 30) {
                 rs.Edit();
                 rs("Titre") = QString::fromUtf8("CHANGÉ %1").arg(i);
                 rs.Update();
                 trace << rs.Fields("Titre").Value().toText();
             }
         }
         return trace + walk(rs);
     }},
    {"a record deleted and one added through the set", "",
     [](Database& db) {
         Recordset rs = db.OpenRecordset("Select * from Cuisine");
         QStringList trace;
         for (int i = 0; i < 25; ++i, rs.MoveNext()) {
             trace << rs.Fields("Titre").Value().toText();
         }
         rs.Delete();
         rs.AddNew();
         rs("Numero") = 99;
         rs("Titre") = "NOUVEAU";
         rs.Update();
         rs.MoveLast();
         rs.Delete();
         rs.AddNew();  // takes the rowid the deleted last record had
         rs("Titre") = "DERNIER";
         rs.Update();
         return trace + walk(rs);
     }},
    {"a title changed through another set of the base", "",
     [](Database& db) {
         Recordset rs = db.OpenRecordset("Select * from Cuisine");
         QStringList trace;
         for (int i = 0; i < 20; ++i, rs.MoveNext()) {
             trace << rs.Fields("Titre").Value().toText();
         }
         Recordset other = db.OpenRecordset("Select * from Cuisine WHERE Numero = 30");
         other.Edit();
         other("Titre") = "AUTRE";
         other.Update();
         other.Close();
         return trace + walk(rs);
     }},
    {"a trigger changing another record than the one written",
     "CREATE TRIGGER Voisin AFTER UPDATE OF Numero ON Cuisine BEGIN "
     "UPDATE Cuisine SET Titre = 'PAR TRIGGER' WHERE rowid = new.rowid + 10; END",
     [](Database& db) {
         Recordset rs = db.OpenRecordset("Select * from Cuisine");
         QStringList trace;
         for (int i = 0; !rs.Eof(); ++i, rs.MoveNext()) {
             trace << rs.Fields("Titre").Value().toText();
             rs.Edit();
             rs("Numero") = 1000 + i;
             rs.Update();
         }
         return trace + walk(rs);
     }},
    {"the first card deleted and the others renumbered", "",
     [](Database& db) {
         Recordset rs = db.OpenRecordset("Select * from Cuisine");
         rs.Delete();
         rs.MoveFirst();
         for (long i = 1; !rs.Eof(); ++i, rs.MoveNext()) {
             if (rs.Fields("Numero").Value().toLongLong() != i) {
                 rs.Edit();
                 rs("Numero") = i;
                 rs.Update();
             }
         }
         return walk(rs);
     }},
};

class ColumnCacheTest : public ::testing::TestWithParam<Case> {
protected:
    // Runs the case on a fresh base, with or without its indexes; also tells whether a column
    // was read at once.
    QStringList run(bool withIndexes, bool* readAtOnce) {
        const QString file = folder.path(withIndexes ? "INDEX.mdb" : "SANS.mdb");
        fixture::makeBase(file, recipes());
        if (!withIndexes) {
            fixture::dropIndexes(file);
        }
        if (*GetParam().setUp != '\0') {
            fixture::exec(file, GetParam().setUp);
        }
        const long before = readCounts().columnsAtOnce;
        Database db = DBEngine::OpenDatabase(file);
        QStringList trace = GetParam().run(db);
        db.Close();
        *readAtOnce = readCounts().columnsAtOnce > before;
        // What is stored afterwards counts as much as what was read.
        for (const fixture::Recipe& r : fixture::readBack(file)) {
            trace << QStringLiteral("stored %1 %2 %3").arg(r.numero).arg(r.categorie, r.titre);
        }
        return trace;
    }
    fixture::Folder folder;
};

TEST_P(ColumnCacheTest, gives_what_one_lookup_per_record_gives) {
    bool indexedAtOnce = false;
    bool plainAtOnce = false;
    const QStringList indexed = run(true, &indexedAtOnce);
    const QStringList plain = run(false, &plainAtOnce);
    EXPECT_TRUE(indexedAtOnce);
    EXPECT_FALSE(plainAtOnce);
    EXPECT_EQ(indexed, plain);
    EXPECT_GT(plain.size(), kRecords);
}

INSTANTIATE_TEST_SUITE_P(Walks, ColumnCacheTest, ::testing::ValuesIn(kCases), caseName<Case>);

TEST(ColumnCache, a_few_reads_stay_lookups_and_a_walk_reads_the_column_once) {
    fixture::Folder folder;
    const QString file = folder.path("CUISINE.mdb");
    fixture::makeBase(file, recipes());
    Database db = DBEngine::OpenDatabase(file);
    Recordset rs = db.OpenRecordset("Select * from Cuisine");
    const ReadCounts before = readCounts();
    for (int i = 0; i < 10; ++i, rs.MoveNext()) {
        rs.Fields("Titre").Value();
        rs.Fields("Titre").Value();  // the same record again is no step of a walk
    }
    EXPECT_EQ(readCounts().columnsAtOnce, before.columnsAtOnce);
    for (; !rs.Eof(); rs.MoveNext()) {
        rs.Fields("Titre").Value();
        rs.Fields("Preparation").Value();  // in no index: one lookup per record
    }
    EXPECT_EQ(readCounts().columnsAtOnce, before.columnsAtOnce + 1);
    // Titre: twice on each of the first 10 records, then on 5 more until the 16th record;
    // Preparation: on each of the 30 others.
    EXPECT_EQ(readCounts().lookups - before.lookups, 2 * 10 + 5 + (kRecords - 10));
    db.Close();
}

TEST(ColumnCache, reads_here_and_there_stay_lookups_however_many) {
    fixture::Folder folder;
    const QString file = folder.path("CUISINE.mdb");
    std::vector<fixture::Recipe> many;
    for (int i = 1; i <= 400; ++i) {
        many.push_back({i, "AGN", QStringLiteral("T%1").arg(1000 - i)});
    }
    fixture::makeBase(file, many);
    Database db = DBEngine::OpenDatabase(file);
    Recordset rs = db.OpenRecordset("Select * from Cuisine");
    const ReadCounts before = readCounts();
    // One record in three, as the matches of a search: 134 reads, none of them a walk's.
    QStringList read;
    for (int i = 0; !rs.Eof(); ++i, rs.MoveNext()) {
        if (i % 3 == 0) {
            read << rs.Fields("Numero").Value().toText();
        }
    }
    EXPECT_EQ(read.size(), 134);
    EXPECT_EQ(read.last(), QStringLiteral("400"));
    EXPECT_EQ(readCounts().columnsAtOnce, before.columnsAtOnce);
    EXPECT_EQ(readCounts().lookups - before.lookups, 134);
    db.Close();
}

// A set of the same records as the last one closed, on an unchanged base, takes over what that
// one read; whatever changed the base in between, the second walk gives what a connection of its
// own reads.
struct Between {
    const char* name;
    const char* second;  // the second set's SQL
    // Done between the two walks: on the open base, or on the file through another connection.
    std::function<void(Database&, const QString& file)> change;
    bool kept;  // the second set takes over the first one's records and columns
};

const Between kBetween[] = {
    {"nothing", "Select * from Cuisine", [](Database&, const QString&) {}, true},
    {"a title changed through another set", "Select * from Cuisine",
     [](Database& db, const QString&) {
         Recordset rs = db.OpenRecordset("Select * from Cuisine WHERE Numero = 30");
         rs.Edit();
         rs("Titre") = "CHANGÉ";
         rs.Update();
         rs.Close();
     },
     false},
    {"a record added and one deleted through another set", "Select * from Cuisine",
     [](Database& db, const QString&) {
         Recordset rs = db.OpenRecordset("Select * from Cuisine");
         rs.Delete();
         rs.AddNew();
         rs("Numero") = 99;
         rs("Titre") = "NOUVEAU";
         rs.Update();
         rs.Close();
     },
     false},
    {"a title changed and committed by another program", "Select * from Cuisine",
     [](Database&, const QString& file) {
         fixture::exec(file, "UPDATE Cuisine SET Titre = 'AILLEURS' WHERE Numero = 12");
     },
     false},
    {"a record added by another program", "Select * from Cuisine",
     [](Database&, const QString& file) {
         fixture::exec(file,
                       "INSERT INTO Cuisine (Numero, Categorie, Titre) VALUES "
                       "(41, 'AGN', 'AJOUTÉ')");
     },
     false},
    {"a set of other records read in between", "Select * from Cuisine",
     [](Database& db, const QString&) {
         Recordset rs = db.OpenRecordset("Select * from Cuisine WHERE Categorie='AGN'");
         walk(rs);
         rs.Close();
     },
     false},
    {"nothing, the second set of other records", "Select * from Cuisine WHERE Categorie='AGN'",
     [](Database&, const QString&) {}, false},
};

class SetsInTurn : public ::testing::TestWithParam<Between> {};

TEST_P(SetsInTurn, a_set_takes_over_only_what_the_base_still_holds) {
    fixture::Folder folder;
    const QString file = folder.path("CUISINE.mdb");
    fixture::makeBase(file, recipes());
    Database db = DBEngine::OpenDatabase(file);
    Recordset first = db.OpenRecordset("Select * from Cuisine");
    walk(first);
    first.Close();

    GetParam().change(db, file);
    const ReadCounts before = readCounts();
    Recordset second = db.OpenRecordset(GetParam().second);
    const QStringList trace = walk(second);
    second.Close();
    db.Close();

    EXPECT_EQ(readCounts().setsKept - before.setsKept, GetParam().kept ? 1 : 0);
    if (GetParam().kept) {
        EXPECT_EQ(readCounts().columnsAtOnce, before.columnsAtOnce) << "nothing read again";
    }
    Database fresh = DBEngine::OpenDatabase(file);
    Recordset truth = fresh.OpenRecordset(GetParam().second);
    EXPECT_EQ(trace, walk(truth));
    truth.Close();
    fresh.Close();
}

INSTANTIATE_TEST_SUITE_P(Walks, SetsInTurn, ::testing::ValuesIn(kBetween), caseName<Between>);

TEST(SetsInTurn, what_a_set_read_of_a_write_rolled_back_later_is_not_kept) {
    fixture::Folder folder;
    const QString file = folder.path("CUISINE.mdb");
    fixture::makeBase(file, recipes());
    Database db = DBEngine::OpenDatabase(file);
    Recordset writer = db.OpenRecordset("Select * from Cuisine WHERE Numero = 5");
    writer.Edit();
    writer("Titre") = "EN COURS";
    writer.Update();  // in the transaction, until the writer closes
    Recordset reader = db.OpenRecordset("Select * from Cuisine");
    EXPECT_TRUE(walk(reader).contains(QStringLiteral("5 EN COURS")));
    reader.Close();
    rollbackOpenRecordsets();  // as an error escaping the user's action does

    const ReadCounts before = readCounts();
    Recordset after = db.OpenRecordset("Select * from Cuisine");
    const QStringList trace = walk(after);
    after.Close();
    db.Close();
    EXPECT_EQ(readCounts().setsKept, before.setsKept);
    EXPECT_TRUE(trace.contains(QStringLiteral("5 T95"))) << trace.join(u',').toStdString();
}

}  // namespace
