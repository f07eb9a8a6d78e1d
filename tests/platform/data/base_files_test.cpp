// A base copied, replaced, removed or created as a file: the copy is its last committed state,
// and a journal left beside a name by a killed process is never played into another file.
#include "platform/data/base_files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "fixture.h"
#include "killed_bases.h"
#include "platform/files/faults.h"

using namespace platform;
using namespace platform::data;
using fixture::errorNumber;
using test_support::cardsOf;
using test_support::integrityOf;

namespace {

class BaseFiles : public ::testing::Test {
protected:
    void TearDown() override { files::setFaultHook({}); }
    QString path(const QString& name) const { return folder.path(name); }
    // Every entry of the folder, hidden ones included.
    QStringList entries() const {
        QStringList names = QDir(path(QString())).entryList(QDir::Files | QDir::Hidden);
        names.sort();
        return names;
    }
    fixture::Folder folder;
};

TEST_F(BaseFiles, a_base_left_with_a_hot_journal_is_copied_as_its_last_committed_state) {
    test_support::makeCardBase(path("CUISINE.mdb"), 300);
    const QStringList committed = cardsOf(path("CUISINE.mdb"));
    test_support::leaveHotJournal(path("CUISINE.mdb"));
    // The fault a copy of the file alone shows: half a renumbering, its indexes wrong.
    ASSERT_TRUE(QFile::copy(path("CUISINE.mdb"), path("brut.mdb")));
    EXPECT_NE(integrityOf(path("brut.mdb")), "ok");

    copyBase(path("CUISINE.mdb"), path("COPIE.mdb"));

    EXPECT_EQ(integrityOf(path("COPIE.mdb")), "ok");
    EXPECT_EQ(cardsOf(path("COPIE.mdb")), committed) << "the deletion is rolled back";
    EXPECT_FALSE(QFile::exists(path("CUISINE.mdb-journal"))) << "played back into its base";
    EXPECT_EQ(cardsOf(path("CUISINE.mdb")), committed);
    EXPECT_EQ(entries(), (QStringList{"COPIE.mdb", "CUISINE.mdb", "brut.mdb"}));
}

TEST_F(BaseFiles, a_copy_over_a_base_settles_the_journal_left_beside_it) {
    test_support::makeCardBase(path("NEUVE.mdb"), 20);
    test_support::makeCardBase(path("BIG.mdb"), 300);
    test_support::leaveHotJournal(path("BIG.mdb"));

    copyBase(path("NEUVE.mdb"), path("BIG.mdb"));

    EXPECT_FALSE(QFile::exists(path("BIG.mdb-journal")));
    EXPECT_EQ(integrityOf(path("BIG.mdb")), "ok");
    EXPECT_EQ(cardsOf(path("BIG.mdb")), cardsOf(path("NEUVE.mdb")));
}

TEST_F(BaseFiles, a_source_that_is_no_readable_base_stops_the_copy_before_any_change) {
    const struct {
        const char* what;
        QByteArray bytes;
        int error;
    } cases[] = {
        {"an Access file", QByteArray("\0\1\0\0Standard Jet DB\0", 20) + QByteArray(2000, '\0'),
         err::UnrecognizedDatabase},
        {"a text", "AGNEAU\r\n", err::UnrecognizedDatabase},
        {"a base cut short", QByteArray(), err::DatabaseDamaged},
    };
    test_support::makeCardBase(path("ANCIENNE.mdb"), 3);
    const QByteArray before = fixture::fileBytes(path("ANCIENNE.mdb"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray bytes = c.bytes;
        if (bytes.isEmpty()) {
            QFile::remove(path("source.mdb"));
            test_support::makeCardBase(path("source.mdb"), 300);
            bytes = fixture::fileBytes(path("source.mdb")).left(8192);
        }
        fixture::writeBytes(path("source.mdb"), bytes);
        EXPECT_EQ(errorNumber([&] { copyBase(path("source.mdb"), path("ANCIENNE.mdb")); }),
                  c.error);
        EXPECT_EQ(fixture::fileBytes(path("ANCIENNE.mdb")), before);
        EXPECT_EQ(entries(), (QStringList{"ANCIENNE.mdb", "source.mdb"})) << "no working file";
    }
}

TEST_F(BaseFiles, a_copy_that_fails_at_its_start_leaves_the_destination_and_no_working_file) {
    test_support::makeCardBase(path("CUISINE.mdb"), 30);
    test_support::makeCardBase(path("COPIE.mdb"), 3);
    const QByteArray before = fixture::fileBytes(path("COPIE.mdb"));
    files::setFaultHook([](std::string_view op, const QString&) {
        if (op == "copy") {
            platform::raise(err::DiskFull);
        }
    });
    EXPECT_EQ(errorNumber([&] { copyBase(path("CUISINE.mdb"), path("COPIE.mdb")); }),
              err::DiskFull);
    EXPECT_EQ(fixture::fileBytes(path("COPIE.mdb")), before);
    EXPECT_EQ(entries(), (QStringList{"COPIE.mdb", "CUISINE.mdb"}));
}

// A disk that takes the copy but for its last pages: the failure is raised, whichever write of
// the copy meets it, and the destination keeps its base.
TEST_F(BaseFiles, a_copy_the_disk_cannot_hold_whole_leaves_the_destination_as_it_was) {
    test_support::makeCardBase(path("CUISINE.mdb"), 300);
    test_support::makeCardBase(path("COPIE.mdb"), 3);
    const QByteArray before = fixture::fileBytes(path("COPIE.mdb"));
    const qint64 size = QFileInfo(path("CUISINE.mdb")).size();
    for (const qint64 room : {size - 100, size / 2}) {
        SCOPED_TRACE(room);
        // The largest file this process may write: beyond it, a write fails as on a full disk.
        rlimit saved{};
        ::getrlimit(RLIMIT_FSIZE, &saved);
        const rlimit limit{static_cast<rlim_t>(room), saved.rlim_max};
        const auto previous = ::signal(SIGXFSZ, SIG_IGN);
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const int error = errorNumber([&] { copyBase(path("CUISINE.mdb"), path("COPIE.mdb")); });
        ::setrlimit(RLIMIT_FSIZE, &saved);
        ::signal(SIGXFSZ, previous);

        EXPECT_NE(error, 0);
        EXPECT_EQ(fixture::fileBytes(path("COPIE.mdb")), before);
        EXPECT_EQ(entries(), (QStringList{"COPIE.mdb", "CUISINE.mdb"})) << "no working file";
    }
}

TEST_F(BaseFiles, any_other_file_is_copied_byte_for_byte) {
    const QByteArray jet = QByteArray("\0\1\0\0Standard Jet DB\0", 20) + QByteArray(3000, 'j');
    fixture::writeBytes(path("VIEILLE.mdb"), jet);
    fixture::writeBytes(path("AGNEAU.txt"), "AGNEAU\r\n");
    copyBaseOrFile(path("VIEILLE.mdb"), path("COPIE.mdb"));
    copyBaseOrFile(path("AGNEAU.txt"), path("COPIE.txt"));
    EXPECT_EQ(fixture::fileBytes(path("COPIE.mdb")), jet);
    EXPECT_EQ(fixture::fileBytes(path("COPIE.txt")), "AGNEAU\r\n");
}

// Before a base's name changes hands, what SQLite keeps beside it is settled: a hot journal played
// back into the base that is still there, side files of no readable base removed.
TEST_F(BaseFiles, a_change_of_a_base_file_settles_its_side_files_first) {
    const struct {
        const char* what;
        const char* base;      // what the name holds: a base, a text, or nothing
        bool hotJournal;       // the base was left by a kill in the middle of a change
        const char* leftover;  // a side file left beside the name
    } cases[] = {
        {"a base with its hot journal", "base", true, nullptr},
        {"a base gone, its journal left", nullptr, false, "-journal"},
        {"a base gone, its log left", nullptr, false, "-wal"},
        {"a base gone, its log index left", nullptr, false, "-shm"},
        {"a text with a journal beside it", "text", false, "-journal"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = path("BIG.mdb");
        QStringList committed;
        if (c.base == QByteArrayView("base")) {
            test_support::makeCardBase(name, 300);
            committed = cardsOf(name);
        } else if (c.base != nullptr) {
            fixture::writeBytes(name, "AGNEAU\r\n");
        }
        if (c.hotJournal) {
            test_support::leaveHotJournal(name);
        }
        if (c.leftover != nullptr) {
            fixture::writeBytes(name + QString::fromUtf8(c.leftover), QByteArray(4096, '\x7f'));
        }
        {
            const BaseFileChange change(name);
            EXPECT_EQ(entries(), c.base != nullptr ? QStringList{"BIG.mdb"} : QStringList{})
                << "only the file itself is left";
            if (!committed.isEmpty()) {
                EXPECT_EQ(integrityOf(name), "ok");
                EXPECT_EQ(cardsOf(name), committed) << "killed now, the base is as committed";
            }
        }
        // What takes the name then opens whole.
        QFile::remove(name);
        test_support::makeCardBase(name, 5);
        EXPECT_EQ(integrityOf(name), "ok");
        EXPECT_EQ(cardsOf(name).size(), 5);
        QFile::remove(name);
    }
}

}  // namespace
