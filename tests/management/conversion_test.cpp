// Converting a base of the Windows version: every record exactly, into a base made from the
// template, the original kept beside untouched; and whatever fails or interrupts it, the base's
// name holds the original as it was or the whole new base, never anything else.
#include "management/conversion.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include "base/recipe_table.h"
#include "error_number.h"
#include "jet_fixtures.h"
#include "platform/core/error.h"
#include "platform/data/database.h"
#include "platform/files/faults.h"
#include "platform/files/names.h"
#include "shell/donnees.h"
#include "sqlite_fixture.h"

namespace files = platform::files;
using platform::Value;
using test_support::expectSameRows;
using test_support::jetFixtureBytes;
using test_support::Rows;

namespace {

const QString nomBase = QStringLiteral("CUISINE.mdb");

class Conversion : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        files::setProgramFolder(folder.path());
        // The template as the build makes it, with an index more: the converted base must
        // come from the template, whatever it holds.
        const test_support::FixtureConnection modele(path(QStringLiteral("Base.kov")));
        modele.exec(test_support::cuisineSchema());
        // The extra index exists only here, so an equal schema after conversion proves the base
        // was copied from the template.
        modele.exec(QStringLiteral("CREATE INDEX ParCategorie ON Cuisine (Categorie)"));
    }
    void TearDown() override {
        // The fault hook is cleared, and any base Donnees opened is closed with errors ignored, so
        // neither carries into the next test.
        files::setFaultHook({});
        platform::ignoreErrors([] { Donnees::Db.Close(); });
        Donnees::reset();
    }

    QString path(const QString& name) const { return folder.filePath(name); }
    void put(const QString& name, const QByteArray& bytes) const {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray bytesOf(const QString& name) const {
        QFile file(path(name));
        // A missing file reads as empty bytes, which never equals a non-empty original.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The files of the folder, hidden ones included (a working file left behind shows here).
    QStringList entries() const {
        QStringList names = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
        names.sort();
        return names;
    }
    // The file of the folder whose name is the bytes `name`, as a Latin-1 name is on disk.
    QByteArray nativePath(const QByteArray& name) const {
        // The name is joined as raw bytes, so a file whose name is not valid UTF-8 can be opened
        // or renamed with POSIX calls.
        return QFile::encodeName(folder.path()) + '/' + name;
    }
    // The nine fields of every row of Cuisine in rowid order, read with SQLite directly.
    Rows recipesIn(const QString& name) const {
        const test_support::FixtureConnection base(path(name));
        sqlite3_stmt* select = nullptr;
        const QByteArray sql = "SELECT " + test_support::recipeFields().join(u',').toUtf8() +
                               " FROM Cuisine ORDER BY rowid";
        EXPECT_EQ(sqlite3_prepare_v2(base.handle(), sql.constData(), -1, &select, nullptr),
                  SQLITE_OK);
        Rows rows;
        while (sqlite3_step(select) == SQLITE_ROW) {
            std::vector<Value> row;
            for (int c = 0; c < sqlite3_column_count(select); ++c) {
                // NULL becomes an empty Value and INTEGER a long long; any other storage class is
                // compared as text.
                switch (sqlite3_column_type(select, c)) {
                    case SQLITE_NULL:
                        row.emplace_back();
                        break;
                    case SQLITE_INTEGER:
                        row.emplace_back(static_cast<long long>(sqlite3_column_int64(select, c)));
                        break;
                    default:
                        row.emplace_back(test_support::columnText(select, c));
                }
            }
            rows.push_back(row);
        }
        sqlite3_finalize(select);
        return rows;
    }
    QStringList schemaOf(const QString& name) const {
        const test_support::FixtureConnection base(path(name));
        sqlite3_stmt* select = nullptr;
        // Ordered by name so the comparison does not depend on creation order; index definitions
        // are included.
        sqlite3_prepare_v2(base.handle(), "SELECT sql FROM sqlite_schema ORDER BY name", -1,
                           &select, nullptr);
        QStringList schema;
        while (sqlite3_step(select) == SQLITE_ROW) {
            schema << test_support::columnText(select, 0);
        }
        sqlite3_finalize(select);
        return schema;
    }
    // The base's name holds the original bytes, or the whole converted base; an original kept
    // aside is the original.
    void expectOriginalOrWhole(const QByteArray& original, const Rows& wanted) const {
        // If the base's name still holds the original bytes, that state is acceptable on its own.
        // Otherwise the name must hold every expected row, with the original saved as
        // CUISINE.mdb.jet.
        if (bytesOf(nomBase) != original) {
            expectSameRows(recipesIn(nomBase), wanted);
            EXPECT_EQ(bytesOf(QStringLiteral("CUISINE.mdb.jet")), original);
        }
        // Any .jet file present must be a complete copy of the original, never a partial one.
        for (const QString& name : entries()) {
            if (name.endsWith(QStringLiteral(".jet"))) {
                EXPECT_EQ(bytesOf(name), original) << name.toStdString();
            }
        }
    }

    QTemporaryDir folder;
};

}  // namespace

