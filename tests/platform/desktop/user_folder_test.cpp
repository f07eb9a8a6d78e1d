#include "platform/desktop/user_folder.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/core/error.h"
#include "platform/desktop/session.h"
#include "platform/files/faults.h"
#include "platform/files/names.h"
#include "platform/headless/headless_desktop.h"

using namespace platform::desktop;

namespace {

// The first action of an installed program's session on the headless desktop, in a fixture
// holding its shared files (one template) and the home folder mapped as C:.
class UserFolder : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        QDir().mkpath(dir_.filePath(QStringLiteral("share/recette")));
        QDir().mkpath(dir_.filePath(QStringLiteral("home")));
        write(QStringLiteral("share/recette/Base.kov"));
        platform::files::setDrive(u'C', dir_.filePath(QStringLiteral("home")));
        resetSession();
        setDesktop(&desktop_);
    }
    void TearDown() override {
        setDesktop(nullptr);
        resetSession();
        platform::files::setFaultHook({});
        platform::files::resetDrives();
    }

    void write(const QString& relative) {
        QFile file(dir_.filePath(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }

    // Plays the start: the folder prepared, then what would load the first window.
    void start() {
        runEvent([&] {
            prepareUserFolder(dir_.filePath(QStringLiteral("share/recette")), folder());
            windowLoaded_ = true;
        });
    }

    QString folder() const { return dir_.filePath(QStringLiteral("home/Recettes")); }

    QTemporaryDir dir_;
    QStringList lines_;
    platform::headless::Transcript transcript_{[this](const QString& l) { lines_ << l; }};
    platform::headless::HeadlessDesktop desktop_{transcript_};
    bool windowLoaded_ = false;
};

TEST_F(UserFolder, a_folder_that_cannot_be_made_is_told_and_ends_the_program) {
    write(QStringLiteral("home/Recettes"));
    start();
    ASSERT_EQ(lines_.size(), 2) << lines_.join(u'\n').toStdString();
    EXPECT_TRUE(lines_[0].startsWith(
        QStringLiteral("msgbox \"Recette\" \"Le dossier de vos recettes, C:\\\\Recettes, n'a pas "
                       "pu être préparé :\\n")))
        << lines_[0].toStdString();
    EXPECT_TRUE(lines_[0].contains(QStringLiteral("n'est pas un dossier")))
        << lines_[0].toStdString();
    EXPECT_FALSE(windowLoaded_);
    EXPECT_TRUE(programHasEnded());
}

TEST_F(UserFolder, a_copy_that_fails_is_told_and_the_folder_still_opens) {
    platform::files::setFaultHook([](std::string_view operation, const QString& path) {
        if (operation == "copy") {
            platform::raise(platform::err::DiskFull, path);
        }
    });
    start();
    ASSERT_EQ(lines_.size(), 2) << lines_.join(u'\n').toStdString();
    EXPECT_TRUE(lines_[0].contains(QStringLiteral("n'a pas pu être préparé")))
        << lines_[0].toStdString();
    EXPECT_TRUE(windowLoaded_);
    EXPECT_TRUE(QFileInfo(folder()).isDir());
}

TEST_F(UserFolder, a_folder_filled_without_fault_opens_without_a_message) {
    start();
    EXPECT_TRUE(windowLoaded_);
    EXPECT_TRUE(QFile::exists(folder() + QStringLiteral("/Base.kov")));
    EXPECT_EQ(lines_.filter(QStringLiteral("msgbox")), QStringList());
}

}  // namespace
