// The view of a folder list: the open folders from the drive's root down to the current folder,
// each set in under the one above it, then the current folder's subfolders; a double click or
// Enter on an entry opens that folder, so that the user can go up as well as down.
#pragma once

#include <QStringList>
#include <memory>

#include "platform/forms/lists.h"
#include "platform/qt/control_widgets.h"

namespace platform::qt {

std::unique_ptr<ControlView> createFolderListView(forms::DirListBox& list, QWidget* parent,
                                                  const ActionRunner& run);

// The entries the view shows, in order: each open folder by its name (the root as "D:\"), then
// the subfolders.
QStringList folderListEntries(const forms::DirListBox& list);

// The row that shows `entry` as the model names it: an open folder by its full path, a subfolder
// by its name; -1 when none does.
int folderListRow(const forms::DirListBox& list, const QString& entry);

}  // namespace platform::qt
