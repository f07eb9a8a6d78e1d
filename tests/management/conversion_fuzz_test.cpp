// Hundreds of damaged bases of the Windows version, made at test time from a small one by seeded
// byte changes and cuts: each is converted or refused within a time bound, none brings the test
// down or changes its original, and a base converted holds what the file declares it holds.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <random>

#include "jet_fixtures.h"
#include "management/conversion.h"
#include "platform/core/error.h"
#include "platform/files/names.h"
#include "sqlite_fixture.h"

namespace files = platform::files;

namespace {

const QString nomBase = QStringLiteral("CUISINE.mdb");
constexpr int kDamagesPerVersion = 160;
// A reader stuck in a damaged file is stopped after 10 s of silence; a file converted or refused
// takes far less.
constexpr qint64 kTimeBoundMs = 20000;

// The `n`-th damage of a seeded series: one byte replaced by another, ten bytes replaced, one bit
// flipped, or the file cut short. Only the generator's own output is used, so that a damage is
// the same with every standard library.
QByteArray damage(const QByteArray& original, std::mt19937& random, int n, QString& what) {
    QByteArray bytes = original;
    const auto at = [&] { return qsizetype(random() % quint32(bytes.size())); };
    const auto replace = [&](qsizetype i) {
        bytes[i] = char(quint8(bytes[i]) ^ quint8(1 + random() % 255));
        what += QStringLiteral(" %1").arg(i);
    };
    switch (n % 4) {
        case 0:
            what = QStringLiteral("octet");
            replace(at());
            break;
        case 1:
            what = QStringLiteral("dix octets");
            for (int k = 0; k < 10; ++k) {
                replace(at());
            }
            break;
        case 2: {
            const qsizetype i = at();
            bytes[i] = char(quint8(bytes[i]) ^ quint8(1u << (random() % 8)));
            what = QStringLiteral("bit de l'octet %1").arg(i);
            break;
        }
        default:
            bytes.truncate(at());
            what = QStringLiteral("coupé à %1 octets").arg(bytes.size());
    }
    return bytes;
}

// The declared length of each text column of the small base, and its number of rows.
struct Declared {
    QHash<QString, int> lengths;
    int rows = 0;
};

Declared declared() {
    QFile file(test_support::jetFixture(QStringLiteral("fuzz.json")));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject table = QJsonDocument::fromJson(file.readAll())["tables"][0].toObject();
    Declared result;
    for (const QJsonValue& column : table["columns"].toArray()) {
        if (column[1].toString() == u"text") {
            result.lengths.insert(column[0].toString(), column[2].toInt());
        }
    }
    result.rows = int(table["rows"].toArray().size());
    return result;
}

class ConversionFuzz : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        files::setProgramFolder(folder.path());
        const test_support::FixtureConnection modele(folder.filePath(QStringLiteral("Base.kov")));
        modele.exec(test_support::cuisineSchema());
    }

    // The small base written by tools/jetfixture.py, as Jet 3 or Jet 4.
    QByteArray smallBase(bool jet3) const {
        const QString out = folder.filePath(QStringLiteral("source.mdb"));
        QStringList arguments{QStringLiteral(JETFIXTURE), QStringLiteral("json"),
                              test_support::jetFixture(QStringLiteral("fuzz.json")), out};
        if (jet3) {
            arguments << QStringLiteral("--jet3");
        }
        QProcess writer;
        writer.start(QStringLiteral("python3"), arguments);
        EXPECT_TRUE(writer.waitForFinished(60000));
        EXPECT_EQ(writer.exitCode(), 0) << writer.readAllStandardError().toStdString();
        QFile file(out);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        file.remove();
        return bytes;
    }

    QByteArray bytesOf(const QString& name) const {
        QFile file(folder.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QStringList entries() const {
        QStringList names = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
        names.sort();
        return names;
    }

    // What a converted base must hold: sound, the rows the file declares, each number one of
    // 1..32767 borne once, each text within its column.
    void expectDeclared(const Declared& want) const {
        const test_support::FixtureConnection base(folder.filePath(nomBase));
        sqlite3_stmt* check = nullptr;
        sqlite3_prepare_v2(base.handle(), "PRAGMA integrity_check", -1, &check, nullptr);
        ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
        EXPECT_EQ(test_support::columnText(check, 0), QStringLiteral("ok"));
        sqlite3_finalize(check);

        QStringList columns = want.lengths.keys();
        columns.sort();
        const QByteArray sql =
            "SELECT Numero, " + columns.join(u',').toUtf8() + " FROM Cuisine ORDER BY rowid";
        sqlite3_stmt* select = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(base.handle(), sql.constData(), -1, &select, nullptr),
                  SQLITE_OK);
        int rows = 0;
        QSet<qint64> numbers;
        while (sqlite3_step(select) == SQLITE_ROW) {
            ++rows;
            const qint64 numero = sqlite3_column_int64(select, 0);
            EXPECT_EQ(sqlite3_column_type(select, 0), SQLITE_INTEGER) << "record " << rows;
            EXPECT_TRUE(numero >= 1 && numero <= 32767) << "record " << rows << ": " << numero;
            EXPECT_FALSE(numbers.contains(numero)) << "record " << rows << ": " << numero;
            numbers.insert(numero);
            for (int c = 0; c < columns.size(); ++c) {
                EXPECT_LE(test_support::columnText(select, c + 1).size(), want.lengths[columns[c]])
                    << "record " << rows << ", " << columns[c].toStdString();
            }
        }
        sqlite3_finalize(select);
        EXPECT_EQ(rows, want.rows);
    }

    QTemporaryDir folder;
};

}  // namespace

