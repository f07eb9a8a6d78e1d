// A backup or a restore that fails, at any copy or by a killed process, loses nothing of the
// program folder: the user is told which file stopped it, and the base still opens.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "fixture.h"

using namespace backup_test;

namespace {

// A folder that refuses new files while this lives: its permission bits for a user, its
// immutable flag for root, whom permission bits do not stop.
class ReadOnlyFolder {
public:
    // When not root, clearing the write bits with chmod 0555 is enough. Root ignores those bits,
    // so for root the directory's immutable inode flag is set instead. made_ is true only if the
    // chosen step fully succeeded. Setting that flag needs the CAP_LINUX_IMMUTABLE capability and
    // a filesystem that supports it. Without either, made_ stays false and the test that uses this
    // skips.
    explicit ReadOnlyFolder(const QString& path) : path_(QFile::encodeName(path)) {
        if (::geteuid() != 0) {
            made_ = ::chmod(path_.constData(), 0555) == 0;
            return;
        }
        // The inode-flag ioctls work on a file descriptor, so the directory itself is opened
        // read-only.
        const int fd = ::open(path_.constData(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        // Because of the && short-circuit, the comma expression that adds FS_IMMUTABLE_FL and
        // writes the flags back runs only after open and FS_IOC_GETFLAGS succeed. The other flags
        // already on the inode are kept as read.
        made_ = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
                (flags |= FS_IMMUTABLE_FL, ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
        // The flag stays on the inode after the descriptor is closed, so the descriptor is closed
        // on every path.
        if (fd >= 0) {
            ::close(fd);
        }
    }
    // Undoes the lock, so the fixture's temporary tree can be deleted afterwards. An immutable
    // directory refuses removal of its entries even to root. A user gets 0755 back, whatever the
    // mode was before.
    ~ReadOnlyFolder() {
        if (::geteuid() != 0) {
            ::chmod(path_.constData(), 0755);
            return;
        }
        const int fd = ::open(path_.constData(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            // Only the immutable bit is cleared; the other flags read back are written unchanged.
            flags &= ~FS_IMMUTABLE_FL;
            ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        if (fd >= 0) {
            ::close(fd);
        }
    }
    // Tests check this and skip instead of failing when the folder could not be locked.
    bool made() const { return made_; }

private:
    QByteArray path_;
    bool made_ = false;
};

// A fault hook that raises `number` at the `nth` (from 1) `operation` whose path ends in
// `suffix`.
files::FaultHook failAt(std::string operation, int nth, int number = platform::err::DiskFull) {
    // The counter lives behind a shared_ptr so that every copy of the returned hook counts on the
    // same number. Each failAt call starts its own count at zero.
    auto seen = std::make_shared<int>(0);
    return [=](std::string_view op, const QString& path) {
        // The count rises only for calls whose op matches, because of the short-circuit. For
        // failAt("copy", 3), the first two copies pass, the third throws, and later copies (count
        // 4, 5, …) pass again, so exactly one fault is raised.
        if (op == operation && ++*seen == nth) {
            // The text carries "disque plein" and the file's Windows name. The tests look for both
            // in the message the user sees.
            throw platform::Error(number,
                                  QStringLiteral("disque plein : ") + files::windowsName(path));
        }
    };
}

TEST_F(Sauvegarde, a_read_only_backup_folder_stops_the_backup_and_changes_nothing) {
    // This is the folder that the window's Text1 names as D:\Sauvegarde\Recettes.
    ReadOnlyFolder readOnly(cle + QStringLiteral("/Sauvegarde/Recettes"));
    if (!readOnly.made()) {
        GTEST_SKIP() << "this system cannot make a folder read-only for this user";
    }
    // The snapshot is taken before the window opens, so any change made by the failed backup, such
    // as the marker, shows up in the final comparison.
    const Snapshot before = snapshot(programme);
    KovSauvegarde& fenetre = openWindow();
    act([&] { fenetre.Sauve_Click(); });

    ASSERT_EQ(messages().size(), 1) << lines.join(u'\n').toStdString();
    // Its first write there, the mark of a backup begun, is refused.
    EXPECT_TRUE(messages()[0].contains(QStringLiteral("n'a pas pu se terminer")))
        << messages()[0].toStdString();
    // The expected text has doubled backslashes because the transcript doubles each backslash.
    // "D:\\\\Sauvegarde" in the source is D:\\Sauvegarde in the string.
    EXPECT_TRUE(
        messages()[0].contains(QStringLiteral("Permission refusée : impossible d'écrire "
                                              "D:\\\\Sauvegarde\\\\Recettes\\\\Sauve.kov")));
    EXPECT_EQ(fenetre.Text1.Text, QStringLiteral("D:\\Sauvegarde\\Recettes"));
    EXPECT_TRUE(fenetre.Sauve.Visible && fenetre.Restor.Visible && fenetre.Qite.Visible)
        << "the window is ready for another choice";
    EXPECT_EQ(snapshot(programme), before) << "the marker got its lines back";
    EXPECT_TRUE(baseOpens());
}

TEST_F(Sauvegarde, a_backup_failing_half_way_says_where_and_loses_nothing) {
    // Each case names the file operation to fail, which occurrence of it (counting from 1), and a
    // substring the single message must hold. The third copy being CUISINE.mdb and the sixth being
    // Images\SOUPE.jpg reflects the order in which the backup copies files.
    const struct {
        const char* operation;
        int nth;
        const char* message;
    } cases[] = {
        {"copy", 3, "s'est arrêtée sur le fichier C:\\\\Programme\\\\CUISINE.mdb"},
        {"copy", 6, "s'est arrêtée sur le fichier C:\\\\Programme\\\\Images\\\\SOUPE.jpg"},
        {"flush", 1, "n'a pas pu se terminer"},
        {"write", 1, "n'a pas pu se terminer"},  // the marker of a backup begun
        {"write", 2, "n'a pas pu se terminer"},  // its date, once the copies are on the disk
        {"write", 3, "n'a pas pu se terminer"},  // the program folder's marker
    };
    // The snapshot is taken once, so every case must leave the program folder exactly as it was
    // before any of them.
    const Snapshot before = snapshot(programme);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.operation) + " " + std::to_string(c.nth));
        // Clearing the transcript means messages() sees only this case's output.
        lines.clear();
        KovSauvegarde& fenetre = openWindow();
        // Each case gets a fresh failAt counter. The hook is cleared right after the click, so
        // neither the checks nor the next case run under a fault.
        files::setFaultHook(failAt(c.operation, c.nth));
        act([&] { fenetre.Sauve_Click(); });
        files::setFaultHook({});

        ASSERT_EQ(messages().size(), 1) << lines.join(u'\n').toStdString();
        EXPECT_TRUE(messages()[0].contains(QString::fromUtf8(c.message)))
            << messages()[0].toStdString();
        // failAt's error text always holds "disque plein", so this shows the underlying error
        // reaches the user alongside the summary.
        EXPECT_TRUE(messages()[0].contains(QStringLiteral("disque plein")));
        EXPECT_NE(fenetre.Text1.Text, QStringLiteral("C'EST FINI"));
        EXPECT_FALSE(fenetre.Frame1.Visible);
        EXPECT_EQ(snapshot(programme), before);
        EXPECT_TRUE(baseOpens());
        // Closing the window lets the next openWindow start from a fresh one.
        act([&] { fenetre.Qite_Click(); });
    }
    // Nothing was left behind that the next backup would trip on.
    lines.clear();
    // A clean backup after all the faults must succeed without a message. The folder it fills must
    // hold as many files as the program folder, so no working file from a failed run remains.
    KovSauvegarde& fenetre = openWindow();
    act([&] { fenetre.Sauve_Click(); });
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(fenetre.Text1.Text, QStringLiteral("C'EST FINI"));
    const Snapshot copy = snapshot(cle + QStringLiteral("/Sauvegarde/Recettes"));
    EXPECT_EQ(copy.size(), before.size()) << "every file once, no temporary one";
    EXPECT_EQ(copy.at(QStringLiteral("Images/TARTE.jpg")), "TARTE.jpg");
}

TEST_F(Restauration, a_restore_failing_half_way_keeps_every_file_whole_and_the_base_opens) {
    KovSauvegarde& fenetre = openWindow();
    // Answers the restore confirmation, which becomes messages()[0]; the failure report is
    // messages()[1].
    desktop.queueAnswer(platform::desktop::vbYes);
    // Failing the second copy leaves AGNEAU.txt restored and CUISINE.mdb refused.
    files::setFaultHook(failAt("copy", 2));  // AGNEAU.txt restored, CUISINE.mdb refused
    act([&] { fenetre.Restor_Click(); });
    files::setFaultHook({});

    ASSERT_EQ(messages().size(), 2) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(messages()[1].contains(
        QStringLiteral("s'est arrêtée sur le fichier D:\\\\Sauvegarde\\\\Recettes\\\\CUISINE.mdb")))
        << messages()[1].toStdString();
    const Snapshot after = snapshot(programme);
    EXPECT_EQ(after.at(QStringLiteral("AGNEAU.txt")), "AGNEAU restauré\r\n");
    // CUISINE.mdb still holds its program-folder 3 recipes, not the backup's 7, so the refused
    // copy left it whole. FAMILLE.MDB, never reached, keeps 1.
    EXPECT_EQ(recipesIn(programme + QStringLiteral("/CUISINE.mdb")), 3);
    EXPECT_EQ(recipesIn(programme + QStringLiteral("/FAMILLE.MDB")), 1);
    // Eight files, the same count as before the restore, so no temporary file remains.
    EXPECT_EQ(after.size(), 8u) << "no temporary file left";
    EXPECT_TRUE(baseOpens());
    // Even after a failed restore, the backup window is unloaded and the main window is shown.
    EXPECT_FALSE(forms::Instances::isLoaded<KovSauvegarde>());
    EXPECT_TRUE(forms::Instance<KovDepart>().Visible);
}

TEST_F(Restauration, a_restore_killed_at_any_copy_leaves_bases_that_open) {
    for (int nth = 1; nth <= 3; ++nth) {
        SCOPED_TRACE(nth);
        // Each kill point runs in its own child process. The parent then inspects what the dead
        // process left on disk. The loop does not reset the folders, so each kill starts from what
        // the previous one left.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            KovSauvegarde& fenetre = openWindow();
            desktop.queueAnswer(platform::desktop::vbYes);
            files::setFaultHook([nth, seen = 0](std::string_view op, const QString&) mutable {
                if (op == "copy" && ++seen == nth) {
                    // _exit skips destructors and atexit handlers, so nothing cleans up after the
                    // interrupted copy, as with a killed process.
                    _exit(9);
                }
            });
            fenetre.Restor_Click();
            // Reached only if the restore ended before the nth copy; the parent then sees status 0
            // instead of 9.
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 9) << "the process died at that copy";
        const long cuisine = recipesIn(programme + QStringLiteral("/CUISINE.mdb"));
        const long famille = recipesIn(programme + QStringLiteral("/FAMILLE.MDB"));
        // Whatever copy was cut, each base holds either its program-folder count (3, 1) or its
        // backup count (7, 5), never a partial mix.
        EXPECT_TRUE(cuisine == 3 || cuisine == 7) << cuisine;
        EXPECT_TRUE(famille == 1 || famille == 5) << famille;
    }
}

TEST_F(Restauration, a_restore_refuses_a_backup_folder_without_base_and_changes_nothing) {
    // With both bases gone from the backup folder, the restore must refuse before asking anything,
    // so no answer is queued and one message is expected.
    QFile::remove(cle + QStringLiteral("/Sauvegarde/Recettes/CUISINE.mdb"));
    QFile::remove(cle + QStringLiteral("/Sauvegarde/Recettes/FAMILLE.MDB"));
    const Snapshot before = snapshot(programme);
    KovSauvegarde& fenetre = openWindow();
    act([&] { fenetre.Restor_Click(); });
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].contains(QStringLiteral("ne contient aucune base")));
    EXPECT_EQ(snapshot(programme), before);
    EXPECT_TRUE(fenetre.Restor.Visible) << "the window stays for another choice";
    EXPECT_TRUE(baseOpens()) << "the base was never closed";
}

