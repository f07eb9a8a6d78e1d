/*
 * Reads the command line, sets the program folder, then starts one of three runs: a scripted
 * session, either headless or on Qt widgets, or the desktop. The folder is always set before the
 * run starts. For an installed program, the user's folder is prepared inside the start callback,
 * so it is ready before the first window loads.
 */
#include "platform/qt/program_main.h"

#include <QString>
#include <cstdio>
#include <filesystem>

#include "platform/desktop/user_folder.h"
#include "platform/files/installed_files.h"
#include "platform/files/names.h"
#include "platform/headless/script_player.h"
#include "platform/qt/desktop_main.h"
#include "platform/qt/script_main.h"

namespace platform::qt {

namespace {
QString executableFolder() {
    std::error_code error;
    // Resolving the /proc link gives the executable's real folder on Linux; if that fails, the
    // working folder is used.
    const auto exe = std::filesystem::canonical("/proc/self/exe", error);
    return QString::fromStdString(error ? std::filesystem::current_path().string()
                                        : exe.parent_path().string());
}

// A start without a folder: an installed program opens the user's own folder, made and completed
// before the first window loads; any other program its own folder.
int runOnDefaultFolder(int argc, char** argv, const std::function<void()>& start,
                       const std::optional<Installation>& installation) {
    // When there is no installation, or the shared folder comes back empty, the executable's own
    // folder is used.
    const QString shared =
        installation ? files::sharedFolder(executableFolder(), installation->shared) : QString();
    if (shared.isEmpty()) {
        files::setProgramFolder(executableFolder());
        return runDesktopMain(argc, argv, start);
    }
    const QString user = desktop::userProgramFolder(installation->userFolder);
    files::setProgramFolder(user);
    // The user's folder is made and completed inside the start callback, just before start itself
    // runs.
    return runDesktopMain(argc, argv, [&] {
        desktop::prepareUserFolder(shared, user);
        start();
    });
}

}  // namespace

int runProgramMain(int argc, char** argv, const std::function<void()>& start,
                   const std::optional<Installation>& installation) {
    QString script;
    QString desktop = QStringLiteral("headless");
    QString screenshots;
    std::optional<QString> folder;
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        // An option that needs a value but comes last has none, so it falls to the else branch;
        // `PROGRAM --script` opens a folder named --script.
        const bool valued = i + 1 < argc;
        if (argument == QStringLiteral("--script") && valued) {
            script = QString::fromLocal8Bit(argv[++i]);
        } else if (argument == QStringLiteral("--desktop") && valued) {
            desktop = QString::fromLocal8Bit(argv[++i]);
        } else if (argument == QStringLiteral("--screenshots") && valued) {
            screenshots = QString::fromLocal8Bit(argv[++i]);
        } else {
            // Each bare argument replaces the one before it, so the last one wins.
            folder = argument;
        }
    }
    if (!script.isEmpty()) {
        // A script plays on its own folder, but may ask for the program's (`own-folder`): the
        // one its command line names, else its executable's.
        files::setProgramFolder(folder.value_or(executableFolder()));
        if (desktop == QStringLiteral("qt")) {
            return runWidgetScriptMain(argc, argv, script, screenshots, start);
        }
        // Any desktop other than qt or headless ends the run with exit code 2.
        if (desktop != QStringLiteral("headless")) {
            std::fprintf(stderr, "--desktop headless ou --desktop qt\n");
            return 2;
        }
        return headless::runScriptMain(argc, argv, script, start);
    }
    if (!folder) {
        return runOnDefaultFolder(argc, argv, start, installation);
    }
    files::setProgramFolder(*folder);
    return runDesktopMain(argc, argv, start);
}

}  // namespace platform::qt
