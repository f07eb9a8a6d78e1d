// Message boxes under the window manager openbox, which writes their titles in their frames
// beside its own buttons: a box narrower than that cut its title to "R…", or to nothing.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QMessageBox>
#include <QTimer>

#include "platform/desktop/desktop.h"
#include "platform/desktop/session.h"
#include "platform/qt/qt_desktop.h"
#include "platform/qt/user_input.h"

namespace platform::qt::testing {
namespace {

// The Qt desktop, whose message boxes are measured on screen, then closed.
class Bureau : public QtDesktop {
public:
    int frameWidth = 0;  // the box with its frame
    int titleBar = 0;    // the height of the frame's title bar
    int titleWidth = 0;  // the title written in bold

protected:
    int runModal(QDialog& dialog) override {
        QTimer::singleShot(0, &dialog, [this, &dialog] {
            input::waitUntil([&dialog] {
                return dialog.isActiveWindow() && dialog.frameGeometry() != dialog.geometry();
            });
            frameWidth = dialog.frameGeometry().width();
            titleBar = dialog.geometry().top() - dialog.frameGeometry().top();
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