// A first use writes a marker naming the folder it proposes (C:\ in older versions), as does a
// backup into that folder. A restore from there needs a backup finished there, which leaves in
// that folder its dated copy of the marker, naming it.
TEST_F(Restauration, a_restore_from_the_first_use_folder_needs_a_backup_finished_there) {
    const struct {
        const char* folder;  // under C:, as the marker spells it
        const char* path;    // under the root
    } folders[] = {{"", ""}, {"Sauvegarde Recette", "Sauvegarde Recette/"}};
    // A marker's first line is its date. An empty date marks a backup begun but not finished. The
    // second case names D:\Sauvegarde\Recettes, a different folder.
    const struct {
        const char* what;
        const char* marker;  // the folder's Sauve.kov, %1 standing for its rest of path, or none
        bool restored;
    } cases[] = {
        {"no marker there", nullptr, false},
        {"the marker of a backup elsewhere",
         "01/12/2024\r\nD:\\\r\nSauvegarde\\Recettes\r\nC:\\Programme\r\n", false},
        {"the marker of a backup begun there", "\r\nC:\\\r\n%1\r\nC:\\Programme\r\n", false},
        {"the marker of a backup finished there", "01/12/2024\r\nC:\\\r\n%1\r\nC:\\Programme\r\n",
         true},
    };
    for (const auto& f : folders) {
        const QString rest = QString::fromUtf8(f.folder);
        const QString where = root.path() + u'/' + QString::fromUtf8(f.path);
        // This candidate base has 7 recipes, so a restore from it is visible against the program's
        // 3.
        makeBase(where + QStringLiteral("CUISINE.mdb"), 7);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " in C:\\" + f.folder);
            platform::desktop::resetSession();
            // Close is wrapped because no base may be open. With reset, each case starts with no
            // base open.
            platform::ignoreErrors([] { Donnees::Db.Close(); });
            Donnees::reset();
            put(programme + QStringLiteral("/Sauve.kov"),
                QStringLiteral("01/12/2024\r\nC:\\\r\n%1\r\nC:\\Programme\r\n").arg(rest).toUtf8());
            QFile::remove(programme + QStringLiteral("/CUISINE.mdb"));
            // The program's base is rebuilt with 3 recipes, so a restore in an earlier case does
            // not carry over.
            makeBase(programme + QStringLiteral("/CUISINE.mdb"), 3);
            // The previous case's marker is removed first, so the no-marker case really has none.
            QFile::remove(where + QStringLiteral("Sauve.kov"));
            if (c.marker != nullptr) {
                put(where + QStringLiteral("Sauve.kov"),
                    QString::fromUtf8(c.marker).replace(QStringLiteral("%1"), rest).toUtf8());
            }
            lines.clear();
            KovSauvegarde& fenetre = openWindow();
            // The confirmation is answered only where a restore is expected. Otherwise the single
            // message is the "Aucune sauvegarde" notice.
            if (c.restored) {
                desktop.queueAnswer(platform::desktop::vbYes);
            }
            act([&] { fenetre.Restor_Click(); });
            ASSERT_EQ(messages().size(), 1) << lines.join(u'\n').toStdString();
            if (c.restored) {
                EXPECT_TRUE(
                    messages()[0].contains(QStringLiteral("Restaurer la sauvegarde du 01/12/2024")))
                    << messages()[0].toStdString();
                EXPECT_EQ(recipesIn(programme + QStringLiteral("/CUISINE.mdb")), 7);
                EXPECT_FALSE(forms::Instances::isLoaded<KovSauvegarde>());
            } else {
                EXPECT_TRUE(messages()[0].contains(QStringLiteral("Aucune sauvegarde")))
                    << messages()[0].toStdString();
                EXPECT_EQ(recipesIn(programme + QStringLiteral("/CUISINE.mdb")), 3);
                // After a refusal the window stays loaded, so it is closed here. A successful
                // restore has already unloaded it.
                act([&] { fenetre.Qite_Click(); });
            }
            EXPECT_TRUE(baseOpens());
        }
    }
}

