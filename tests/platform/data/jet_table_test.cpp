// Reading a table of a Jet file: every value exactly as stored, whatever the version and the
// environment; and a file that is not a sound Jet table is refused, never read short.
#include "platform/data/jet_table.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QFile>
#include <QTemporaryDir>

#include "error_number.h"
#include "jet_fixtures.h"
#include "platform/files/names.h"

using platform::Value;
using platform::data::isJetFile;
using platform::data::JetTable;
using test_support::errorNumber;

namespace {

using test_support::expectSameRows;
using Rows = test_support::Rows;

Rows expectedRows(const QString& json = QStringLiteral("cuisine-expected.json")) {
    return test_support::expectedJetRows(json);
}

QStringList expectedColumns() {
    return test_support::recipeFields();
}

// Reads every row of `table` by calling next until it returns false. The one `row` vector is
// passed to every call and copied into the result after each, so the rows come back in the order
// next gave them. An error from the constructor or from next is not caught here; it reaches the
// caller, which is how errorNumber sees it in the refusal and damage tests.
Rows readAll(const QString& name, const QString& table, const QStringList& columns) {
    JetTable jet(name, table, columns);
    Rows rows;
    std::vector<Value> row;
    while (jet.next(row)) {
        rows.push_back(row);
    }
    return rows;
}

class JetTableTest : public ::testing::Test {
protected:
    // The ASSERT stops the test if the temporary folder could not be made. The program folder is
    // pointed at it because copy and write return only the bare file name, and JetTable and
    // resolve are given that name.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        platform::files::setProgramFolder(dir.path());
    }
    // A writable copy of a fixture in the test's folder, cut to `size` bytes when given.
    QString copy(const QString& fixture, qint64 size = -1) const {
        return write(fixture, test_support::jetFixtureBytes(fixture, size));
    }
    // Writes `bytes` under `name` in the temporary folder and returns the bare name, not the path.
    // A failed open is only an EXPECT, so the test goes on. QFile closes the file when `target`
    // leaves scope, before the name is used.
    QString write(const QString& name, const QByteArray& bytes) const {
        QFile target(dir.filePath(name));
        EXPECT_TRUE(target.open(QIODevice::WriteOnly));
        target.write(bytes);
        return name;
    }

    // QTemporaryDir removes the folder and its files when the fixture is destroyed, so each test
    // starts from an empty folder.
    QTemporaryDir dir;
};

}  // namespace

TEST_F(JetTableTest, reads_every_field_of_both_versions_exactly_whatever_the_environment) {
    const struct {
        const char* file;
        const char* values;         // the JSON that holds the values expected
        const char* targetCharset;  // the library's own encoding variables, set by the user
        const char* jet3Charset;
    } cases[] = {
        {"cuisine-jet4.mdb", "cuisine-expected.json", nullptr, nullptr},
        {"cuisine-jet3.mdb", "cuisine-expected.json", nullptr, nullptr},
        {"cuisine-jet4.mdb", "cuisine-expected.json", "ISO-8859-1", "CP437"},
        {"cuisine-jet3.mdb", "cuisine-expected.json", "ISO-8859-1", "CP437"},
        {"edge-jet4.mdb", "edge-jet4.json", nullptr, nullptr},
        {"edge-jet3.mdb", "edge-jet3.json", nullptr, nullptr},
    };
    // Each fixture is read once plainly and once with both encoding variables set. The edge
    // fixtures are compared with their own JSON.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + (c.targetCharset ? c.targetCharset : "-"));
        // The variables are set only for cases that name them and are unset at the end of every
        // pass, so one case's settings never reach the next.
        if (c.targetCharset != nullptr) {
            qputenv("MDBICONV", c.targetCharset);
            qputenv("MDB_JET3_CHARSET", c.jet3Charset);
        }
        const QString name = copy(QString::fromUtf8(c.file));
        // Names of tables and fields are matched without regard to letter case, as Jet does.
        QStringList columns = expectedColumns();
        // Only the third field name is upper-cased. With the table asked for as "CUISINE", one
        // field name and the table name differ in case from the file while the other names match
        // exactly.
        columns[2] = columns[2].toUpper();
        expectSameRows(readAll(name, QStringLiteral("CUISINE"), columns),
                       expectedRows(QString::fromUtf8(c.values)));
        qunsetenv("MDBICONV");
        qunsetenv("MDB_JET3_CHARSET");
    }
}

