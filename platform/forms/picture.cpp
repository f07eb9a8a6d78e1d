/*
 * Holds an image and the name it came from; loading reads the file through readPictureFile without
 * keeping its bytes.
 */
#include "platform/forms/picture.h"

#include "platform/files/names.h"
#include "platform/forms/picture_file.h"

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
    // Both fields change only once the read returns, and the name is kept as given, not resolved.
    image_ = readPictureFile(files::resolve(name), Storing::no).image;
    fileName_ = name;
}

void Picture::Clear() {
    image_ = QImage();
    fileName_.clear();
}

void Picture::setImage(const QImage& image, const QString& label) {
    image_ = image;
    fileName_ = label;
}

}  // namespace platform::forms
