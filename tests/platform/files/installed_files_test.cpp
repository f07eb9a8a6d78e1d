#include "platform/files/installed_files.h"

#include <sys/stat.h>

#include "fixture.h"
#include "platform/files/working_files.h"

using namespace platform;
using namespace platform::files;
using files_test::errorOf;

namespace {

// An installed tree (prefix/bin, prefix/share/recette) and a home folder, in the fixture.
class InstalledFiles : public files_test::FolderTest {
protected:
    void SetUp() override {
        FolderTest::SetUp();
        QDir().mkpath(path(QStringLiteral("prefix/bin")));
        put(QStringLiteral("prefix/share/recette/Base.kov"), "template");
        put(QStringLiteral("prefix/share/recette/Images/PAS.jpg"), "placeholder");
        put(QStringLiteral("prefix/share/recette/Images/TARTE TATIN.jpg"), "demo picture");
        put(QStringLiteral("prefix/share/recette/AGNEAU.txt"), "lamb");
        put(QStringLiteral("prefix/share/recette/DESSERT.txt"), "dessert");
        put(QStringLiteral("prefix/share/recette/CUISINE.mdb"), "demo base");
        QDir().mkpath(path(QStringLiteral("home")));
    }

    QString shared() const { return path(QStringLiteral("prefix/share/recette")); }
    QString user() const { return path(QStringLiteral("home/Recettes")); }

