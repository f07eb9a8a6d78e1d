// Backups and restores killed with SIGKILL at random moments, on a program folder of several
// bases, one of 32767 recipes left by a killed "Effacer" with its hot journal, and 1000 pictures:
// afterwards every base of the program folder and of the backup folder passes its integrity check
// and holds either its old or its new committed content, the marker tells the old backup or the
// new one, and no working file outlives the next backup or the next start of the program.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <chrono>
#include <thread>

#include "fixture.h"
#include "killed_bases.h"
#include "platform/files/working_names.h"

using namespace backup_test;
using test_support::cardsOf;
using test_support::integrityOf;

namespace {

constexpr int kKills = 30;
constexpr int kPictures = 1000;
const QStringList kBases = {QStringLiteral("BIG.mdb"), QStringLiteral("CUISINE.mdb"),
                            QStringLiteral("FAMILLE.MDB"), QStringLiteral("Base.kov")};

// The working files under `folder`, its subfolders included.
QStringList workingFiles(const QString& folder) {
    QStringList found;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (files::isWorkingName(QFileInfo(path).fileName())) {
            found << QDir(folder).relativeFilePath(path);
        }
    }
    return found;
}

void copyOver(const QString& from, const QString& to) {
    QFile::remove(to);
    ASSERT_TRUE(QFile::copy(from, to)) << from.toStdString();
}

