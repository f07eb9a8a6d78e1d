/*
 * Implements the list controls over one shared entry list and selected index. pick is the common
 * path for a user's choice, and the folder list overrides it to open folders. The file, drive and
 * folder lists fill their entries from the file-system helpers; the file and folder lists read
 * them again whenever their path or pattern is set.
 */
#include "platform/forms/lists.h"

#include <QFileInfo>

#include "platform/core/error.h"
#include "platform/files/disk_names.h"
#include "platform/files/listing.h"
#include "platform/files/names.h"

namespace platform::forms {

ListControl::ListControl(Form& form, QString name, ControlKind kind)
    : VisualControl(form, std::move(name), kind, HasFont::yes) {
    bind(QStringLiteral("ListIndex"), ListIndex);
    addProperty(
        QStringLiteral("ListCount"), [this] { return platform::Value(ListCount()); },
        [this](const platform::Value&) { raise(err::InvalidPropertyValue, Name()); });
}

QString ListControl::List(int index) const {
    if (index < 0 || index >= items_.size()) {
        raise(err::InvalidPropertyValue, Name() + QStringLiteral(".List(%1)").arg(index));
    }
    return items_[index];
}

QString ListControl::Text() const {
    // Empty when nothing is selected or ListIndex lies outside the entries.
    return ListIndex >= 0 && ListIndex < items_.size() ? items_[ListIndex] : QString();
}

bool ListControl::pick(const QString& text) {
    qsizetype index = items_.indexOf(text);
    // The case-insensitive scan runs only when the exact search found nothing, and stops at the
    // first match.
    for (qsizetype i = 0; index < 0 && i < items_.size(); ++i) {
        if (items_[i].compare(text, Qt::CaseInsensitive) == 0) {
            index = i;
        }
    }
    if (index < 0) {
        return false;
    }
    ListIndex = static_cast<int>(index);
    // Click fires even when the entry was already selected.
    if (Click) {
        Click();
    }
    return true;
}

ListBox::ListBox(Form& form, QString name)
    : ListControl(form, std::move(name), ControlKind::ListBox) {}

void ListBox::AddItem(const QString& item) {
    items_.append(item);
}

void ListBox::Clear() {
    items_.clear();
    ListIndex = -1;
}

void ListBox::RemoveItem(int index) {
    if (index < 0 || index >= items_.size()) {
        raise(err::InvalidCall, Name() + QStringLiteral(".RemoveItem"));
    }
    items_.removeAt(index);
    // Keeps the index inside the list: with three entries and ListIndex 2, removing any entry
    // leaves two and sets ListIndex to 1; removing the only entry gives -1.
    if (ListIndex >= items_.size()) {
        ListIndex = static_cast<int>(items_.size()) - 1;
    }
}

FileListBox::FileListBox(Form& form, QString name)
    : ListControl(form, std::move(name), ControlKind::FileListBox) {
    addProperty(
        QStringLiteral("Path"), [this] { return platform::Value(path_); },
        [this](const platform::Value& v) { setPath(v.toText()); });
    addProperty(
        QStringLiteral("Pattern"), [this] { return platform::Value(pattern_); },
        [this](const platform::Value& v) { setPattern(v.toText()); });
    addProperty(
        QStringLiteral("FileName"), [this] { return platform::Value(FileName()); },
        [this](const platform::Value& v) { pick(v.toText()); });
}

void FileListBox::setPath(const QString& folder) {
    path_ = folder;
    Refresh();
}

void FileListBox::setPattern(const QString& patternList) {
    pattern_ = patternList;
    Refresh();
}

void FileListBox::Refresh() {
    const QString selected = Text();
    // An empty path lists the working folder; otherwise the path is resolved from its
    // Windows-style or POSIX form.
    const QString folder = path_.isEmpty() ? files::workingFolder() : files::resolve(path_);
    items_ = files::listFiles(folder, pattern_);
    // The selected name stays selected when it is still listed; indexOf gives -1 when it is gone.
    ListIndex = static_cast<int>(items_.indexOf(selected));
    if (selected.isEmpty()) {
        ListIndex = -1;
    }
}

namespace {
QString driveText(const files::Drive& d) {
    // Example: letter C with folder /srv/disk gives "c: [disk]".
    return QString(d.letter.toLower()) + QStringLiteral(": [") + QFileInfo(d.folder).fileName() +
           u']';
}
}  // namespace

DriveListBox::DriveListBox(Form& form, QString name)
    : ListControl(form, std::move(name), ControlKind::DriveListBox) {
    addProperty(
        QStringLiteral("Drive"), [this] { return platform::Value(drive()); },
        [this](const platform::Value& v) { setDrive(v.toText()); });
    Refresh();
    // The first drive is selected once, at creation; Refresh itself leaves ListIndex alone.
    ListIndex = items_.isEmpty() ? -1 : 0;
}

void DriveListBox::Refresh() {
    items_.clear();
    for (const files::Drive& d : files::drives()) {
        items_.append(driveText(d));
    }
}

QString DriveListBox::drive() const {
    return Text();
}

void DriveListBox::setDrive(const QString& drive) {
    const QChar letter = drive.isEmpty() ? QChar() : drive[0].toUpper();
    const auto& map = files::drives();
    for (std::size_t i = 0; i < map.size(); ++i) {
        // The letter is compared in upper case, and a second character must be a colon, so "c",
        // "C:" and "c: [disk]" all select drive C.
        if (map[i].letter == letter && (drive.size() < 2 || drive[1] == u':')) {
            const bool changed = ListIndex != static_cast<int>(i);
            ListIndex = static_cast<int>(i);
            if (changed && Change) {
                Change();
            }
            return;
        }
    }
    // No mapped letter matched, and the selection is left unchanged.
    raise(err::DeviceUnavailable, QStringLiteral("lecteur %1 non disponible").arg(drive));
}

DirListBox::DirListBox(Form& form, QString name)
    : ListControl(form, std::move(name), ControlKind::DirListBox) {
    addProperty(
        QStringLiteral("Path"), [this] { return platform::Value(path_); },
        [this](const platform::Value& v) { setPath(v.toText()); });
    path_ = files::windowsName(files::workingFolder());
    readFolders();
    // This takes the place of Click for the folder list, so assigning another Click afterwards
    // drops the opening of folders.
    Click = [this] {
        // A pick in the list opens that folder, as a double click did.
        const QString chosen = Text();
        if (!chosen.isEmpty()) {
            // A drive's root such as "D:\" already ends in a backslash, so no second one is added.
            setPath(path_.endsWith(u'\\') ? path_ + chosen : path_ + u'\\' + chosen);
        }
    };
}

void DirListBox::setPath(const QString& folder) {
    // The folder must exist once resolved; it is then stored as windowsName gives it back, and
    // Change compares that form with the previous path.
    const QString posix = files::resolve(folder);
    if (files::kindOf(posix) != files::Kind::Folder) {
        raise(err::PathNotFound, folder);
    }
    const QString full = files::windowsName(posix);
    const bool changed = full != path_;
    path_ = full;
    // The subfolders are read again and the selection cleared even when the folder did not change.
    readFolders();
    if (changed && Change) {
        Change();
    }
}

QStringList DirListBox::openFolders() const {
    // A drive's root is "D:\"; a folder no drive holds is a POSIX path from "/".
    const bool onDrive = path_.size() >= 3 && path_[1] == u':' && path_[2] == u'\\';
    const QString root = onDrive ? path_.left(3) : QStringLiteral("/");
    const QChar separator = onDrive ? u'\\' : u'/';
    QStringList folders{root};
    QString folder = root;
    // Example: "D:\Sauvegarde\Recettes" gives root "D:\", then "D:\Sauvegarde" (no separator added
    // after the root) and "D:\Sauvegarde\Recettes"; "/home/a" gives "/", "/home", "/home/a".
    for (const QString& name : path_.mid(root.size()).split(separator, Qt::SkipEmptyParts)) {
        folder += (folder == root ? QString() : QString(separator)) + name;
        folders << folder;
    }
    return folders;
}

bool DirListBox::pick(const QString& text) {
    // An exact subfolder name comes first and goes through Click, which opens it.
    if (items_.contains(text)) {
        return ListControl::pick(text);
    }
    for (const QString& open : openFolders()) {
        if (open.compare(text, Qt::CaseInsensitive) == 0) {
            setPath(open);
            return true;
        }
    }
    // Last, a subfolder matched without regard to case; false when nothing matches.
    return ListControl::pick(text);
}

void DirListBox::readFolders() {
    items_ = files::listFolders(files::resolve(path_));
    ListIndex = -1;
}

}  // namespace platform::forms
