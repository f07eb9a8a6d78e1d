// What the tests of the backup window share: a program folder C:\Programme with two bases, side
// files, a marker and three pictures, a backup drive D:, and what the tests read of folders.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <map>

#include "backup/kov_sauvegarde.h"
#include "platform/core/error.h"
#include "platform/data/database.h"
#include "platform/desktop/session.h"
#include "platform/files/faults.h"
#include "platform/files/names.h"
#include "platform/forms/instances.h"
#include "platform/headless/headless_desktop.h"
#include "shell/donnees.h"
#include "shell/kov_depart.h"
#include "sqlite_fixture.h"

namespace backup_test {

namespace files = platform::files;
namespace forms = platform::forms;

using Snapshot = std::map<QString, QByteArray>;

// Every file below `folder`, hidden ones included, with its bytes.
inline Snapshot snapshot(const QString& folder) {
    Snapshot files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        files[QDir(folder).relativeFilePath(path)] = file.readAll();
    }
    return files;
}

inline void put(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

inline void makeBase(const QString& path, int recettes) {
    QDir().mkpath(QFileInfo(path).path());
    const test_support::FixtureConnection base(path);
    base.exec(test_support::cuisineSchema());
    base.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE "
                             "i < %1) INSERT INTO Cuisine SELECT i, 'DES', 'GÂTEAU ' || i, '', "
                             "'?', 'a', '?', 'x', 'y' FROM n;")
                  .arg(recettes));
}

// The number of recipes of a base, or -1 when it does not open as one.
inline long recipesIn(const QString& path) {
    long count = -1;
    platform::ignoreErrors([&] {
        auto db = platform::data::DBEngine::OpenDatabase(path);
        auto rs = db.OpenRecordset(QStringLiteral("Select * from Cuisine"));
        rs.MoveLast();
        count = rs.RecordCount();
        db.Close();
    });
    return count;
}

// C:\Programme, with two bases, side files, a marker and three pictures; D: the backup drive.
class Sauvegarde : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        programme = root.filePath(QStringLiteral("Programme"));
        cle = root.filePath(QStringLiteral("cle"));
        makeBase(programme + QStringLiteral("/CUISINE.mdb"), 3);
        makeBase(programme + QStringLiteral("/FAMILLE.MDB"), 1);
        makeBase(programme + QStringLiteral("/Base.kov"), 0);
        put(programme + QStringLiteral("/AGNEAU.txt"), "AGNEAU\r\n");
        put(programme + QStringLiteral("/Sauve.kov"),
            "01/12/2024\r\nD:\\\r\nSauvegarde\\Recettes\r\nC:\\Programme\r\n");
        for (const char* picture : {"PAS.jpg", "TARTE.jpg", "SOUPE.jpg"}) {
            put(programme + QStringLiteral("/Images/") + QString::fromUtf8(picture), picture);
        }
        QDir().mkpath(cle + QStringLiteral("/Sauvegarde/Recettes"));
        files::setDrive(u'C', root.path());
        files::setDrive(u'D', cle);
        files::setProgramFolder(programme);
        platform::desktop::setDesktop(&desktop);
        platform::desktop::resetSession();
        Donnees::reset();
    }
    void TearDown() override {
        files::setFaultHook({});
        platform::desktop::resetSession();
        platform::ignoreErrors([] { Donnees::Db.Close(); });
        Donnees::reset();
        platform::desktop::setDesktop(nullptr);
        files::resetDrives();
    }

    // The main window with CUISINE.mdb open, then the backup window over it.
    KovSauvegarde& openWindow() {
        act([] { forms::Load<KovDepart>().File1.pick(QStringLiteral("CUISINE.mdb")); });
        act([] { forms::Instance<KovDepart>().Sauve_Click(); });
        return forms::Instance<KovSauvegarde>();
    }
    void act(const std::function<void()>& handler) { platform::desktop::runEvent(handler); }

    QStringList messages() const { return lines.filter(QStringLiteral("msgbox")); }
    bool baseOpens() const {
        bool opens = false;
        platform::ignoreErrors([&] {
            auto rs = Donnees::Db.OpenRecordset(QStringLiteral("Select * from Cuisine"));
            opens = true;
            rs.Close();
        });
        return opens;
    }

    QTemporaryDir root;
    QString programme;
    QString cle;
    QStringList lines;
    platform::headless::Transcript transcript{[this](const QString& l) { lines << l; }};
    platform::headless::HeadlessDesktop desktop{transcript};
};

// The backup folder holds newer versions of the two bases and the text, and its marker.
class Restauration : public Sauvegarde {
protected:
    void SetUp() override {
        Sauvegarde::SetUp();
        const QString b = cle + QStringLiteral("/Sauvegarde/Recettes");
        makeBase(b + QStringLiteral("/CUISINE.mdb"), 7);
        makeBase(b + QStringLiteral("/FAMILLE.MDB"), 5);
        put(b + QStringLiteral("/AGNEAU.txt"), "AGNEAU restauré\r\n");
        put(b + QStringLiteral("/Sauve.kov"),
            "01/12/2024\r\nD:\\\r\nSauvegarde\\Recettes\r\nC:\\Programme\r\n");
    }
};

}  // namespace backup_test
