// The main of a program of this platform: `PROGRAM [FOLDER]` opens it on the Qt desktop with
// FOLDER as program folder (by default the executable's own folder, or for an installed program
// the user's own folder); `PROGRAM --script FILE` plays a scripted session headlessly and prints
// its transcript; with `--desktop qt` it plays it on the real windows (an X server needed), and
// `--screenshots DIR` keeps a picture of each window a `show` prints.
#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace platform::qt {

// Where an installed program keeps its files. Started without a folder from an installed tree
// (its read-only files in ../share/SHARED beside its executable), it opens the user's own folder
// USER of the home folder, made and completed from those files first.
struct Installation {
    QString shared;      // SHARED: the folder's name under share/
    QString userFolder;  // USER: the folder's name in the home folder
};

int runProgramMain(int argc, char** argv, const std::function<void()>& start,
                   const std::optional<Installation>& installation = std::nullopt);

}  // namespace platform::qt
