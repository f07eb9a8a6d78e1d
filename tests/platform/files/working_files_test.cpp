// A working file is locked while a process writes it: the clean-up removes those left by a
// process that was killed, never one being written, and never a user's file that looks alike.
#include "platform/files/working_files.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "fixture.h"
#include "platform/files/operations.h"
#include "platform/files/working_names.h"

using namespace platform::files;

namespace {

class WorkingFileLocks : public files_test::FolderTest {
protected:
    // Every hidden working entry of the folder.
    QStringList working() const {
        QStringList names;
        for (const QString& name : entries()) {
            if (isWorkingName(name)) {
                names << name;
            }
        }
        return names;
    }
};

// A child process that stages a copy of PHOTO.jpg and stops half-way, until it is killed.
class Writer {
public:
    explicit Writer(const QString& target) {
        int ready[2];
        if (::pipe(ready) != 0) {
            return;
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            StagedFile staged(target, Action::Copy);
            staged.write("half a picture");
            const char byte = 1;
            [[maybe_unused]] const ssize_t n = ::write(ready[1], &byte, 1);
            ::pause();
            ::_exit(0);
        }
        char byte = 0;
        [[maybe_unused]] const ssize_t n = ::read(ready[0], &byte, 1);
        ::close(ready[0]);
        ::close(ready[1]);
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;
    ~Writer() { kill(); }

    // SIGKILL: the working file stays on the disk, with no lock.
    void kill() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
            pid_ = 0;
        }
    }

private:
    pid_t pid_ = 0;
};

TEST_F(WorkingFileLocks, a_copy_being_written_stays_and_the_leftover_of_a_killed_one_goes) {
    Writer writer(path(QStringLiteral("PHOTO.jpg")));
    ASSERT_EQ(working().size(), 1);
    const QString inProgress = working()[0];

    removeLeftoverWorkingFiles(QStringLiteral("C:\\"));
    EXPECT_EQ(working(), QStringList{inProgress}) << "its writer still holds it";

    writer.kill();
    removeLeftoverWorkingFiles(QStringLiteral("C:\\"));
    EXPECT_EQ(working(), QStringList()) << "nobody holds it any more";
}

TEST_F(WorkingFileLocks, the_clean_up_removes_only_the_programs_own_unlocked_files) {
    // Left by killed processes: a copy, a compaction's copy, and a working base with its journal;
    // the journal of a working base that is still written stays with it.
    const char* leftovers[] = {".recette-a1B2c3", ".recette-Zz9Yy8Xx", ".recette-Qq1Rr2Ss",
                               ".recette-Qq1Rr2Ss-journal", ".recette-Gone1234-wal"};
    const char* users[] = {".MDB",
                           ".recette-notes.txt",
                           ".recette-abc",
                           "recette-a1B2c3",
                           ".Recette-a1B2c3.mdb",
                           ".recette-abcdefghi-journal",
                           "CUISINE.mdb-journal"};
    for (const char* name : leftovers) {
        put(QString::fromUtf8(name), "left by a killed process");
    }
    for (const char* name : users) {
        put(QString::fromUtf8(name), "a user's file");
    }
    put(QStringLiteral("Images/.recette-Pp0Oo9"), "a picture cut off");
    StagedFile written(path(QStringLiteral("NOTES.txt")), Action::Write);
    written.write("being written");
    const QStringList before = entries();

    removeLeftoverWorkingFiles(QStringLiteral("C:\\"));

    QStringList expected = before;
    for (const char* name : leftovers) {
        expected.removeOne(QString::fromUtf8(name));
    }
    EXPECT_EQ(entries(), expected);
    EXPECT_EQ(entries(QStringLiteral("Images")), QStringList{QStringLiteral(".recette-Pp0Oo9")})
        << "only the folder named is cleaned";
    written.commit();
    EXPECT_EQ(bytesOf(QStringLiteral("NOTES.txt")), "being written");
}

TEST_F(WorkingFileLocks, a_missing_folder_has_nothing_to_clean) {
    removeLeftoverWorkingFiles(QStringLiteral("C:\\absent"));
    removeLeftoverWorkingFiles(QStringLiteral("Q:\\"));  // no such drive
    EXPECT_EQ(entries(), QStringList());
}

}  // namespace
