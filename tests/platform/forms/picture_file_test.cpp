// Picture files as a cook's camera makes them: any size read scaled down and upright, files that
// are no picture refused with a French sentence and never waited on, and the bytes to store for a
// picture chosen (its own when it is a JPEG of a sensible size). The large photos are made here,
// by ImageMagick and cjpeg: none is kept in the repository.
#include "platform/forms/picture_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/core/error.h"
#include "platform/forms/form.h"
#include "platform/forms/picture.h"

namespace {

using platform::forms::MaxPictureSide;
using platform::forms::readPictureFile;
using platform::forms::Storing;

class PictureFiles : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir_.filePath(name); }

    // Runs a shell command in the test's folder; a failure fails the test.
    void shell(const QString& command) const {
        QProcess process;
        process.setWorkingDirectory(dir_.path());
        process.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command});
        ASSERT_TRUE(process.waitForFinished(120000));
        ASSERT_EQ(process.exitCode(), 0) << command.toStdString() << "\n"
                                         << process.readAllStandardError().toStdString();
    }
    void put(const QString& name, const QByteArray& bytes) const {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray bytesOf(const QString& name) const {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // A picture whose left half is red and right half blue, saved with a camera's orientation
    // tag: turned upright, it has the red half on top.
    void rotatedPhoto(const QString& name, QSize size) const {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::blue);
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width() / 2; ++x) {
                image.setPixel(x, y, qRgb(255, 0, 0));
            }
        }
        QImageWriter writer(path(name), "jpeg");
        writer.setTransformation(QImageIOHandler::TransformationRotate90);
        ASSERT_TRUE(writer.write(image));
    }
    static bool red(QRgb c) { return qRed(c) > 200 && qBlue(c) < 60; }
    static bool blue(QRgb c) { return qBlue(c) > 200 && qRed(c) < 60; }
    static QSize sizeOf(const QByteArray& bytes) {
        QBuffer buffer;
        buffer.setData(bytes);
        return QImageReader(&buffer).size();
    }

    QTemporaryDir dir_;
};

TEST_F(PictureFiles, photos_of_any_size_a_camera_makes_are_read_within_the_bound) {
    // 48 megapixels as a phone takes them, and 400: both past Qt's 128 MB limit read whole.
    shell(QStringLiteral("convert -size 8000x6000 xc:'#c08040' -quality 90 phone.jpg"));
    shell(
        QStringLiteral("{ printf 'P5\\n20000 20000\\n255\\n'; head -c 400000000 /dev/zero; } "
                       "| cjpeg -grayscale -quality 80 > huge.jpg"));
    const struct {
        const char* file;
        QSize read;
    } cases[] = {{"phone.jpg", {1600, 1200}}, {"huge.jpg", {1600, 1600}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const platform::forms::PictureFile picture =
            readPictureFile(path(QString::fromUtf8(c.file)), Storing::yes);
        EXPECT_EQ(picture.image.size(), c.read);
        EXPECT_TRUE(picture.stored.startsWith("\xFF\xD8")) << "stored as JPEG";
        EXPECT_EQ(sizeOf(picture.stored), c.read) << "stored at the bound, aspect kept";
    }
    // The picture box of a window shows it.
    platform::forms::Form form(QStringLiteral("KovGeneral"));
    platform::forms::Picture Image1(form, QStringLiteral("Image1"));
    Image1.LoadPicture(path(QStringLiteral("phone.jpg")));
    ASSERT_EQ(Image1.image().size(), QSize(1600, 1200));
    const QRgb colour = Image1.image().pixel(800, 600);
    EXPECT_NEAR(qRed(colour), 0xc0, 8);
    EXPECT_NEAR(qBlue(colour), 0x40, 8);
}

TEST_F(PictureFiles, a_photo_is_turned_upright_as_its_orientation_tag_says) {
    const struct {
        const char* file;
        QSize saved, read;
    } cases[] = {{"petite.jpg", {400, 300}, {300, 400}},
                 {"grande.jpg", {4000, 3000}, {1200, 1600}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        rotatedPhoto(QString::fromUtf8(c.file), c.saved);
        const QImage image = readPictureFile(path(QString::fromUtf8(c.file)), Storing::yes).image;
        ASSERT_EQ(image.size(), c.read);
        EXPECT_TRUE(red(image.pixel(c.read.width() / 2, c.read.height() / 4)));
        EXPECT_TRUE(blue(image.pixel(c.read.width() / 2, c.read.height() * 3 / 4)));
    }
}

TEST_F(PictureFiles, the_bytes_stored_are_the_files_own_when_it_is_a_jpeg_within_the_bound) {
    QImage detail(300, 240, QImage::Format_RGB32);
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 300; ++x) {
            detail.setPixel(x, y, qRgb(x % 256, (x * y) % 256, y % 256));
        }
    }
    ASSERT_TRUE(detail.save(path(QStringLiteral("q100.jpg")), "JPEG", 100));
    rotatedPhoto(QStringLiteral("tournee.jpg"), {400, 300});
    for (const char* file : {"q100.jpg", "tournee.jpg"}) {
        EXPECT_EQ(readPictureFile(path(QString::fromUtf8(file)), Storing::yes).stored,
                  bytesOf(QString::fromUtf8(file)))
            << file;
    }
    // Another format becomes a JPEG, a transparent part white as on a page.
    QImage png(40, 20, QImage::Format_ARGB32);
    png.fill(Qt::transparent);
    ASSERT_TRUE(png.save(path(QStringLiteral("dessin.jpg")), "PNG"));
    const QByteArray stored =
        readPictureFile(path(QStringLiteral("dessin.jpg")), Storing::yes).stored;
    ASSERT_TRUE(stored.startsWith("\xFF\xD8"));
    QImage back;
    ASSERT_TRUE(back.loadFromData(stored, "JPEG"));
    EXPECT_EQ(back.size(), QSize(40, 20));
    EXPECT_GT(qGray(back.pixel(20, 10)), 240);
    EXPECT_TRUE(readPictureFile(path(QStringLiteral("q100.jpg")), Storing::no).stored.isEmpty());
}

