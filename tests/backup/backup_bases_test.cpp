// What a backup and a restore make of the files they meet: a base left by a killed process with
// its journal, names the disk cannot tell apart, and a marker that is no marker.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "fixture.h"
#include "killed_bases.h"

using namespace backup_test;
using test_support::cardsOf;
using test_support::integrityOf;

namespace {

class BasesDeLaSauvegarde : public Restauration {
protected:
    QString programmeBig() const { return programme + QStringLiteral("/BIG.mdb"); }
    QString cleBig() const { return cle + QStringLiteral("/Sauvegarde/Recettes/BIG.mdb"); }
};

// "Effacer" killed before its commit leaves BIG.mdb half renumbered, with the journal that undoes
// it. Copied as a file, the base fails its integrity check; through SQLite, it is the base as last
// committed.
TEST_F(BasesDeLaSauvegarde, a_base_left_with_a_hot_journal_is_backed_up_as_committed) {
    test_support::makeCardBase(programmeBig(), 300);
    const QStringList committed = cardsOf(programmeBig());
    test_support::leaveHotJournal(programmeBig());

    KovSauvegarde& fenetre = openWindow();  // CUISINE.mdb is open, not BIG.mdb
    act([&] { fenetre.Sauve_Click(); });

    EXPECT_EQ(messages(), QStringList()) << lines.join(u'\n').toStdString();
    EXPECT_EQ(fenetre.Text1.Text, QStringLiteral("C'EST FINI"));
    EXPECT_EQ(integrityOf(cleBig()), "ok");
    EXPECT_EQ(cardsOf(cleBig()), committed) << "the deletion is rolled back in the copy";
    EXPECT_FALSE(QFile::exists(cleBig() + QStringLiteral("-journal")));
}

// A restore over a base that a killed process left with its journal: the journal is settled
// before the base is replaced, never played into the base restored.
TEST_F(BasesDeLaSauvegarde, a_base_restored_over_one_left_with_a_hot_journal_opens_whole) {
    test_support::makeCardBase(programmeBig(), 300);
    test_support::leaveHotJournal(programmeBig());
    test_support::makeCardBase(cleBig(), 20);
    const QStringList saved = cardsOf(cleBig());

    KovSauvegarde& fenetre = openWindow();
    desktop.queueAnswer(platform::desktop::vbYes);
    act([&] { fenetre.Restor_Click(); });

    EXPECT_EQ(messages().size(), 1) << "the question alone: " << lines.join(u'\n').toStdString();
    EXPECT_FALSE(QFile::exists(programmeBig() + QStringLiteral("-journal")));
    EXPECT_EQ(integrityOf(programmeBig()), "ok");
    EXPECT_EQ(cardsOf(programmeBig()), saved);
    EXPECT_EQ(recipesIn(programmeBig()), 20) << "and the program opens it";
}

// A base that SQLite cannot read stops the backup, naming it; a base of the Windows version, not
// yet converted, is no SQLite base and goes as it is.
TEST_F(BasesDeLaSauvegarde, a_base_sqlite_cannot_read_stops_the_backup_and_an_old_one_goes_whole) {
    const QByteArray jet = QByteArray("\0\1\0\0Standard Jet DB\0", 20) + QByteArray(4000, 'j');
    put(programme + QStringLiteral("/VIEILLE.mdb"), jet);
    KovSauvegarde& fenetre = openWindow();
    act([&] { fenetre.Sauve_Click(); });
    EXPECT_EQ(messages(), QStringList()) << lines.join(u'\n').toStdString();
    EXPECT_EQ(
        snapshot(cle + QStringLiteral("/Sauvegarde/Recettes")).at(QStringLiteral("VIEILLE.mdb")),
        jet);
    act([&] { fenetre.Qite_Click(); });

    test_support::makeCardBase(programmeBig(), 300);
    QFile big(programmeBig());
    ASSERT_TRUE(big.resize(big.size() / 2));  // cut short, as by a full disk
    lines.clear();
    KovSauvegarde& ensuite = openWindow();
    act([&] { ensuite.Sauve_Click(); });
    ASSERT_EQ(messages().size(), 1) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(messages()[0].contains(
        QStringLiteral("s'est arrêtée sur le fichier C:\\\\Programme\\\\BIG.mdb")))
        << messages()[0].toStdString();
    EXPECT_TRUE(messages()[0].contains(QStringLiteral("endommagée")));
    EXPECT_FALSE(QFile::exists(cleBig())) << "no copy of it";
}

// Names that differ only in letter case, both listed, would give one copy on a disk that matches
// names without regard to case: refused before any copy, naming both.
TEST_F(BasesDeLaSauvegarde, names_that_differ_only_in_case_stop_the_copies_before_the_first) {
    const QString b = cle + QStringLiteral("/Sauvegarde/Recettes");
    const struct {
        const char* first;   // added, under the root
        const char* second;  // already there
        bool backup;         // else a restore
    } cases[] = {
        {"Programme/Images/Tarte.jpg", "Programme/Images/TARTE.jpg", true},
        {"Programme/famille.mdb", "Programme/FAMILLE.MDB", true},
        {"cle/Sauvegarde/Recettes/agneau.TXT", "cle/Sauvegarde/Recettes/AGNEAU.txt", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        const QString added = root.filePath(QString::fromUtf8(c.first));
        put(added, "the same name, another case");
        const Snapshot programmeAvant = snapshot(programme);
        const Snapshot cleAvant = snapshot(b);
        lines.clear();
        KovSauvegarde& fenetre = openWindow();
        act([&] { c.backup ? fenetre.Sauve_Click() : fenetre.Restor_Click(); });

        ASSERT_EQ(messages().size(), 1) << lines.join(u'\n').toStdString();
        const QString message = messages()[0];
        for (const char* file : {c.first, c.second}) {
            const QString name = QFileInfo(QString::fromUtf8(file)).fileName();
            EXPECT_TRUE(message.contains(QStringLiteral("« %1 »").arg(name)))
                << message.toStdString();
        }
        EXPECT_TRUE(message.contains(QStringLiteral("ne diffèrent que par les majuscules")));
        EXPECT_TRUE(snapshot(programme) == programmeAvant);
        EXPECT_TRUE(snapshot(b) == cleAvant);
        EXPECT_TRUE(fenetre.Sauve.Visible) << "the window is ready for another choice";
        act([&] { fenetre.Qite_Click(); });
        QFile::remove(added);
    }
}

// What the marker holds is read as a marker only when it is one: anything else is a damaged
// marker, which the first use's replaces.
TEST_F(BasesDeLaSauvegarde, a_marker_that_is_no_marker_gives_way_to_the_first_use_one) {
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"two lines", "01/12/2024\r\nD:\\\r\n"},
        {"a line longer than any folder's name",
         "01/12/2024\r\nD:\\\r\n" + QByteArray(5000, 'S') + "\r\nC:\\Programme\r\n"},
        {"control characters", QByteArray("01/12/2024\r\nD:\\\r\nSauve\0garde\r\nC:\\P\r\n", 33)},
        {"a picture", QByteArray("\xFF\xD8\xFF\xE0\0\x10JFIF\0", 11) + QByteArray(3000, '\x01')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        put(programme + QStringLiteral("/Sauve.kov"), c.bytes);
        lines.clear();
        KovSauvegarde& fenetre = openWindow();
        EXPECT_TRUE(fenetre.Label2.Caption.startsWith(QStringLiteral("PREMIERE SAUVEGARDE ")))
            << fenetre.Label2.Caption.toStdString();
        EXPECT_EQ(fenetre.Text1.Text, QStringLiteral("C:\\Sauvegarde Recette"));
        EXPECT_EQ(snapshot(programme).at(QStringLiteral("Sauve.kov")).mid(10),
                  "\r\nC:\\\r\nSauvegarde Recette\r\nC:\\Programme\r\n");
        act([&] { fenetre.Qite_Click(); });
    }
}

// A marker of a gigabyte, its four lines first: the window reads those lines and no more, so that
// it opens at once and within a memory limit far below the file's size.
TEST_F(BasesDeLaSauvegarde, a_huge_marker_opens_the_window_within_a_small_memory_limit) {
    put(programme + QStringLiteral("/Sauve.kov"),
        "01/12/2024\r\nD:\\\r\nSauvegarde\\Recettes\r\nC:\\Programme\r\n");
    QFile marker(programme + QStringLiteral("/Sauve.kov"));
    ASSERT_TRUE(marker.resize(qint64{1100} << 20));  // what follows reads as zeros
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The address space in use now, and 256 MB more.
        std::ifstream status("/proc/self/statm");
        long pages = 0;
        status >> pages;
        const rlim_t limit = static_cast<rlim_t>(pages) * ::sysconf(_SC_PAGESIZE) + (256 << 20);
        const rlimit cap{limit, limit};
        ::setrlimit(RLIMIT_AS, &cap);
        KovSauvegarde& fenetre = openWindow();
        const bool read =
            fenetre.Label2.Caption == QStringLiteral("DERNIERE SAUVEGARDE 01/12/2024") &&
            fenetre.Text1.Text == QStringLiteral("D:\\Sauvegarde\\Recettes");
        ::_exit(read ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the window shows the marker's date and folder";
}

}  // namespace
