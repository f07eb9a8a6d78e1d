/*
 * Tells working names from user names: a working name is the prefix plus a short ASCII
 * letter-or-digit tail, or such a name followed by a side-file suffix, whose base workingBaseOf
 * gives back.
 */
#include "platform/files/working_names.h"

#include <algorithm>

namespace platform::files {

namespace {

bool isWorkingFileName(QStringView name) {
    const QLatin1StringView prefix(workingPrefix);
    if (!name.startsWith(prefix)) {
        return false;
    }
    const QStringView tail = name.mid(prefix.size());
    // The ASCII test is needed because isLetterOrNumber also accepts letters such as é, which a
    // six-to-eight character tail here must not hold.
    return tail.size() >= 6 && tail.size() <= 8 &&
           std::all_of(tail.begin(), tail.end(),
                       [](QChar c) { return c.unicode() < 128 && c.isLetterOrNumber(); });
}

}  // namespace

bool isWorkingName(const QString& name) {
    return isWorkingFileName(name) || !workingBaseOf(name).isEmpty();
}

QString workingBaseOf(const QString& name) {
    for (const char* suffix : sideFileSuffixes) {
        const QLatin1StringView side(suffix);
        if (name.endsWith(side) && isWorkingFileName(QStringView(name).chopped(side.size()))) {
            return name.chopped(side.size());
        }
    }
    return {};
}

}  // namespace platform::files