// The program folder C:\Programme and the backup folder D:\Sauvegarde, where a first backup has
// put the bases as they were (their old content); the program's bases then changed (their new
// content), and BIG.mdb was left by a killed "Effacer" with its hot journal.
class Kills : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        programme = root.filePath(QStringLiteral("Programme"));
        cle = root.filePath(QStringLiteral("cle"));
        sauvegarde = cle + QStringLiteral("/Sauvegarde");
        intact = root.filePath(QStringLiteral("intact"));
        QDir().mkpath(sauvegarde);
        QDir().mkpath(programme);
        QDir().mkpath(intact + QStringLiteral("/cle"));
        test_support::makeCardBase(programme + QStringLiteral("/BIG.mdb"), 32767, 150);
        test_support::makeCardBase(programme + QStringLiteral("/CUISINE.mdb"), 300);
        test_support::makeCardBase(programme + QStringLiteral("/FAMILLE.MDB"), 40);
        {
            const test_support::FixtureConnection modele(programme + QStringLiteral("/Base.kov"));
            modele.exec(test_support::cuisineSchema());
        }
        put(programme + QStringLiteral("/AGNEAU.txt"), "AGNEAU\r\n");
        put(programme + QStringLiteral("/Sauve.kov"),
            "01/12/2024\r\nD:\\\r\nSauvegarde\r\nC:\\Programme\r\n");
        QByteArray picture(2048, Qt::Uninitialized);
        for (int i = 0; i < kPictures; ++i) {
            QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(picture.data()),
                                                  picture.size() / 4);
            put(programme + QStringLiteral("/Images/RECETTE %1.jpg").arg(i), picture);
        }
        files::setDrive(u'C', root.path());
        files::setDrive(u'D', cle);
        files::setProgramFolder(programme);
        for (const QString& base : kBases) {
            oldCards[base] = cardsOf(programme + u'/' + base);
        }
        ASSERT_EQ(oldCards[QStringLiteral("BIG.mdb")].size(), 32767);

        // The first backup: the old content in the backup folder, kept aside.
        ASSERT_EQ(play(Operation::Backup), Outcome::Finished);
        ASSERT_EQ(cardsOf(sauvegarde + QStringLiteral("/BIG.mdb")).size(), 32767);
        for (const QString& base : kBases) {
            copyOver(sauvegarde + u'/' + base, intact + QStringLiteral("/cle/") + base);
        }
        // That backup was made on another day than the ones killed.
        oldMarker = lines(programme + QStringLiteral("/Sauve.kov"));
        oldMarker[0] = QStringLiteral("01/12/2024");
        for (const QString& marker : {programme, sauvegarde}) {
            put(marker + QStringLiteral("/Sauve.kov"),
                oldMarker.join(QStringLiteral("\r\n")).toLatin1());
        }

        // The new content, committed; then the uncommitted deletion of the killed "Effacer".
        for (const auto& [base, sql] : std::map<QString, const char*>{
                 {QStringLiteral("BIG.mdb"), "DELETE FROM Cuisine WHERE Numero > 32700"},
                 {QStringLiteral("CUISINE.mdb"),
                  "INSERT INTO Cuisine (Numero, Categorie, Titre) VALUES (301, 'DES', 'FLAN')"},
                 {QStringLiteral("FAMILLE.MDB"), "DELETE FROM Cuisine WHERE Numero <= 5"},
                 {QStringLiteral("Base.kov"), "CREATE TABLE Notes (Texte TEXT)"}}) {
            test_support::FixtureConnection(programme + u'/' + base).exec(QString::fromUtf8(sql));
        }
        for (const QString& base : kBases) {
            newCards[base] = cardsOf(programme + u'/' + base);
        }
        newCards[QStringLiteral("Base.kov")] << QStringLiteral("(the table Notes)");
        test_support::leaveHotJournal(programme + QStringLiteral("/BIG.mdb"));
        for (const QString& base : kBases) {
            copyOver(programme + u'/' + base, intact + u'/' + base);
        }
        copyOver(programme + QStringLiteral("/BIG.mdb-journal"),
                 intact + QStringLiteral("/BIG.mdb-journal"));
    }
    void TearDown() override {
        platform::desktop::resetSession();
        platform::desktop::setDesktop(nullptr);
        files::resetDrives();
    }

    enum class Operation { Backup, Restore };
    enum class Outcome { Finished, Killed, Failed };

    // Plays the operation through the window in a child process, which is killed `delay` after
    // the user's command, unless it has ended by then. A negative delay lets it run to its end.
    Outcome play(Operation operation, std::chrono::microseconds delay = {}, bool kill = false) {
        int started[2];
        if (::pipe(started) != 0) {
            return Outcome::Failed;
        }
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(started[0]);
            platform::headless::HeadlessDesktop desktop{transcript};
            platform::desktop::setDesktop(&desktop);
            platform::desktop::resetSession();
            Donnees::reset();
            platform::desktop::runEvent([] { forms::Load<KovDepart>(); });
            platform::desktop::runEvent([] { forms::Instance<KovDepart>().Sauve_Click(); });
            KovSauvegarde& fenetre = forms::Instance<KovSauvegarde>();
            fenetre.Text1.Text = QStringLiteral("D:\\Sauvegarde");
            desktop.queueAnswer(platform::desktop::vbYes);
            const char byte = 1;
            [[maybe_unused]] const ssize_t n = ::write(started[1], &byte, 1);
            if (operation == Operation::Backup) {
                platform::desktop::runEvent([&] { fenetre.Sauve_Click(); });
                ::_exit(fenetre.Text1.Text == QStringLiteral("C'EST FINI") ? 0 : 1);
            }
            platform::desktop::runEvent([&] { fenetre.Restor_Click(); });
            ::_exit(forms::Instances::isLoaded<KovSauvegarde>() ? 1 : 0);
        }
        ::close(started[1]);
        char byte = 0;
        [[maybe_unused]] const ssize_t n = ::read(started[0], &byte, 1);
        ::close(started[0]);
        if (kill) {
            std::this_thread::sleep_for(delay);
            ::kill(child, SIGKILL);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) {
            return Outcome::Killed;
        }
        return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? Outcome::Finished : Outcome::Failed;
    }

    // How long the operation takes here, from the user's command to its end.
    std::chrono::microseconds duration(Operation operation) {
        QElapsedTimer timer;
        timer.start();
        EXPECT_EQ(play(operation), Outcome::Finished);
        return std::chrono::microseconds(timer.nsecsElapsed() / 1000);
    }

    // Kills the operation at random moments until `kKills` kills have landed before its end;
    // `before` runs ahead of each, `check` after each.
    void killRepeatedly(Operation operation, const std::function<void()>& before,
                        const std::function<void()>& check) {
        before();
        const auto whole = duration(operation);
        const quint32 seed = QRandomGenerator::global()->generate();
        SCOPED_TRACE(testing::Message()
                     << "seed " << seed << ", operation of " << whole.count() / 1000 << " ms");
        QRandomGenerator random(seed);
        int landed = 0;
        for (int attempt = 0; landed < kKills && attempt < 3 * kKills; ++attempt) {
            before();
            const auto delay = std::chrono::microseconds(random.bounded(qint64(whole.count())));
            const Outcome outcome = play(operation, delay, true);
            ASSERT_NE(outcome, Outcome::Failed) << "the operation failed on its own";
            landed += outcome == Outcome::Killed ? 1 : 0;
            SCOPED_TRACE(testing::Message() << "killed after " << delay.count() << " µs");
            check();
            if (HasFatalFailure()) {
                return;
            }
        }
        EXPECT_GE(landed, kKills) << "kills that landed before the end of the operation";
        RecordProperty("kills", landed);
        RecordProperty("operation_ms", static_cast<int>(whole.count() / 1000));
    }

    // Each base of `folder` whole, holding one of the contents `allowed` gives it.
    void expectBasesIn(const QString& folder,
                       const std::vector<const std::map<QString, QStringList>*>& allowed) {
        for (const QString& base : kBases) {
            const QString path = folder + u'/' + base;
            ASSERT_EQ(integrityOf(path), "ok") << path.toStdString();
            QStringList cards = cardsOf(path);
            EXPECT_TRUE(programOpens(path, cards.size())) << path.toStdString();
            if (base == QStringLiteral("Base.kov") && tableNotes(path)) {
                cards << QStringLiteral("(the table Notes)");
            }
            bool known = false;
            for (const auto* content : allowed) {
                known = known || cards == content->at(base);
            }
            EXPECT_TRUE(known) << path.toStdString() << ": " << cards.size() << " cards";
            EXPECT_FALSE(QFile::exists(path + QStringLiteral("-journal")) && folder == sauvegarde)
                << "a journal in the backup folder";
        }
    }

    // Whether the program opens the base and finds `count` recipes there.
    static bool programOpens(const QString& path, qsizetype count) {
        bool opens = false;
        platform::ignoreErrors([&] {
            auto db = platform::data::DBEngine::OpenDatabase(path);
            auto rs = db.OpenRecordset(QStringLiteral("Select * from Cuisine"));
            if (count > 0) {
                rs.MoveLast();
            }
            opens = count == 0 ? rs.Eof() : rs.RecordCount() == count;
            db.Close();
        });
        return opens;
    }

    static bool tableNotes(const QString& path) {
        const test_support::FixtureConnection base(path);
        sqlite3_stmt* statement = nullptr;
        const bool found = sqlite3_prepare_v2(base.handle(), "SELECT * FROM Notes", -1, &statement,
                                              nullptr) == SQLITE_OK;
        sqlite3_finalize(statement);
        return found;
    }

    static QStringList lines(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly)
                   ? QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"))
                   : QStringList{QStringLiteral("<absent>")};
    }

    // The program as a user starts it, on its folder.
    void startTheProgram() {
        put(root.filePath(QStringLiteral("demarrage.script")), "folder Programme\nstart\n");
        QProcess recette;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("RECETTE_LECTEURS"),
                           QStringLiteral("C=%1;D=%2").arg(root.path(), cle));
        recette.setProcessEnvironment(environment);
        recette.start(
            QStringLiteral(RECETTE_EXE),
            {QStringLiteral("--script"), root.filePath(QStringLiteral("demarrage.script"))});
        ASSERT_TRUE(recette.waitForFinished(60000));
        EXPECT_EQ(recette.exitCode(), 0) << recette.readAllStandardOutput().toStdString();
    }

    QTemporaryDir root;
    QString programme;
    QString cle;
    QString sauvegarde;
    QString intact;  // the bases as the fixture made them, to start each play from
    std::map<QString, QStringList> oldCards;
    std::map<QString, QStringList> newCards;
    QStringList oldMarker;
    QStringList ignored;
    platform::headless::Transcript transcript{[this](const QString& l) { ignored << l; }};
};