// A listed name that reads as a path ("..\X" names a file beside the folder, "C:X" one of drive
// C:) is refused, with a message naming it, before any copy: nothing outside the program folder
// and the backup folder is read or written through it, and the program folder is unchanged.
TEST_F(Restauration, a_listed_name_that_reads_as_a_path_is_refused_by_backup_and_restore) {
    const QString b = cle + QStringLiteral("/Sauvegarde/Recettes");
    // What such names would reach, each with bytes of its own.
    const QString outside[] = {
        root.filePath(QStringLiteral("VOISIN.mdb")), root.filePath(QStringLiteral("PRECIEUX.txt")),
        cle + QStringLiteral("/Sauvegarde/VOISIN.mdb"), programme + QStringLiteral("/VOISIN.jpg"),
        b + QStringLiteral("/VOISIN.jpg")};
    // Each outside file holds its own path as bytes, so an overwrite or a copy of another file's
    // bytes shows up as a change.
    for (const QString& file : outside) {
        put(file, QFile::encodeName(file));
    }
    const struct {
        const char* folder;  // where the entry lies
        const char* name;
        bool backup;  // else restore
    } cases[] = {
        {"Programme", "..\\VOISIN.mdb", true},
        {"Programme", "C:PRECIEUX.txt", true},
        {"Programme/Images", "..\\VOISIN.jpg", true},
        {"cle/Sauvegarde/Recettes", "..\\VOISIN.mdb", false},
        {"cle/Sauvegarde/Recettes", "C:PRECIEUX.txt", false},
    };
    for (const auto& c : cases) {
        const QString name = QString::fromUtf8(c.name);
        SCOPED_TRACE(std::string(c.folder) + " " + c.name);
        // On Linux, backslash and colon are ordinary filename characters, so this creates one file
        // whose name is literally like "..\VOISIN.mdb".
        const QString entry = root.filePath(QString::fromUtf8(c.folder)) + u'/' + name;
        put(entry, "an entry with a strange name");
        const Snapshot before = snapshot(programme);
        lines.clear();
        KovSauvegarde& fenetre = openWindow();
        // The flag picks which button is pressed.
        act([&] { c.backup ? fenetre.Sauve_Click() : fenetre.Restor_Click(); });

        const QString message = messages().join(u'\n');
        EXPECT_EQ(messages().size(), 1) << lines.join(u'\n').toStdString();
        // The transcript doubles each backslash.
        const QString named =
            QStringLiteral("« %1 » se lit comme un chemin")
                .arg(QString(name).replace(QStringLiteral("\\"), QStringLiteral("\\\\")));
        EXPECT_TRUE(message.contains(named)) << message.toStdString();
        EXPECT_TRUE(message.contains(c.backup ? QStringLiteral("rien n'a été copié")
                                              : QStringLiteral("rien n'a été restauré")))
            << message.toStdString();
        // Every file the strange name could reach must still hold its own path.
        for (const QString& file : outside) {
            QFile read(file);
            ASSERT_TRUE(read.open(QIODevice::ReadOnly)) << file.toStdString();
            EXPECT_EQ(read.readAll().toStdString(), file.toStdString()) << "changed";
        }
        EXPECT_TRUE(snapshot(programme) == before) << "the program folder is as it was";
        EXPECT_TRUE(baseOpens());
        EXPECT_NE(fenetre.Text1.Text, QStringLiteral("C'EST FINI"));
        EXPECT_TRUE(fenetre.Sauve.Visible && fenetre.Restor.Visible)
            << "the window is ready for another choice";
        act([&] { fenetre.Qite_Click(); });
        // Removing the entry means the next case is refused for its own strange name alone.
        QFile::remove(entry);
    }
}

