// A picture on a window, loaded from a JPEG file and saved back as one.
#pragma once

#include <QImage>
#include <QString>

#include "platform/forms/control.h"

namespace platform::forms {

class Picture : public VisualControl {
public:
    Picture(Form& form, QString name);

    bool Stretch = true;

    // Loads the picture of file `name` (Windows-style), reached by its bytes on the disk whatever
    // their encoding; an empty name empties the picture. A missing file raises "file not found",
    // a file that cannot be read the system's error, a file that is no picture "invalid picture".
    void LoadPicture(const QString& name);
    void Clear();
    // Writes the picture shown to file `name` as JPEG, onto the existing file of that name
    // whatever the encoding of its name on the disk; an empty picture raises "invalid picture",
    // a failure of the disk its own error, and leaves the file as it was.
    void SavePicture(const QString& name) const;
    // A picture of the program itself (not a file), e.g. a decoration.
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
