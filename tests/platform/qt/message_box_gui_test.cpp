// Message boxes under the window manager openbox, which writes their titles in their frames
// beside its own buttons: a box narrower than that cut its title to "R…", or to nothing.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QMessageBox>
#include <QProcess>
#include <QTimer>

#include "platform/desktop/desktop.h"
#include "platform/desktop/session.h"
#include "platform/qt/qt_desktop.h"
#include "platform/qt/user_input.h"

namespace platform::qt::testing {
namespace {

// The extents of the frame the window manager put around `window` (_NET_FRAME_EXTENTS), or none
// yet.
QList<int> frameExtents(QWidget& window) {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window.winId()),
                                          QStringLiteral("_NET_FRAME_EXTENTS")});
    xprop.waitForFinished(5000);
    const QString line = QString::fromUtf8(xprop.readAllStandardOutput());
    QList<int> extents;
    if (const qsizetype equals = line.indexOf(u'='); equals >= 0) {
        for (const QString& value : line.mid(equals + 1).split(u',')) {
            extents << value.trimmed().toInt();
        }
    }
    return extents;
}

// The Qt desktop, whose message boxes are measured on screen, then closed.
class Bureau : public QtDesktop {
public:
    int frameWidth = 0;  // the box with its frame
    int titleBar = 0;    // the height of the frame's title bar
    int titleWidth = 0;  // the title written in bold

protected:
    int runModal(QDialog& dialog) override {
        QTimer::singleShot(0, &dialog, [this, &dialog] {
            // The frame as the window manager tells it: left, right, top and bottom.
            QList<int> frame;
            input::waitUntil([&] {
                frame = frameExtents(dialog);
                return frame.size() == 4;
            });
            if (frame.size() == 4) {
                frameWidth = dialog.width() + frame[0] + frame[1];
                titleBar = frame[2];
            }
            QFont bold = dialog.font();
            bold.setBold(true);
            titleWidth = QFontMetrics(bold).horizontalAdvance(dialog.windowTitle());
            dialog.reject();
        });
        return QtDesktop::runModal(dialog);
    }
};

TEST(MessageBoxUnderAWindowManager, is_wide_enough_for_its_title_and_the_frame_buttons) {
    struct Cas {
        QString text;
        desktop::Buttons buttons;
        QString title;
    };
    Bureau bureau;
    desktop::setDesktop(&bureau);
    for (const Cas& c :
         {Cas{QStringLiteral("Pas de 🍓"), desktop::Buttons::OK, QStringLiteral("Recette")},
          Cas{QStringLiteral("Pas de POULET"), desktop::Buttons::OK, QStringLiteral("Recette")},
          Cas{QStringLiteral("VOULEZ-VOUS SUPPRIMER A.mdb"), desktop::Buttons::YesNoDefaultNo,
              QStringLiteral("DANGER")}}) {
        SCOPED_TRACE(c.text.toStdString());
        bureau.messageBox(c.text, c.buttons, c.title);
        ASSERT_GT(bureau.titleBar, 0) << "the window manager framed the box";
        // openbox draws an icon and three buttons on the title bar, each about as wide as the
        // bar is high.
        EXPECT_GE(bureau.frameWidth, bureau.titleWidth + 4 * bureau.titleBar);
    }
    desktop::setDesktop(nullptr);
}

}  // namespace
}  // namespace platform::qt::testing
