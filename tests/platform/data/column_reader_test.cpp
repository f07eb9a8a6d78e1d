// A look at a column of any base of the folder: its committed values, read without a change to
// the file, and a clear error for a file that is no SQLite base.
#include "platform/data/column_reader.h"

#include <gtest/gtest.h>

#include "fixture.h"
#include "jet_fixtures.h"
#include "platform/data/database.h"
#include "platform/files/names.h"

namespace {

using fixture::errorNumber;

class ColumnReader : public ::testing::Test {
protected:
    void SetUp() override {
        platform::files::setProgramFolder(folder_.path(QString()));
        platform::files::changeWorkingFolder(folder_.path(QString()));
    }
    // The titles of `base`, sorted: they come in no particular order.
    static QStringList titres(const QString& base) {
        QStringList lus =
            platform::data::readColumn(base, QStringLiteral("Cuisine"), QStringLiteral("Titre"));
        lus.sort();
        return lus;
    }
    fixture::Folder folder_;
};

TEST_F(ColumnReader, reads_the_committed_titles_and_changes_nothing) {
    const QString base = folder_.path(QStringLiteral("CUISINE.mdb"));
    fixture::makeBase(base, {{1, "DES", "TARTE"}, {2, "AGN", "GIGOT"}, {3, "DES", "KIR"}});
    fixture::exec(base, QStringLiteral("UPDATE Cuisine SET Titre = NULL WHERE Numero = 2"));
    // A base of before the template's indexes: opening it for the windows would add them.
    fixture::dropIndexes(base);
    const QByteArray avant = fixture::fileBytes(base);
    EXPECT_EQ(titres(QStringLiteral("cuisine.MDB")), (QStringList{"", "KIR", "TARTE"}));
    EXPECT_EQ(fixture::fileBytes(base), avant) << "the look writes nothing";

    // The open base, with a write not yet committed: the committed state is read.
    platform::data::Database db =
        platform::data::DBEngine::OpenDatabase(QStringLiteral("CUISINE.mdb"));
    platform::data::Recordset rs = db.OpenRecordset(QStringLiteral("Select * from Cuisine"));
    rs.Edit();
    rs.Fields(QStringLiteral("Titre")) = platform::Value(QStringLiteral("TOURTE"));
    rs.Update();
    EXPECT_EQ(titres(base), (QStringList{"", "KIR", "TARTE"}));
    rs.Close();
    EXPECT_EQ(titres(base), (QStringList{"", "KIR", "TOURTE"}));
    db.Close();
}

TEST_F(ColumnReader, a_file_that_is_no_sqlite_base_or_holds_no_such_column_is_an_error) {
    fixture::writeBytes(folder_.path(QStringLiteral("ANCIENNE.mdb")),
                        test_support::jetFixtureBytes(QStringLiteral("cuisine-jet4.mdb")));
    fixture::writeBytes(folder_.path(QStringLiteral("VIDE.mdb")), QByteArray());
    fixture::makeBase(folder_.path(QStringLiteral("CUISINE.mdb")), {{1, "DES", "TARTE"}});
    const struct {
        const char* base;
        const char* column;
        int error;
    } cas[] = {
        {"ANCIENNE.mdb", "Titre", 3343},
        {"VIDE.mdb", "Titre", 3343},
        {"ABSENTE.mdb", "Titre", 3024},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(errorNumber([&] {
                      platform::data::readColumn(QString::fromUtf8(c.base),
                                                 QStringLiteral("Cuisine"),
                                                 QString::fromUtf8(c.column));
                  }),
                  c.error)
            << c.base;
    }
    EXPECT_NE(errorNumber([] {
                  platform::data::readColumn(QStringLiteral("CUISINE.mdb"),
                                             QStringLiteral("Cuisine"), QStringLiteral("Photo"));
              }),
              0);
}

}  // namespace
