#include "killed_bases.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFile>

#include "sqlite_fixture.h"

namespace test_support {

namespace {

// The first column of each row `sql` gives on the file `path`.
QStringList rowsOf(const QString& path, const char* sql) {
    sqlite3* db = nullptr;
    QStringList rows;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK) {
            int rc = SQLITE_OK;
            while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
                rows << columnText(statement, 0);
            }
            if (rc != SQLITE_DONE) {
                rows << QString::fromUtf8(sqlite3_errmsg(db));
            }
        } else {
            rows << QString::fromUtf8(sqlite3_errmsg(db));
        }
        sqlite3_finalize(statement);
    } else {
        rows << QString::fromUtf8(sqlite3_errmsg(db));
    }
    sqlite3_close_v2(db);
    return rows;
}

void copyOver(const QString& from, const QString& to) {
    QFile::remove(to);
    ASSERT_TRUE(QFile::copy(from, to)) << from.toStdString() << " -> " << to.toStdString();
}

}  // namespace

void makeCardBase(const QString& path, int recipes, int bytes) {
    const FixtureConnection base(path);
    base.exec(cuisineSchema());
    base.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE "
                             "i < %1) INSERT INTO Cuisine SELECT i, CASE i % 2 WHEN 1 THEN 'DES' "
                             "ELSE 'AGN' END, 'GÂTEAU ' || i, '', '?', 'a', '?', 'beurre', "
                             "printf('%.%2c', 'p') FROM n;")
                  .arg(recipes)
                  .arg(bytes));
}

void leaveHotJournal(const QString& path) {
    // The change is made on a copy, whose file and journal are then taken as they are in the
    // middle of the transaction: what a kill at that moment leaves on the disk.
    const QString work = path + QStringLiteral(".travail");
    copyOver(path, work);
    {
        const FixtureConnection base(work);
        // A cache of a few pages spills the changed pages into the file before the commit.
        base.exec(
            QStringLiteral("PRAGMA cache_size=10; BEGIN; DELETE FROM Cuisine WHERE Numero = "
                           "1; UPDATE Cuisine SET Numero = Numero - 1;"));
        ASSERT_TRUE(QFile::exists(work + QStringLiteral("-journal")));
        copyOver(work, path);
        copyOver(work + QStringLiteral("-journal"), path + QStringLiteral("-journal"));
        base.exec(QStringLiteral("ROLLBACK"));
    }
    QFile::remove(work);
}

std::string integrityOf(const QString& path) {
    const QStringList rows = rowsOf(path, "PRAGMA integrity_check");
    return rows.isEmpty() ? "(no answer)" : rows.first().toStdString();
}

QStringList cardsOf(const QString& path) {
    return rowsOf(path, "SELECT Numero || ' ' || Titre FROM Cuisine ORDER BY rowid");
}

}  // namespace test_support
