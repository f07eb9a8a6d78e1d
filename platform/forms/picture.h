// A picture on a window, loaded from a picture file (picture_file.h: read scaled and upright).
#pragma once

#include <QImage>
#include <QString>

#include "platform/forms/control.h"

namespace platform::forms {

class Picture : public VisualControl {
public:
    Picture(Form& form, QString name);

    // Scaled to the box with its shape kept, centred (letterboxed); otherwise at its own size from
    // the top left corner.
    bool Stretch = true;

    // Loads the picture of file `name` (Windows-style), reached by its bytes on the disk whatever
    // their encoding, as readPictureFile reads it; an empty name empties the picture. A missing
    // file raises "file not found", a file that cannot be read the system's error, a file that is
    // no picture (or too big to be one) "invalid picture".
    void LoadPicture(const QString& name);
    void Clear();
    // A picture read by the window itself (a picture chosen for a card), or one of the program
    // (not a file, e.g. a decoration), shown as coming from `label`.
    void setImage(const QImage& image, const QString& label);

    bool isEmpty() const { return image_.isNull(); }
    const QImage& image() const { return image_; }
    // The file the picture came from, as the windows named it (empty when none).
    const QString& fileName() const { return fileName_; }

private:
    QImage image_;
    QString fileName_;
};

}  // namespace platform::forms
