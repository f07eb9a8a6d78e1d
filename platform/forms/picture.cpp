#include "platform/forms/picture.h"

#include <QBuffer>
#include <QImageReader>

#include "platform/core/error.h"
#include "platform/files/disk_names.h"
#include "platform/files/faults.h"
#include "platform/files/names.h"
#include "platform/files/posix_file.h"

namespace platform::forms {

Picture::Picture(Form& form, QString name)
    : VisualControl(form, std::move(name), ControlKind::Picture, HasFont::no) {
    bind(QStringLiteral("Stretch"), Stretch);
}

void Picture::LoadPicture(const QString& name) {
    if (name.isEmpty()) {
        Clear();
        return;
    }
    const QString path = files::resolve(name);
    if (files::kindOf(path) != files::Kind::File) {
        raise(err::FileNotFound, name);
    }
    // Read through the disk's own spelling of the name: Qt's files cannot open a name that is
    // not UTF-8, such as the Latin-1 name of a picture from an old backup.
    QByteArray bytes = files::readWholeFile(path);
    QBuffer content(&bytes);
    QImageReader reader(&content);
    reader.setDecideFormatFromContent(true);
    QImage loaded = reader.read();
    if (loaded.isNull()) {
        raise(err::InvalidPicture, name);
    }
    image_ = std::move(loaded);
    fileName_ = name;
}

void Picture::Clear() {
    image_ = QImage();
    fileName_.clear();
}

void Picture::SavePicture(const QString& name) const {
    if (image_.isNull()) {
        raise(err::InvalidPicture, name);
    }
    QByteArray jpeg;
    QBuffer encoded(&jpeg);
    if (!encoded.open(QIODevice::WriteOnly) || !image_.save(&encoded, "JPEG", 90)) {
        raise(err::PathFileAccess, QStringLiteral("impossible d'écrire l'image %1").arg(name));
    }
    const QString path = files::resolve(name);
    files::beforeDiskChange("write", path);
    // Written aside and renamed, so a failed save never leaves half a picture; onto the very
    // file of that name, whatever the spelling of its name on the disk.
    files::StagedFile file(path, files::Action::Write);
    file.write(jpeg);
    file.commit();
}

void Picture::setImage(const QImage& image, const QString& label) {
    image_ = image;
    fileName_ = label;
}

}  // namespace platform::forms
