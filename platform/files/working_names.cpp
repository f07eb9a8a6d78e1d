#include "platform/files/working_names.h"

#include <algorithm>

namespace platform::files {

bool isWorkingName(const QString& name) {
    const QLatin1StringView prefix(workingPrefix);
    if (!name.startsWith(prefix)) {
        return false;
    }
    const QStringView tail = QStringView(name).mid(prefix.size());
    return tail.size() >= 6 && tail.size() <= 8 &&
           std::all_of(tail.begin(), tail.end(),
                       [](QChar c) { return c.unicode() < 128 && c.isLetterOrNumber(); });
}

}  // namespace platform::files