TEST_F(Restauration, the_main_window_comes_back_counting_the_restored_base) {
    KovSauvegarde& fenetre = openWindow();
    desktop.queueAnswer(platform::desktop::vbYes);
    // After a successful restore, the only message is the confirmation question.
    act([&] { fenetre.Restor_Click(); });
    EXPECT_EQ(messages().size(), 1) << "the question alone: " << lines.join(u'\n').toStdString();
    KovDepart& depart = forms::Instance<KovDepart>();
    EXPECT_TRUE(depart.Visible);
    // The main window counts the restored base's 7 recipes, not the program folder's 3.
    EXPECT_EQ(depart.Label2.Caption, QStringLiteral("Nombre de Recettes  7"));
    EXPECT_EQ(Donnees::NbRecettes, 7);
}

TEST_F(Restauration, a_restored_base_that_cannot_be_read_sends_back_to_the_list_of_the_bases) {
    // A database of SQLite's, but without the recipe table.
    const QString copie = cle + QStringLiteral("/Sauvegarde/Recettes/CUISINE.mdb");
    QFile::remove(copie);
    // A valid SQLite file without the Cuisine table copies fine but fails when the restored base
    // is opened.
    test_support::FixtureConnection(copie).exec(QStringLiteral("CREATE TABLE Autre (x)"));
    KovSauvegarde& fenetre = openWindow();
    desktop.queueAnswer(platform::desktop::vbYes);
    act([&] { fenetre.Restor_Click(); });
    ASSERT_EQ(messages().size(), 2) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(messages()[1].contains(
        QStringLiteral("La base CUISINE.mdb restaurée ne peut pas être lue.")))
        << messages()[1].toStdString();
    KovDepart& depart = forms::Instance<KovDepart>();
    EXPECT_TRUE(depart.Visible);
    // The main window falls back to its list of bases, with the recipe count hidden.
    EXPECT_TRUE(depart.File1.Visible) << "the list of the bases";
    EXPECT_FALSE(depart.Label2.Visible);
    EXPECT_FALSE(forms::Instances::isLoaded<KovSauvegarde>());
}

TEST_F(Restauration, backup_and_restore_with_no_base_open_end_without_error) {
    // The window is loaded directly, without the main window picking a base, so no base is open.
    act([] { forms::Load<KovSauvegarde>(); });
    KovSauvegarde& fenetre = forms::Instance<KovSauvegarde>();
    act([&] { fenetre.Sauve_Click(); });
    EXPECT_EQ(fenetre.Text1.Text, QStringLiteral("C'EST FINI"));
    act([&] { fenetre.Qite_Click(); });
    desktop.queueAnswer(platform::desktop::vbYes);
    // Load returns the new instance after Qite closed the old one. The restore brings back the
    // backup just made, with its 3 recipes.
    act([] { forms::Load<KovSauvegarde>().Restor_Click(); });
    EXPECT_EQ(messages().size(), 1) << "the question alone: " << lines.join(u'\n').toStdString();
    // Restoring with no base open leaves no database set afterwards.
    EXPECT_FALSE(Donnees::Db.isSet());
    EXPECT_EQ(recipesIn(programme + QStringLiteral("/CUISINE.mdb")), 3)
        << "the backup just made was restored";
    EXPECT_TRUE(forms::Instance<KovDepart>().Visible);
}

}  // namespace
