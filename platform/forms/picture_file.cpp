#include "platform/forms/picture_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <cerrno>

#include "platform/core/error.h"
#include "platform/files/disk_names.h"
#include "platform/files/posix_file.h"
#include "platform/files/system_error.h"

namespace platform::forms {

namespace {

[[noreturn]] void refuse(const QString& text) {
    throw Error(err::InvalidPicture, text);
}

// A reader that turns the picture upright and tells the format by the content, not the name.
void prepare(QImageReader& reader) {
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
}

// JPEG has no transparency: a transparent part is put on white, as a page shows it.
QByteArray encodeJpeg(const QImage& image) {
    QImage opaque = image;
    if (image.hasAlphaChannel()) {
        opaque = QImage(image.size(), QImage::Format_RGB32);
        opaque.fill(Qt::white);
        QPainter painter(&opaque);
        painter.drawImage(0, 0, image);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    opaque.save(&buffer, "JPEG", 90);
    return bytes;
}

}  // namespace

PictureFile readPictureFile(const QString& path, Storing storing) {
    const QString name = QFileInfo(path).fileName();
    const files::Kind kind = files::kindOf(path);
    if (kind == files::Kind::None || kind == files::Kind::Folder) {
        raise(err::FileNotFound, name);
    }
    files::Descriptor fd = files::openFile(path, O_RDONLY | O_NONBLOCK, files::Action::Read);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        files::raiseSystemError(errno, files::Action::Read, path);
    }
    if (!S_ISREG(st.st_mode)) {
        refuse(QStringLiteral("« %1 » n'est pas un fichier d'image.").arg(name));
    }
    if (st.st_size > MaxPictureBytes) {
        refuse(QStringLiteral("Le fichier « %1 » pèse %2 Mo : c'est trop pour une photo, qui en "
                              "pèse au plus %3.")
                   .arg(name, QString::number(qRound64(st.st_size / 1048576.0)),
                        QString::number(MaxPictureBytes / 1048576)));
    }
    // Read through the descriptor: Qt's files cannot open a name that is not UTF-8, such as the
    // Latin-1 name of a picture from an old backup.
    QFile file;
    if (!file.open(fd.release(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        files::raiseSystemError(EIO, files::Action::Read, path);
    }
    QImageReader reader(&file);
    prepare(reader);
    const QSize size = reader.size();  // upright, from the header alone
    const bool withinBound =
        size.isValid() && size.width() <= MaxPictureSide && size.height() <= MaxPictureSide;

    PictureFile picture;
    if (storing == Storing::yes && withinBound && reader.format() == "jpeg") {
        // Stored as it is, never encoded again.
        file.seek(0);
        picture.stored = file.readAll();
        QBuffer buffer(&picture.stored);
        QImageReader again(&buffer);
        prepare(again);
        picture.image = again.read();
    } else {
        if (size.isValid() && !withinBound) {
            reader.setScaledSize(size.scaled(MaxPictureSide, MaxPictureSide, Qt::KeepAspectRatio));
        }
        picture.image = reader.read();
        if (storing == Storing::yes && !picture.image.isNull()) {
            picture.stored = encodeJpeg(picture.image);
        }
    }
    if (picture.image.isNull()) {
        refuse(QStringLiteral("Le fichier « %1 » n'est pas une image lisible : il est abîmé, "
                              "incomplet, ou d'un format que Recette ne sait pas lire.")
                   .arg(name));
    }
    return picture;
}

}  // namespace platform::forms