// Jet 3 and Jet 4 files, edge values and an empty table are each converted, checked, and cleaned
// away before the next case.
TEST_F(Conversion, copies_every_record_exactly_into_a_base_made_from_the_template) {
    const struct {
        const char* jet;
        const char* values;
    } cases[] = {
        {"cuisine-jet4.mdb", "cuisine-expected.json"},
        {"cuisine-jet3.mdb", "cuisine-expected.json"},
        {"edge-jet4.mdb", "edge-jet4.json"},
        {"edge-jet3.mdb", "edge-jet3.json"},
        {"cuisine-jet4-empty.mdb", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.jet);
        const QByteArray original = jetFixtureBytes(QString::fromUtf8(c.jet));
        put(nomBase, original);
        ASSERT_TRUE(EstAncienneBase(nomBase));
        VerifierAncienneBase(nomBase);
        // The first original of a base is kept under the base name plus ".jet".
        ASSERT_EQ(NomDeLOriginal(nomBase), QStringLiteral("CUISINE.mdb.jet"));

        ConvertirAncienneBase(nomBase, QStringLiteral("CUISINE.mdb.jet"));

        EXPECT_FALSE(EstAncienneBase(nomBase));
        expectSameRows(
            recipesIn(nomBase),
            c.values ? test_support::expectedJetRows(QString::fromUtf8(c.values)) : Rows{});
        // Same tables and indexes as the template, including the extra index.
        EXPECT_EQ(schemaOf(nomBase), schemaOf(QStringLiteral("Base.kov")));
        EXPECT_EQ(bytesOf(QStringLiteral("CUISINE.mdb.jet")), original);
        // Exactly three files remain, so no working file was left behind.
        EXPECT_EQ(entries(), QStringList({"Base.kov", "CUISINE.mdb", "CUISINE.mdb.jet"}));
        // Both are removed so the next case again gets the ".jet" name and an empty folder.
        QFile::remove(path(nomBase));
        QFile::remove(path(QStringLiteral("CUISINE.mdb.jet")));
    }
}

// The user's files carry names close to those a conversion could work under. They must keep their
// bytes whether the conversion succeeds or a step fails.
TEST_F(Conversion, no_file_but_the_one_it_made_is_removed_whether_it_succeeds_or_fails) {
    const QByteArray original = jetFixtureBytes(QStringLiteral("cuisine-jet4.mdb"));
    // The user's, whatever their names: among them those an earlier conversion worked under.
    const QStringList theirs = {"CUISINE.mdb.conversion", "CUISINE.mdb.conversion-journal",
                                "cuisine.MDB.Conversion", ".CUISINE.mdb"};
    // The empty step is the run with no failure, and the test expects no error for it. The others
    // make the named operation fail.
    for (const char* step : {"", "copy", "commit", "link", "rename"}) {
        SCOPED_TRACE(*step ? step : "no failure");
        put(nomBase, original);
        for (const QString& name : theirs) {
            put(name, "à l'utilisateur : " + name.toUtf8());
        }
        // The hook throws DiskFull, naming the path, when the conversion reaches the chosen
        // operation.
        files::setFaultHook([step](std::string_view operation, const QString& p) {
            if (operation == step) {
                throw platform::Error(platform::err::DiskFull,
                                      QStringLiteral("disque plein : ") + p);
            }
        });
        const int error = test_support::errorNumber(
            [] { ConvertirAncienneBase(nomBase, QStringLiteral("CUISINE.mdb.jet")); });
        files::setFaultHook({});
        // An error is expected exactly when a step was set to fail.
        EXPECT_EQ(error != 0, *step != '\0');
        for (const QString& name : theirs) {
            EXPECT_EQ(bytesOf(name), "à l'utilisateur : " + name.toUtf8()) << name.toStdString();
        }
        // What must remain is the user's files, the template and the base, plus the kept original
        // only on success.
        QStringList left = theirs + QStringList{"Base.kov", "CUISINE.mdb"};
        if (error == 0) {
            left << QStringLiteral("CUISINE.mdb.jet");
        }
        left.sort();
        EXPECT_EQ(entries(), left) << "the working file is gone";
        // Removed so the next case starts from the same listing.
        QFile::remove(path(QStringLiteral("CUISINE.mdb.jet")));
    }
}