TEST_F(JetTableTest, reads_16_and_8_bit_integer_columns_with_their_sign) {
    // Numero as a Jet Integer (16 bits, signed), and a Byte column (8 bits, unsigned).
    QStringList columns = expectedColumns();
    // Parts follows the recipe fields, so each row read has one more value than in the other
    // tests. Both versions must match the one entiers.json.
    columns << QStringLiteral("Parts");
    for (const char* file : {"entiers-jet4.mdb", "entiers-jet3.mdb"}) {
        SCOPED_TRACE(file);
        expectSameRows(readAll(copy(QString::fromUtf8(file)), QStringLiteral("Cuisine"), columns),
                       expectedRows(QStringLiteral("entiers.json")));
    }
}

TEST_F(JetTableTest, reads_an_empty_table_and_a_file_written_by_access) {
    const QString empty = copy(QStringLiteral("cuisine-jet4-empty.mdb"));
    // An empty table must give no row and raise no error: next returns false on its first call.
    EXPECT_TRUE(readAll(empty, QStringLiteral("Cuisine"), expectedColumns()).empty());

    const QString access = copy(QStringLiteral("DateTestDatabase.mdb"));
    // Only these three columns are asked for. The refusal test shows that asking for DateCol is
    // refused with TypeMismatch.
    const auto rows =
        readAll(access, QStringLiteral("DateTest"), {"IDCol", "LongTextCol", "ShortTextCol"});
    // Only the first two of the six rows are checked value by value. The id is compared as a long
    // long Value.
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0], (std::vector<Value>{1LL, "Hello", "Hello"}));
    EXPECT_EQ(rows[1], (std::vector<Value>{2LL, "Year 9999", "Year 1999"}));
}

TEST_F(JetTableTest, refuses_a_file_or_a_table_it_cannot_read) {
    // 16 header bytes plus 4080 zeros make one 4096-byte file that an SQLite base would begin
    // with.
    const QString sqlite = write(QStringLiteral("sqlite.mdb"),
                                 QByteArray("SQLite format 3\0", 16) + QByteArray(4080, '\0'));
    const QString zeros = write(QStringLiteral("zeros.mdb"), QByteArray(8192, '\0'));
    // 21 bytes plus 4075 zeros again make 4096. The case below names this an Access 2007 file,
    // which must be refused as unrecognized.
    QByteArray later = QByteArray("\x00\x01\x00\x00Standard Jet DB\x00\x02", 21);
    const QString access2007 = write(QStringLiteral("ace.mdb"), later + QByteArray(4075, '\0'));
    const QString nwind = copy(QStringLiteral("nwind.mdb"));
    // 4096 × 10 + 100 = 41060 bytes: ten whole pages and 100 bytes of the eleventh, so the file
    // ends inside a page and must give DatabaseDamaged.
    const QString cut = copy(QStringLiteral("cuisine-jet4.mdb"), 4096 * 10 + 100);
    const QString jet3 = copy(QStringLiteral("cuisine-jet3.mdb"));
    const QString access = copy(QStringLiteral("DateTestDatabase.mdb"));
    // Most cases ask only for Numero, so the refusal comes from the file or the table, not from a
    // field.
    const QStringList numero{"Numero"};

    // isJetFile is given the resolved path. nwind is a Jet file, yet it has no Cuisine table,
    // which is the TableNotFound case.
    EXPECT_FALSE(isJetFile(platform::files::resolve(sqlite)));
    EXPECT_FALSE(isJetFile(platform::files::resolve(zeros)));
    EXPECT_TRUE(isJetFile(platform::files::resolve(nwind)));
    const struct {
        const char* what;
        std::function<void()> read;
        int error;
    } cases[] = {
        {"an SQLite base", [&] { JetTable(sqlite, "Cuisine", numero); },
         platform::err::UnrecognizedDatabase},
        {"an all-zero file", [&] { JetTable(zeros, "Cuisine", numero); },
         platform::err::UnrecognizedDatabase},
        {"a missing file", [&] { JetTable("ABSENT.mdb", "Cuisine", numero); },
         platform::err::UnrecognizedDatabase},
        {"an Access 2007 file", [&] { JetTable(access2007, "Cuisine", numero); },
         platform::err::UnrecognizedDatabase},
        {"a file cut inside a page", [&] { JetTable(cut, "Cuisine", numero); },
         platform::err::DatabaseDamaged},
        {"no such table", [&] { JetTable(nwind, "Cuisine", numero); },
         platform::err::TableNotFound},
        {"no such field",
         [&] {
             // The Jet 3 copy has a Cuisine table but no Vins field.
             JetTable(jet3, "Cuisine", {"Numero", "Vins"});
         },
         platform::err::FieldNotFound},
        // A date is not among the kinds of value this reader gives.
        {"a date field",
         [&] {
             JetTable(access, "DateTest", {"IDCol", "DateCol"});
         },
         platform::err::TypeMismatch},
    };
    // errorNumber runs the lambda and gives the number of the error it raised, or 0 when none was
    // raised. Each case only builds a JetTable, so the refusal must come from the constructor,
    // before any next.
    for (const auto& c : cases) {
        EXPECT_EQ(errorNumber(c.read), c.error) << c.what;
    }
    {
        // A table is opened and then dropped with only one row read, before the waitpid check
        // below.
        JetTable dropped(jet3, QStringLiteral("Cuisine"), expectedColumns());
        std::vector<Value> row;
        EXPECT_TRUE(dropped.next(row));
    }
    // waitpid(-1, …, WNOHANG) returns -1 only when no child process is left. 0 would mean a child
    // still running, and a pid would mean an exited child reaped only now.
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1) << "every helper process ended and was reaped";
}