TEST_F(Kills, a_backup_killed_anywhere_leaves_every_base_whole_old_or_new) {
    // Each play starts from the old backup and from BIG.mdb with its hot journal.
    const auto before = [&] {
        for (const QString& base : kBases) {
            copyOver(intact + QStringLiteral("/cle/") + base, sauvegarde + u'/' + base);
        }
        copyOver(intact + QStringLiteral("/BIG.mdb"), programme + QStringLiteral("/BIG.mdb"));
        copyOver(intact + QStringLiteral("/BIG.mdb-journal"),
                 programme + QStringLiteral("/BIG.mdb-journal"));
        put(programme + QStringLiteral("/Sauve.kov"),
            oldMarker.join(QStringLiteral("\r\n")).toLatin1());
    };
    const auto check = [&] {
        expectBasesIn(sauvegarde, {&oldCards, &newCards});
        expectBasesIn(programme, {&newCards});
        // The marker tells the old backup, or the new one once it is whole.
        const QStringList marker = lines(programme + QStringLiteral("/Sauve.kov"));
        if (marker != oldMarker) {
            EXPECT_EQ(marker.mid(1), oldMarker.mid(1)) << marker.join(u'|').toStdString();
            expectBasesIn(sauvegarde, {&newCards});
            EXPECT_EQ(lines(sauvegarde + QStringLiteral("/Sauve.kov")), marker);
        }
    };
    killRepeatedly(Operation::Backup, before, check);

    // The next backup finds the working files the killed ones left, and removes them.
    before();
    EXPECT_EQ(play(Operation::Backup), Outcome::Finished);
    EXPECT_EQ(workingFiles(sauvegarde), QStringList());
    expectBasesIn(sauvegarde, {&newCards});
    startTheProgram();
    EXPECT_EQ(workingFiles(programme), QStringList());
}

TEST_F(Kills, a_restore_killed_anywhere_leaves_every_base_whole_old_or_new) {
    for (const QString& base : kBases) {
        copyOver(intact + QStringLiteral("/cle/") + base, sauvegarde + u'/' + base);
    }
    // Each play starts from the program's new bases, BIG.mdb with its hot journal.
    const auto before = [&] {
        for (const QString& base : kBases) {
            copyOver(intact + u'/' + base, programme + u'/' + base);
        }
        copyOver(intact + QStringLiteral("/BIG.mdb-journal"),
                 programme + QStringLiteral("/BIG.mdb-journal"));
    };
    const auto check = [&] {
        expectBasesIn(programme, {&newCards, &oldCards});
        expectBasesIn(sauvegarde, {&oldCards});
    };
    killRepeatedly(Operation::Restore, before, check);

    const QStringList left = workingFiles(programme);
    startTheProgram();
    EXPECT_EQ(workingFiles(programme), QStringList())
        << "left by the kills: " << left.join(u' ').toStdString();
}

}  // namespace