TEST_F(PictureFiles, a_file_that_is_no_picture_or_too_big_for_a_photo_is_refused) {
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    ASSERT_TRUE(image.save(path(QStringLiteral("entiere.jpg")), "JPEG"));
    put(QStringLiteral("tronquee.jpg"), bytesOf(QStringLiteral("entiere.jpg")).left(300));
    put(QStringLiteral("vide.jpg"), QByteArray());
    put(QStringLiteral("notes.jpg"), "des notes, pas une image");
    // Formats of phones and of the web that this platform's Qt does not decode.
    shell(QStringLiteral("convert -size 64x48 xc:orange web.webp && mv web.webp web.jpg"));
    shell(QStringLiteral("convert -size 64x48 xc:orange iphone.heic && mv iphone.heic iphone.jpg"));
    // A file named as a picture, of 2.5 GB: refused before any of it is read (a sparse file).
    shell(QStringLiteral("truncate -s 2500M enorme.jpg"));
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("dossier.jpg")));

    const struct {
        const char* file;
        int error;
        const char* says;
    } cases[] = {
        {"tronquee.jpg", 481, "n'est pas une image lisible"},
        {"vide.jpg", 481, "n'est pas une image lisible"},
        {"notes.jpg", 481, "n'est pas une image lisible"},
        {"web.jpg", 481, "n'est pas une image lisible"},
        {"iphone.jpg", 481, "n'est pas une image lisible"},
        {"enorme.jpg", 481, "pèse 2500 Mo : c'est trop pour une photo"},
        {"dossier.jpg", 53, "dossier.jpg"},
        {"absente.jpg", 53, "absente.jpg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        try {
            readPictureFile(path(QString::fromUtf8(c.file)), Storing::yes);
            ADD_FAILURE() << "read";
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.number(), c.error);
            EXPECT_TRUE(e.description().contains(QString::fromUtf8(c.says)))
                << e.description().toStdString();
        }
    }
}

// A named pipe would hold the program until another one writes to it: the child that reads it
// ends on its own, or by the alarm when it waits.
TEST_F(PictureFiles, a_named_pipe_is_refused_without_waiting) {
    ASSERT_EQ(::mkfifo(path(QStringLiteral("tube.jpg")).toUtf8().constData(), 0644), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::alarm(10);
        platform::forms::Form form(QStringLiteral("KovGeneral"));
        platform::forms::Picture Image1(form, QStringLiteral("Image1"));
        try {
            Image1.LoadPicture(path(QStringLiteral("tube.jpg")));
        } catch (const platform::Error& e) {
            ::_exit(e.number() == 481 ? 0 : 2);
        }
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
