#include "platform/files/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <exception>
#include <vector>

#include "platform/core/error.h"
#include "platform/core/text.h"
#include "platform/files/cp1252.h"
#include "platform/files/disk_names.h"
#include "platform/files/faults.h"
#include "platform/files/names.h"
#include "platform/files/operations.h"
#include "platform/files/system_error.h"

namespace platform::files {

namespace {

std::vector<TextFile*>& openFiles() {
    static std::vector<TextFile*> files;
    return files;
}

void forget(TextFile* file) {
    std::erase(openFiles(), file);
}

// Only a regular file (or none) is written: a named pipe would hold the program until another one
// reads it, a link may lead anywhere (to /dev/null, where the text would be lost), a device is
// no file of the user's.
[[noreturn]] void refuseNotRegular(const QString& path) {
    raise(err::PathFileAccess, QStringLiteral("%1 n'est pas un fichier ordinaire (un lien, un tube "
                                              "ou un périphérique) : rien n'y est écrit")
                                   .arg(windowsName(path)));
}

void refuseAllButRegularFile(const QString& path) {
    if (isLink(path) || kindOf(path) == Kind::Other) {
        refuseNotRegular(path);
    }
}

bool isLineEnd(QChar c) {
    return c == u'\r' || c == u'\n';
}

}  // namespace

TextFile::TextFile(const QString& name, OpenMode mode) : mode_(mode), path_(resolve(name)) {
    if (kindOf(path_) == Kind::Folder) {
        raise(err::PathFileAccess,
              QStringLiteral("%1 est un dossier, pas un fichier").arg(windowsName(path_)));
    }
    switch (mode) {
        case OpenMode::Input:
            if (kindOf(path_) == Kind::None) {
                raise(err::FileNotFound, windowsName(path_));
            }
            text_ = fromCp1252(readWholeFile(path_));
            break;
        case OpenMode::Output:
            beforeDiskChange("write", path_);
            staged_ = std::make_unique<StagedFile>(path_, Action::Write);
            break;
        case OpenMode::Append:
            refuseAllButRegularFile(path_);
            if (kindOf(path_) == Kind::File && isReadOnly(path_)) {
                raiseSystemError(EACCES, Action::Write, path_);
            }
            beforeDiskChange("write", path_);
            staged_ = std::make_unique<StagedFile>(path_, Action::Write);
            break;
    }
    open_ = true;
    openFiles().push_back(this);
}

TextFile::~TextFile() {
    ignoreErrors([this] { close(); });
}

void TextFile::requireReading() const {
    if (!open_) {
        raise(err::BadFileName, QStringLiteral("le fichier %1 est fermé").arg(windowsName(path_)));
    }
    if (mode_ != OpenMode::Input) {
        raise(err::BadFileMode, windowsName(path_));
    }
}

void TextFile::requireWriting() const {
    if (!open_) {
        raise(err::BadFileName, QStringLiteral("le fichier %1 est fermé").arg(windowsName(path_)));
    }
    if (mode_ == OpenMode::Input) {
        raise(err::BadFileMode, windowsName(path_));
    }
}

bool TextFile::atEnd() const {
    requireReading();
    return pos_ >= text_.size();
}

void TextFile::skipLineEnd() {
    if (pos_ < text_.size() && text_[pos_] == u'\r') {
        ++pos_;
        if (pos_ < text_.size() && text_[pos_] == u'\n') {
            ++pos_;
        }
    } else if (pos_ < text_.size() && text_[pos_] == u'\n') {
        ++pos_;
    }
}

void TextFile::skipToSeparator() {
    while (pos_ < text_.size() && text_[pos_] != u',' && !isLineEnd(text_[pos_])) {
        ++pos_;
    }
}

QString TextFile::readLine() {
    if (atEnd()) {
        raise(err::InputPastEnd, windowsName(path_));
    }
    const auto begin = text_.cbegin() + pos_;
    const auto end = std::find_if(begin, text_.cend(), isLineEnd);
    const QString line(begin, end - begin);
    pos_ += line.size();
    skipLineEnd();
    return line;
}

QString TextFile::readField() {
    if (atEnd()) {
        raise(err::InputPastEnd, windowsName(path_));
    }
    while (pos_ < text_.size() && text_[pos_] == u' ') {
        ++pos_;
    }
    QString field;
    if (pos_ < text_.size() && text_[pos_] == u'"') {
        const qsizetype close = text_.indexOf(u'"', pos_ + 1);
        const qsizetype stop = close < 0 ? text_.size() : close;
        field = text_.mid(pos_ + 1, stop - pos_ - 1);
        pos_ = std::min(stop + 1, text_.size());
        skipToSeparator();  // what follows the closing quote is dropped
    } else {
        const qsizetype start = pos_;
        skipToSeparator();
        field = text_.mid(start, pos_ - start);
    }
    if (pos_ < text_.size() && text_[pos_] == u',') {
        ++pos_;
    } else {
        skipLineEnd();
    }
    return field;
}

QString TextFile::readAll() {
    requireReading();
    const QString rest = text_.mid(pos_);
    pos_ = text_.size();
    return rest;
}

void TextFile::writeTab(long long column) {
    const long long target = std::max(column, 1LL);
    if (column_ > target) {
        pending_ += QStringLiteral("\r\n");
        column_ = 1;
    }
    pending_ += spaces(target - column_);
    column_ = std::max(column_, target);
}

void TextFile::writeText(const QString& text) {
    pending_ += text;
    const qsizetype lastBreak = std::max(text.lastIndexOf(u'\n'), text.lastIndexOf(u'\r'));
    column_ = lastBreak < 0 ? column_ + text.size() : text.size() - lastBreak;
}

void TextFile::print(std::initializer_list<PrintItem> items) {
    requireWriting();
    for (const PrintItem& item : items) {
        if (const Tab* tab = std::get_if<Tab>(&item)) {
            writeTab(tab->column);
        } else {
            writeText(std::get<QString>(item));
        }
    }
    pending_ += QStringLiteral("\r\n");
    column_ = 1;
}

void TextFile::flushToDisk() {
    const QByteArray bytes = toCp1252(pending_);
    pending_.clear();
    // Dropping the staged file on failure removes it: the old file stays as it was, and a file
    // that did not exist is not made. An added text goes to a copy of the old content that
    // replaces it in one rename, so that a crash never leaves half of it.
    const std::unique_ptr<StagedFile> staged = std::move(staged_);
    if (mode_ == OpenMode::Append && entryExists(path_)) {
        const Descriptor old = openFile(path_, O_RDONLY | O_NOFOLLOW | O_NONBLOCK, Action::Read);
        struct stat st {};
        if (::fstat(old.get(), &st) != 0) {
            raiseSystemError(errno, Action::Read, path_);
        }
        if (!S_ISREG(st.st_mode)) {
            refuseNotRegular(path_);  // put there since the opening
        }
        staged->writeContentOf(old.get(), path_);
    }
    staged->write(bytes);
    staged->commit();
}

void TextFile::close() {
    if (!open_) {
        return;
    }
    open_ = false;
    forget(this);
    if (mode_ != OpenMode::Input) {
        flushToDisk();
    }
}

std::optional<QStringList> readFirstLines(const QString& name, int count, qsizetype maxLength) {
    std::optional<QByteArray> bytes;
    const qsizetype wanted = count * (maxLength + 2);  // each line with its CR LF
    ignoreErrors([&] {
        const QString path = resolve(name);
        if (kindOf(path) == Kind::File) {
            // One byte more than the lines can take tells a longer file from one that ends there.
            bytes = readFirstBytes(path, wanted + 1);
        }
    });
    if (!bytes) {
        return std::nullopt;
    }
    const bool wholeFile = bytes->size() <= wanted;
    bytes->truncate(wanted);
    const QString text = fromCp1252(*bytes);
    QStringList lines;
    qsizetype pos = 0;
    while (lines.size() < count && pos < text.size()) {
        const auto begin = text.cbegin() + pos;
        const auto end = std::find_if(begin, text.cend(), isLineEnd);
        if (end - begin > maxLength || (end == text.cend() && !wholeFile)) {
            return std::nullopt;
        }
        lines << QString(begin, end - begin);
        pos = end - text.cbegin();
        // The line end as readLine takes it: CR LF, or a lone CR or LF.
        if (pos < text.size() && text[pos] == u'\r') {
            ++pos;
            if (pos < text.size() && text[pos] == u'\n') {
                ++pos;
            }
        } else if (pos < text.size()) {
            ++pos;
        }
    }
    return lines;
}

void closeAllFiles() {
    const std::vector<TextFile*> files = openFiles();
    std::exception_ptr first;
    for (TextFile* file : files) {
        try {
            file->close();
        } catch (const Error&) {
            if (!first) {
                first = std::current_exception();
            }
        }
    }
    if (first) {
        std::rethrow_exception(first);
    }
}

}  // namespace platform::files
