// A new card stored in a base whose last number leaves no room, killed at each change of its
// commit: the cards numbered anew and the card added are one change, so the base always passes
// its integrity check and holds the cards as before, or all of them renumbered with the new one.
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>

#include "crash_vfs.h"
#include "editor/kov_general.h"
#include "fixture.h"
#include "sqlite_fixture.h"

namespace {

using editor_test::Fiche;

constexpr int Tue = 9;  // the exit status of a child ended on purpose

class EnregFault : public editor_test::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        for (int n = 1; n <= 30; ++n) {
            avant_.push_back({n, "DES", QStringLiteral("RECETTE %1").arg(n)});
        }
        avant_.back().numero = 70000;
        makeBase(avant_);
        apres_ = avant_;
        apres_.back().numero = 30;
        Fiche nouvelle{31, "DES", QStringLiteral("FAR BRETON")};
        nouvelle.tempPrepa.clear();
        nouvelle.tempCuisson = nouvelle.vin = QStringLiteral("?");
        nouvelle.difficulte = QStringLiteral("a");
        nouvelle.ingrediant = QStringLiteral("Pruneaux\r\n");
        apres_.push_back(nouvelle);
        ASSERT_TRUE(QFile::copy(basePath(), path(QStringLiteral("intacte.mdb"))));
    }

    void restaure() {
        QFile::remove(basePath());
        QFile::remove(basePath() + QStringLiteral("-journal"));
        ASSERT_TRUE(QFile::copy(path(QStringLiteral("intacte.mdb")), basePath()));
    }

    // In a child process, the editor of DESSERT stores a new card, the process ending just
    // before change `changement` of the files (never with 0). Returns the child's exit status
    // and, through `changements`, the changes the whole store made.
    int joue(long changement, long* changements = nullptr) {
        int tube[2];
        EXPECT_EQ(pipe(tube), 0);
        const pid_t fils = fork();
        if (fils == 0) {
            close(tube[0]);
            test_support::installCrashVfs();
            KovGeneral& editeur = openEditor(QStringLiteral("DES"), QStringLiteral("DESSERT"));
            act([&] { editeur.Creer_Click(); });
            editeur.Text1.paste(QStringLiteral("far breton"));
            editeur.Text4.paste(QStringLiteral("a"));
            editeur.Text5.paste(QStringLiteral("Pruneaux\r\n"));
            editeur.Text6.paste(QStringLiteral("Cuire.\r\n"));
            test_support::armCrash(changement, Tue);
            act([&] { editeur.Enreg_Click(); });
            const long total = test_support::crashChanges();
            const ssize_t ecrit = write(tube[1], &total, sizeof total);
            _exit(ecrit == sizeof total ? 0 : 3);
        }
        close(tube[1]);
        int status = -1;
        EXPECT_EQ(waitpid(fils, &status, 0), fils);
        long total = 0;
        if (read(tube[0], &total, sizeof total) == sizeof total && changements != nullptr) {
            *changements = total;
        }
        close(tube[0]);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    void expectSound() const {
        const test_support::FixtureConnection base(basePath());
        sqlite3_stmt* check = nullptr;
        sqlite3_prepare_v2(base.handle(), "PRAGMA integrity_check", -1, &check, nullptr);
        EXPECT_EQ(sqlite3_step(check), SQLITE_ROW);
        EXPECT_EQ(test_support::columnText(check, 0), QStringLiteral("ok"));
        sqlite3_finalize(check);
    }

    std::vector<Fiche> avant_, apres_;
};

TEST_F(EnregFault, a_kill_at_any_change_leaves_the_cards_as_before_or_renumbered_with_the_new) {
    long changements = 0;
    ASSERT_EQ(joue(0, &changements), 0);
    expectSound();
    ASSERT_EQ(readBack(), apres_) << "uninterrupted, the cards are renumbered and one is added";
    ASSERT_GT(changements, 3) << "journal, its sync, the base, its sync, the journal's removal";

    for (long k = 1; k <= changements; ++k) {
        SCOPED_TRACE(k);
        restaure();
        ASSERT_EQ(joue(k), Tue);
        expectSound();
        const std::vector<Fiche> fiches = readBack();
        EXPECT_TRUE(fiches == avant_ || fiches == apres_) << "never a mix";
    }
}

}  // namespace