// On a 255-byte name limit the kept name is shortened before its extension. At 251 B plus ".mdb"
// the stem loses 4 letters: 247 plus ".mdb.jet" is 255 bytes. For 246 C, then "éé" (4 bytes), then
// ".MDB", dropping one é would leave 256 bytes, so both go to avoid splitting a letter.
TEST_F(Conversion, a_base_whose_name_fills_the_disk_is_converted_its_original_under_a_short_name) {
    if (files::nameLimit(nomBase) != 255) {
        GTEST_SKIP() << "the cases are written for a disk that takes names of 255 bytes";
    }
    const QByteArray original = jetFixtureBytes(QStringLiteral("cuisine-jet3.mdb"));
    const Rows wanted = test_support::expectedJetRows(QStringLiteral("cuisine-expected.json"));
    const struct {
        const char* what;
        QString base;
        QString kept;    // the name its original is kept under
        QString second;  // the one an original of the same base would take next
    } cases[] = {
        {"245 bytes: the kept name fits", QString(241, u'A') + ".mdb",
         QString(241, u'A') + ".mdb.jet", QString(241, u'A') + ".mdb.2.jet"},
        {"255 bytes", QString(251, u'B') + ".mdb", QString(247, u'B') + ".mdb.jet",
         QString(245, u'B') + ".mdb.2.jet"},
        {"254 bytes, cut by whole letters", QString(246, u'C') + "éé.MDB",
         QString(246, u'C') + ".MDB.jet", QString(245, u'C') + ".MDB.2.jet"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        put(c.base, original);
        // Asserted so a file system that refuses the long name fails here, not in the conversion.
        ASSERT_TRUE(QFile::exists(path(c.base)));
        VerifierAncienneBase(c.base);
        EXPECT_EQ(NomDeLOriginal(c.base), c.kept);

        ConvertirAncienneBase(c.base, NomDeLOriginal(c.base));

        expectSameRows(recipesIn(c.base), wanted);
        EXPECT_EQ(bytesOf(c.kept), original);
        // With the first original in place, the next one would take the numbered ".2.jet" form,
        // still cut to fit 255 bytes.
        EXPECT_EQ(NomDeLOriginal(c.base), c.second);
        QStringList left = {"Base.kov", c.base, c.kept};
        left.sort();
        EXPECT_EQ(entries(), left);
        QFile::remove(path(c.base));
        QFile::remove(path(c.kept));
    }
}

TEST_F(Conversion, a_base_whose_name_is_not_utf8_is_recognised_and_converted) {
    // CRÈME.mdb as an old backup holds it, in Latin-1: read as Windows-1252, reached by its bytes.
    const QByteArray original = jetFixtureBytes(QStringLiteral("cuisine-jet4.mdb"));
    const QString nom = QStringLiteral("CRÈME.mdb");
    QFile latin;
    // Created with open(2) on the raw bytes so the name on disk is not UTF-8. QFile takes the
    // descriptor and closes it.
    const int fd = ::open(nativePath("CR\xC8ME.mdb").constData(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(latin.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle));
    latin.write(original);
    latin.close();

    // The base is found by its Windows-1252 reading.
    ASSERT_TRUE(EstAncienneBase(nom));
    VerifierAncienneBase(nom);
    EXPECT_EQ(NomDeLOriginal(nom), QStringLiteral("CRÈME.mdb.jet"));
    ConvertirAncienneBase(nom, NomDeLOriginal(nom));

    EXPECT_FALSE(EstAncienneBase(nom));
    EXPECT_EQ(bytesOf(QStringLiteral("CRÈME.mdb.jet")), original) << "a new name, in UTF-8";
    // The converted base is the file of the Latin-1 name, read here under a name of the test's.
    ASSERT_EQ(::rename(nativePath("CR\xC8ME.mdb").constData(), nativePath("lu.mdb").constData()),
              0);
    expectSameRows(recipesIn(QStringLiteral("lu.mdb")),
                   test_support::expectedJetRows(QStringLiteral("cuisine-expected.json")));
    // Only three files remain: the template, the UTF-8 original, and the converted base under its
    // renamed name.
    EXPECT_EQ(entries(), QStringList({"Base.kov", "CRÈME.mdb.jet", "lu.mdb"}));
}

// The converted base is opened through the application's own data layer and queried as any base
// would be.
TEST_F(Conversion, the_converted_base_is_read_by_the_rules_of_any_base) {
    put(nomBase, jetFixtureBytes(QStringLiteral("cuisine-jet4.mdb")));
    ConvertirAncienneBase(nomBase, NomDeLOriginal(nomBase));
    using namespace Donnees;
    Db = platform::data::DBEngine::OpenDatabase(nomBase);
    Rs = Db.OpenRecordset(QStringLiteral("Select * from Cuisine WHERE Categorie='DES'"));
    base::CompteRecettes();
    EXPECT_EQ(NbRecettes, 7) << "8 desserts";
    ASSERT_TRUE(base::TrouveTitre(QStringLiteral("Œufs à la neige « façon grand-mère »")));
    // A missing wine comes back as an empty Value, not as empty text.
    EXPECT_EQ(Rs.Fields(QStringLiteral("Vin")).Value(), Value());
    Rs.Close();
    Rs = Db.OpenRecordset(QStringLiteral("Select * from Cuisine"));
    base::NumeroNouvelleRecette();
    EXPECT_EQ(NbRecettes, 42);
    Rs.Close();
}

// Earlier originals are matched without regard to case. With "cuisine.MDB.JET" and ".2.jet" taken,
// the next name is ".3.jet", and neither earlier file is touched.
TEST_F(Conversion, a_second_conversion_never_overwrites_an_earlier_original) {
    put(QStringLiteral("cuisine.MDB.JET"), "original of an earlier conversion");
    put(QStringLiteral("CUISINE.mdb.2.jet"), "and of another");
    put(nomBase, jetFixtureBytes(QStringLiteral("cuisine-jet3.mdb")));
    const QString original = NomDeLOriginal(nomBase);
    EXPECT_EQ(original, QStringLiteral("CUISINE.mdb.3.jet"));
    ConvertirAncienneBase(nomBase, original);
    EXPECT_EQ(bytesOf(QStringLiteral("cuisine.MDB.JET")), "original of an earlier conversion");
    EXPECT_EQ(bytesOf(QStringLiteral("CUISINE.mdb.2.jet")), "and of another");
    EXPECT_EQ(bytesOf(original), jetFixtureBytes(QStringLiteral("cuisine-jet3.mdb")));
}

TEST_F(Conversion, a_base_that_cannot_be_converted_is_refused_and_left_as_it_was) {
    // 131072 minus one 4096-byte page: the file ends just before its last page.
    const qint64 lastPage = 131072 - 4096;
    const struct {
        const char* what;
        QByteArray bytes;
        int error;
        const char* says;
    } cases[] = {
        {"no table Cuisine", jetFixtureBytes(QStringLiteral("nwind.mdb")),
         platform::err::TableNotFound, "Ce n'est pas une base de recettes"},
        {"a field missing", jetFixtureBytes(QStringLiteral("sans-vin-jet4.mdb")),
         platform::err::FieldNotFound, "Champ « Vin » introuvable"},
        {"a file cut short", jetFixtureBytes(QStringLiteral("cuisine-jet4.mdb"), 40000),
         platform::err::DatabaseDamaged, "endommagée"},
        // Only the reading of the memos finds this one.
        {"the last page lost", jetFixtureBytes(QStringLiteral("cuisine-jet4.mdb"), lastPage),
         platform::err::DatabaseDamaged, "endommagée"},
        // Damages an earlier reader took for sound bases (tests/fixtures/jet/README.md).
        {"a text run into the next ones", jetFixtureBytes("damaged/long-text-jet4.mdb"),
         platform::err::DatabaseDamaged, "fiche 2, champ « TempCuisson »"},
        {"a memo read at the wrong width", jetFixtureBytes("damaged/wrong-width-jet4.mdb"),
         platform::err::DatabaseDamaged, "fiche 2, champ « Ingrediant »"},
        {"a memo cut short", jetFixtureBytes("damaged/short-memo-jet4.mdb"),
         platform::err::DatabaseDamaged, "fiche 4, champ « Preparation »"},
        {"a number out of bounds", jetFixtureBytes("damaged/big-number-jet4.mdb"),
         platform::err::DatabaseDamaged, "fiche 2 : numéro 65538 hors de 1 à 32767"},
        {"a number borne twice", jetFixtureBytes("damaged/twice-number-jet4.mdb"),
         platform::err::DatabaseDamaged, "fiche 3 : numéro 2 déjà porté"},
        {"a text longer than its column", jetFixtureBytes("damaged/short-column-jet4.mdb"),
         platform::err::DatabaseDamaged,
         "fiche 1, champ « Vin » : texte de 7 caractères dans une colonne de 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        put(nomBase, c.bytes);
        int error = 0;
        try {
            VerifierAncienneBase(nomBase);
            // Either call may refuse. Whichever does, its message must name the damage, down to
            // the record and field where the case says so.
            ConvertirAncienneBase(nomBase, NomDeLOriginal(nomBase));
        } catch (const platform::Error& e) {
            error = e.number();
            EXPECT_TRUE(e.description().contains(QString::fromUtf8(c.says)))
                << e.description().toStdString();
        }
        EXPECT_EQ(error, c.error);
        // A refused base keeps its bytes, and no other file appears.
        EXPECT_EQ(bytesOf(nomBase), c.bytes);
        EXPECT_EQ(entries(), QStringList({"Base.kov", "CUISINE.mdb"}));
    }
}

TEST_F(Conversion, a_step_that_fails_leaves_the_original_as_it_was) {
    const QByteArray original = jetFixtureBytes(QStringLiteral("cuisine-jet4.mdb"));
    // "no template" removes Base.kov, so the failure comes from the missing template rather than
    // from the hook.
    for (const char* step : {"copy", "commit", "link", "rename", "no template"}) {
        SCOPED_TRACE(step);
        put(nomBase, original);
        // Saved so the template can be put back after the "no template" case.
        const QByteArray modele = bytesOf(QStringLiteral("Base.kov"));
        if (std::string_view(step) == "no template") {
            QFile::remove(path(QStringLiteral("Base.kov")));
        }
        files::setFaultHook([step](std::string_view operation, const QString& p) {
            if (operation == step) {
                throw platform::Error(platform::err::DiskFull,
                                      QStringLiteral("disque plein : ") + p);
            }
        });
        EXPECT_NE(test_support::errorNumber(
                      [] { ConvertirAncienneBase(nomBase, NomDeLOriginal(nomBase)); }),
                  0);
        files::setFaultHook({});
        // The template is restored for the next step.
        put(QStringLiteral("Base.kov"), modele);
        EXPECT_EQ(bytesOf(nomBase), original);
        EXPECT_EQ(entries(), QStringList({"Base.kov", "CUISINE.mdb"}));
    }
}

// A child process converts while being killed at each disk change or at a timed moment. Every
// outcome must leave the original or the whole new base.
TEST_F(Conversion, a_process_killed_during_the_conversion_leaves_the_original_or_the_whole_base) {
    const QByteArray original = jetFixtureBytes(QStringLiteral("cuisine-jet4.mdb"));
    const Rows wanted = test_support::expectedJetRows(QStringLiteral("cuisine-expected.json"));
    // Killed just before each change of the disk, then at moments spread over the conversion.
    struct Kill {
        const char* step;  // the change the process dies before, or null
        int afterMs;       // when the test kills it, for a null step
    };
    std::vector<Kill> kills;
    for (const char* step : {"copy", "commit", "link", "rename"}) {
        kills.push_back({step, 0});
    }
    // Nine timed kills, at 0, 15 … 120 ms, alongside the four step kills.
    for (int ms = 0; ms <= 120; ms += 15) {
        kills.push_back({nullptr, ms});
    }
    for (const Kill& kill : kills) {
        SCOPED_TRACE(kill.step ? kill.step : std::to_string(kill.afterMs) + " ms");
        put(nomBase, original);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child runs the conversion. _exit ends it without running exit handlers or the test
        // framework's teardown, as a kill would.
        if (child == 0) {
            files::setFaultHook([&kill](std::string_view operation, const QString&) {
                if (kill.step != nullptr && operation == kill.step) {
                    _exit(9);
                }
            });
            // An error in the child is swallowed, so the only ways out are _exit(9) at the step,
            // the parent's kill, or _exit(0).
            platform::ignoreErrors([] { ConvertirAncienneBase(nomBase, NomDeLOriginal(nomBase)); });
            _exit(0);
        }
        if (kill.step == nullptr) {
            // A timed kill may arrive after the child has already finished; the check below
            // accepts that outcome too.
            QThread::msleep(kill.afterMs);
            ::kill(child, SIGKILL);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        if (kill.step != nullptr) {
            // Exit status 9 proves the child died at the chosen step and not elsewhere.
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 9) << "died at that step";
        }
        expectOriginalOrWhole(original, wanted);
        // Whatever was left, the next conversion goes through.
        if (bytesOf(nomBase) == original) {
            ConvertirAncienneBase(nomBase, NomDeLOriginal(nomBase));
            expectSameRows(recipesIn(nomBase), wanted);
        }
        // Everything but the template is removed so each kill starts from the same folder.
        for (const QString& name : entries()) {
            if (name != QStringLiteral("Base.kov")) {
                QFile::remove(path(name));
            }
        }
    }
}
