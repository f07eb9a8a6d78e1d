// Picture files as the windows read them. A file too big to be a photo is refused before it is
// read, and a picture is decoded at the size it is used at: a phone's 48-megapixel photo is scaled
// down while it is decoded (a JPEG by its own transform), so that it takes little time and
// memory, and it is turned upright as the camera's orientation tag says.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace platform::forms {

// The largest picture file read: a camera's photos weigh some tens of megabytes at most.
inline constexpr qint64 MaxPictureBytes = 100LL * 1024 * 1024;

// The longest side of a picture once read, in pixels: more than the picture box of a window or of
// the printed card shows, and the size a picture chosen for a card is stored at.
inline constexpr int MaxPictureSide = 1600;

struct PictureFile {
    QImage image;       // upright, at most MaxPictureSide on its long side, aspect kept
    QByteArray stored;  // when asked for: the file's own bytes when it is a JPEG within the
                        // bound, else `image` encoded as JPEG
};

enum class Storing { no, yes };

// Reads the picture of the file at the POSIX path `path`. A missing file raises "file not found";
// anything but a regular file (never waited on, a named pipe included), a file over
// MaxPictureBytes, or one that is no picture Qt can decode raises "invalid picture" with a French
// sentence naming the file; a file that cannot be read raises the system's error.
PictureFile readPictureFile(const QString& path, Storing storing);

}  // namespace platform::forms