    // Every entry under the user's folder, hidden ones included, as relative paths.
    QStringList userTree() const {
        QStringList tree;
        for (const QString& name : entries(QStringLiteral("home/Recettes"))) {
            tree << name;
            if (QFileInfo(user() + u'/' + name).isDir()) {
                for (const QString& inner : entries(QStringLiteral("home/Recettes/") + name)) {
                    tree << name + u'/' + inner;
                }
            }
        }
        return tree;
    }
};

TEST_F(InstalledFiles, shared_files_are_found_beside_the_executable_folder_only) {
    put(QStringLiteral("other/share/recette"), "a file, not a folder");
    QDir().mkpath(path(QStringLiteral("other/bin")));
    const struct {
        const char* executableFolder;
        const char* expected;  // relative to the fixture; empty: none
    } cases[] = {
        {"prefix/bin", "prefix/share/recette"},
        {"prefix/bin/", "prefix/share/recette"},
        {"prefix/share/recette", ""},  // no share/recette beside it
        {"other/bin", ""},
        {"absent/bin", ""},
    };
    for (const auto& c : cases) {
        const QString expected =
            *c.expected == '\0' ? QString() : path(QString::fromUtf8(c.expected));
        EXPECT_EQ(
            sharedFolder(path(QString::fromUtf8(c.executableFolder)), QStringLiteral("recette")),
            expected)
            << c.executableFolder;
    }
}

TEST_F(InstalledFiles, a_folder_made_now_gets_every_file_with_the_demo_base_and_no_working_file) {
    fillProgramFolder(shared(), user());
    EXPECT_EQ(userTree(), (QStringList{"AGNEAU.txt", "Base.kov", "CUISINE.mdb", "DESSERT.txt",
                                       "Images", "Images/PAS.jpg", "Images/TARTE TATIN.jpg"}));
    EXPECT_EQ(bytesOf(QStringLiteral("home/Recettes/Base.kov")), "template");
    EXPECT_EQ(bytesOf(QStringLiteral("home/Recettes/Images/PAS.jpg")), "placeholder");
    EXPECT_EQ(bytesOf(QStringLiteral("home/Recettes/CUISINE.mdb")), "demo base");
}

TEST_F(InstalledFiles, an_existing_folder_gets_what_it_lacks_and_nothing_of_the_user_is_replaced) {
    put(QStringLiteral("home/Recettes/Base.kov"), "the user's template");
    put(QStringLiteral("home/Recettes/agneau.TXT"), "the user's lamb, in another case");
    put(QStringLiteral("home/Recettes/images/pas.JPG"), "the user's placeholder");
    put(QStringLiteral("home/Recettes/FAMILLE.mdb"), "the user's base");
    // CUISINE.mdb, the demo base, was deleted by the user; DESSERT.txt was lost.
    fillProgramFolder(shared(), user());
    EXPECT_EQ(userTree(), (QStringList{"Base.kov", "DESSERT.txt", "FAMILLE.mdb", "agneau.TXT",
                                       "images", "images/TARTE TATIN.jpg", "images/pas.JPG"}))
        << "the deleted demo base stays deleted; no name is doubled in another case";
    EXPECT_EQ(bytesOf(QStringLiteral("home/Recettes/Base.kov")), "the user's template");
    EXPECT_EQ(bytesOf(QStringLiteral("home/Recettes/agneau.TXT")),
              "the user's lamb, in another case");
    EXPECT_EQ(bytesOf(QStringLiteral("home/Recettes/images/pas.JPG")), "the user's placeholder");
    EXPECT_EQ(bytesOf(QStringLiteral("home/Recettes/FAMILLE.mdb")), "the user's base");
    EXPECT_EQ(bytesOf(QStringLiteral("home/Recettes/DESSERT.txt")), "dessert");
}

TEST_F(InstalledFiles, copies_of_read_only_shared_files_are_writable_by_the_user) {
    for (const char* name : {"Base.kov", "CUISINE.mdb", "Images/PAS.jpg"}) {
        ASSERT_EQ(::chmod(QFile::encodeName(shared() + u'/' + QString::fromUtf8(name)), 0444), 0);
    }
    fillProgramFolder(shared(), user());
    for (const char* name : {"Base.kov", "CUISINE.mdb", "Images/PAS.jpg"}) {
        const QFileInfo copy(user() + u'/' + QString::fromUtf8(name));
        EXPECT_TRUE(copy.permissions() & QFile::WriteOwner) << name;
    }
}

TEST_F(InstalledFiles, a_file_in_the_folders_place_is_refused_and_left_alone) {
    put(QStringLiteral("home/Recettes"), "a file of the user");
    const Error e = errorOf([&] { fillProgramFolder(shared(), user()); });
    EXPECT_EQ(e.number(), err::PathFileAccess);
    EXPECT_TRUE(e.description().contains(QStringLiteral("C:\\home\\Recettes n'est pas un dossier")))
        << e.description().toStdString();
    EXPECT_EQ(bytesOf(QStringLiteral("home/Recettes")), "a file of the user");
}

TEST_F(InstalledFiles, a_copy_that_fails_leaves_no_part_of_it_and_the_next_start_completes_it) {
    setFaultHook([&](std::string_view operation, const QString& target) {
        if (operation == "link" && target.endsWith(QStringLiteral("/DESSERT.txt"))) {
            raise(err::DiskFull, target);
        }
    });
    EXPECT_EQ(errorOf([&] { fillProgramFolder(shared(), user()); }).number(), err::DiskFull);
    EXPECT_FALSE(userTree().contains(QStringLiteral("DESSERT.txt")));
    for (const QString& name : userTree()) {
        EXPECT_FALSE(name.contains(QStringLiteral(".recette-"))) << name.toStdString();
    }

    setFaultHook({});
    fillProgramFolder(shared(), user());
    EXPECT_EQ(bytesOf(QStringLiteral("home/Recettes/DESSERT.txt")), "dessert");
}

TEST_F(InstalledFiles, a_file_another_start_puts_in_place_first_is_kept_without_error) {
    // A second start of the program filling the same folder at the same moment.
    setFaultHook([&](std::string_view operation, const QString& target) {
        if (operation == "link" && target.endsWith(QStringLiteral("/AGNEAU.txt"))) {
            QFile file(target);
            ASSERT_TRUE(file.open(QIODevice::NewOnly));
            file.write("the other start's copy");
        }
    });
    fillProgramFolder(shared(), user());
    EXPECT_EQ(bytesOf(QStringLiteral("home/Recettes/AGNEAU.txt")), "the other start's copy");
    EXPECT_EQ(userTree().filter(QStringLiteral(".recette-")), QStringList());
}

TEST_F(InstalledFiles, a_copy_on_its_way_is_kept_from_the_clean_up_of_another_start) {
    // A second start, its folder filled, removes the working files no process locks at the moment
    // this start puts a copy in place.
    setFaultHook([&](std::string_view operation, const QString& target) {
        if (operation == "link" && target.endsWith(QStringLiteral("/AGNEAU.txt"))) {
            removeLeftoverWorkingFiles(user());
        }
    });
    fillProgramFolder(shared(), user());
    EXPECT_EQ(bytesOf(QStringLiteral("home/Recettes/AGNEAU.txt")), "lamb");
    EXPECT_EQ(userTree().filter(QStringLiteral(".recette-")), QStringList());
}

}  // namespace
