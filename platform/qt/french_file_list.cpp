/*
 * Rewrites only the display text of the file system model's size and date columns, in French for
 * France. Every other role and column passes through unchanged, as does everything when the source
 * is not a QFileSystemModel.
 */
#include "platform/qt/french_file_list.h"

#include <QDateTime>
#include <QFileSystemModel>
#include <QLocale>

namespace platform::qt {

namespace {
// The file system model's columns.
constexpr int kSizeColumn = 1;
constexpr int kDateColumn = 3;
}  // namespace

QVariant FrenchFileList::data(const QModelIndex& index, int role) const {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || files == nullptr ||
        (index.column() != kSizeColumn && index.column() != kDateColumn)) {
        return QIdentityProxyModel::data(index, role);
    }
    const QModelIndex file = mapToSource(index);
    const QLocale french(QLocale::French, QLocale::France);
    if (index.column() == kSizeColumn) {
        if (files->isDir(file)) {
            return QIdentityProxyModel::data(index, role);  // a folder has no size shown
        }
        // The traditional format divides by 1024 and keeps one decimal, so 1536 bytes show as 1,5
        // followed by the French unit.
        return french.formattedDataSize(files->size(file), 1, QLocale::DataSizeTraditionalFormat);
    }
    return french.toString(files->lastModified(file), QLocale::ShortFormat);
}

}  // namespace platform::qt