// Cut at every page, or with one page wiped out (a bad sector): the table is
// either read whole and exact, or refused.
TEST_F(JetTableTest, a_truncated_or_damaged_file_is_never_read_short) {
    const auto wanted = expectedRows();
    // Jet 4 pages are 4096 bytes and Jet 3 pages 2048; the loops below damage the files on these
    // boundaries.
    const struct {
        const char* file;
        qint64 pageSize;
    } versions[] = {{"cuisine-jet4.mdb", 4096}, {"cuisine-jet3.mdb", 2048}};
    for (const auto& version : versions) {
        const QString fixture = QString::fromUtf8(version.file);
        const qint64 pageSize = version.pageSize;
        const qint64 size = QFile(test_support::jetFixture(fixture)).size();
        std::vector<std::pair<QString, std::function<QString()>>> damages;
        // Cuts fall at 0, pageSize, 2 × pageSize and so on below the size. A five-page Jet 4 file
        // gives cuts at 0, 4096, 8192, 12288 and 16384. Cut 0 leaves an empty file.
        for (qint64 cut = 0; cut < size; cut += pageSize) {
            damages.emplace_back(QStringLiteral("%1 cut at %2").arg(fixture).arg(cut),
                                 [=, this] { return copy(fixture, cut); });
        }
        // Page 0 is never wiped. A five-page file gets pages 1 to 4 zeroed, one copy each.
        for (qint64 page = 1; page < size / pageSize; ++page) {
            damages.emplace_back(QStringLiteral("%1 page %2 wiped").arg(fixture).arg(page),
                                 [=, this] {
                                     const QString name = copy(fixture);
                                     QFile file(dir.filePath(name));
                                     EXPECT_TRUE(file.open(QIODevice::ReadWrite));
                                     // For example, page 3 of Jet 3 zeroes bytes 6144 to 8191.
                                     file.seek(page * pageSize);
                                     file.write(QByteArray(pageSize, '\0'));
                                     return name;
                                 });
        }
        // Every damage writes its own fresh copy under the fixture's name. The open truncates the
        // file, so no damage carries over to the next one.
        for (const auto& [what, damage] : damages) {
            SCOPED_TRACE(what.toStdString());
            const QString name = damage();
            Rows rows;
            const int error = errorNumber(
                [&] { rows = readAll(name, QStringLiteral("Cuisine"), expectedColumns()); });
            // Zero means the read finished, and then it must be whole and exact. Any error must be
            // one of the three accepted ones.
            if (error == 0) {
                expectSameRows(rows, wanted);
            } else {
                EXPECT_TRUE(error == platform::err::DatabaseDamaged ||
                            error == platform::err::TableNotFound ||
                            error == platform::err::UnrecognizedDatabase)
                    << error;
            }
        }
    }
}
