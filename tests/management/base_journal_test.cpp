// "Supprimer une Base" and "Créer une base" over a name whose base was left by a killed process
// with its journal: the journal goes with the base, and the new base of that name opens empty.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "headless_session.h"
#include "killed_bases.h"
#include "management/kov_creer.h"
#include "management/kov_supprime.h"
#include "platform/files/names.h"
#include "platform/forms/instances.h"
#include "shell/donnees.h"
#include "sqlite_fixture.h"

namespace forms = platform::forms;
using test_support::cardsOf;
using test_support::integrityOf;

namespace {

// Each test gets a temporary program folder holding a Base.kov made from the cuisine schema.
// Donnees is reset before and after so no open base carries over between tests.
class BaseJournal : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        const test_support::FixtureConnection modele(path(QStringLiteral("Base.kov")));
        modele.exec(test_support::cuisineSchema());
        platform::files::setProgramFolder(folder.path());
        // Reset after the program folder changes, so no state from a previous test points at an
        // old folder.
        Donnees::reset();
    }
    void TearDown() override { Donnees::reset(); }

    QString path(const QString& name) const { return folder.filePath(name); }
    // Every file of the folder, hidden ones included, as one text.
    std::string entries() const {
        // Hidden files are listed so that a journal left behind shows in the text compared.
        QStringList names = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
        names.sort();
        return names.join(u' ').toStdString();
    }
    void deleteBase(const QString& name) {
        // The yes answer is queued before the form is driven, so the deletion's confirmation is
        // answered without a user.
        session.desktop.queueAnswer(platform::desktop::vbYes);
        session.act([] { forms::Load<KovSupprime>(); });
        session.act([&] { forms::Instance<KovSupprime>().File1.pick(name); });
        session.act([] { forms::Instance<KovSupprime>().Retour_Click(); });
    }
    // Types a name into Text1 and clicks Command1. Typing "big" yields BIG.MDB, as the expected
    // listing below shows.
    void createBase(const QString& typed) {
        session.act([] { forms::Load<KovCreer>(); });
        session.act([&] {
            forms::Instance<KovCreer>().Text1.Text = typed;
            forms::Instance<KovCreer>().Command1_Click();
        });
    }

    QTemporaryDir folder;
    test_support::HeadlessSession session;
};

TEST_F(BaseJournal, a_base_deleted_after_a_kill_and_made_again_opens_empty) {
    const struct {
        const char* what;
        bool deletedHere;  // else the journal was left alone, its base already gone
    } cases[] = {{"deleted here", true}, {"a journal left alone", false}};
    // Two cases: the base is deleted through the form while its journal is still beside it, or the
    // base is removed by hand and only the journal remains.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test_support::makeCardBase(path(QStringLiteral("BIG.MDB")), 300);
        test_support::leaveHotJournal(path(QStringLiteral("BIG.MDB")));
        if (c.deletedHere) {
            deleteBase(QStringLiteral("BIG.MDB"));
            EXPECT_EQ(entries(), "Base.kov") << "no journal left under its name";
        } else {
            QFile::remove(path(QStringLiteral("BIG.MDB")));
        }

        createBase(QStringLiteral("big"));

        // Either way the new base stands alone; its stale journal is gone.
        EXPECT_EQ(entries(), "BIG.MDB Base.kov");
        EXPECT_EQ(integrityOf(path(QStringLiteral("BIG.MDB"))), "ok");
        // The new base passes the integrity check and holds no cards, so nothing of the old
        // journal was replayed into it.
        EXPECT_EQ(cardsOf(path(QStringLiteral("BIG.MDB"))), QStringList());
        // Removed so the next case starts from the template alone.
        QFile::remove(path(QStringLiteral("BIG.MDB")));
    }
    // No message box titled Recette was shown during any of the cases.
    EXPECT_FALSE(session.lines.join(u'\n').contains(QStringLiteral("msgbox \"Recette\"")))
        << session.lines.join(u'\n').toStdString();
}

// Deleting and making a different base must leave BIG.MDB's journal, and the committed cards it
// protects, untouched.
TEST_F(BaseJournal, a_base_killed_in_a_change_and_kept_holds_its_committed_cards) {
    test_support::makeCardBase(path(QStringLiteral("BIG.MDB")), 300);
    test_support::makeCardBase(path(QStringLiteral("AUTRE.MDB")), 3);
    const QStringList committed = cardsOf(path(QStringLiteral("BIG.MDB")));
    test_support::leaveHotJournal(path(QStringLiteral("BIG.MDB")));

    deleteBase(QStringLiteral("AUTRE.MDB"));
    createBase(QStringLiteral("autre"));

    EXPECT_TRUE(QFile::exists(path(QStringLiteral("BIG.MDB-journal"))))
        << "another base's journal is left for its base";
    EXPECT_EQ(cardsOf(path(QStringLiteral("BIG.MDB"))), committed);
    EXPECT_EQ(integrityOf(path(QStringLiteral("BIG.MDB"))), "ok");
}

}  // namespace