TEST_P(ConversionFuzz, a_damaged_base_is_converted_whole_or_refused_and_kept_as_it_was) {
    const bool jet3 = GetParam();
    const QByteArray original = smallBase(jet3);
    ASSERT_FALSE(original.isEmpty());
    const Declared want = declared();
    std::mt19937 random(jet3 ? 3 : 4);
    int converted = 0;
    int refused = 0;
    qint64 slowest = 0;
    for (int n = 0; n < kDamagesPerVersion; ++n) {
        QString what;
        const QByteArray damaged = damage(original, random, n, what);
        SCOPED_TRACE(QStringLiteral("dommage %1 (%2)").arg(n).arg(what).toStdString());
        {
            QFile file(folder.filePath(nomBase));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(damaged);
        }
        QElapsedTimer clock;
        clock.start();
        int error = 0;
        QString kept;
        try {
            VerifierAncienneBase(nomBase);
            kept = NomDeLOriginal(nomBase);
            ConvertirAncienneBase(nomBase, kept);
        } catch (const platform::Error& e) {
            error = e.number();
        }
        slowest = std::max(slowest, clock.elapsed());
        EXPECT_LT(clock.elapsed(), kTimeBoundMs);
        if (error == 0) {
            ++converted;
            EXPECT_EQ(bytesOf(kept), damaged) << "the original is kept as it was";
            expectDeclared(want);
        } else {
            ++refused;
            EXPECT_TRUE(error == platform::err::DatabaseDamaged ||
                        error == platform::err::UnrecognizedDatabase ||
                        error == platform::err::TableNotFound ||
                        error == platform::err::FieldNotFound ||
                        error == platform::err::TypeMismatch)
                << error;
            EXPECT_EQ(bytesOf(nomBase), damaged) << "a refused base is left as it was";
            EXPECT_EQ(entries(), QStringList({"Base.kov", "CUISINE.mdb"}));
        }
        for (const QString& name : entries()) {
            if (name != QStringLiteral("Base.kov")) {
                QFile::remove(folder.filePath(name));
            }
        }
    }
    RecordProperty("converted", converted);
    RecordProperty("refused", refused);
    RecordProperty("slowest_ms", int(slowest));
    // The series reaches both ends, or it tests less than it says.
    EXPECT_GT(converted, 0);
    EXPECT_GT(refused, 0);
}

INSTANTIATE_TEST_SUITE_P(BothVersions, ConversionFuzz, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "jet3" : "jet4";
                         });
