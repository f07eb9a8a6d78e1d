// The scripts' commands on the real windows, under an X server: one script using every command
// on a window with every kind of control plays on the headless desktop and on the Qt desktop,
// and both print the same transcript.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/desktop/desktop.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "platform/forms/instances.h"
#include "platform/forms/lists.h"
#include "platform/headless/script_player.h"
#include "platform/qt/widget_driver.h"
#include "qt_print.h"

namespace platform::qt::testing {
namespace {

namespace desktop = platform::desktop;

// A window of every kind of control, each handler writing what reached it where `show` reads it.
class Essai : public forms::Form {
public:
    // Each control is placed and given what a command of the scripts reads back through its
    // handler, so the transcript of a show tells which command reached which control.
    Essai() : Form(QStringLiteral("Essai")) {
        Caption = QStringLiteral("Essai");
        Width = 11000;
        Height = 8000;
        Label1.place(300, 200, 4000, 300);
        Label2.place(4500, 200, 4000, 300);
        Command1.place(300, 700, 1500, 400);
        Command1.Caption = QStringLiteral("Demander");
        Command2.place(2000, 700, 1500, 400);
        Command2.Caption = QStringLiteral("Ouvrir");
        Cache.place(3700, 700, 1500, 400);
        // Hidden, so a script's click on it is something no user can do; the last test expects
        // that script to fail, at the same line on both desktops.
        Cache.Visible = false;
        Choix.place(5400, 700, 1500, 400);
        Choix.Caption = QStringLiteral("Choisir");
        Annuler.place(7100, 700, 1500, 400);
        Annuler.Caption = QStringLiteral("Annuler");
        // Marks the Cancel button: Escape in a text box clicks it, which the keys test reads back
        // as Label1 = "Annulé".
        Annuler.Cancel = true;
        Court.place(8700, 1300, 1500, 350);
        // Three UTF-16 units at most: typing "ab🍓c" leaves room for one unit after "ab", the
        // strawberry needs two and is left out whole, and "c" still fits, giving "abc".
        Court.MaxLength = 3;
        Text1.place(300, 1300, 4000, 350);
        Text2.place(4500, 1300, 4000, 900);
        Text2.MultiLine = true;
        List1.place(300, 2400, 2500, 1500);
        // Forty entries put "Entrée 35" far down the list, while "Entrée 99" does not exist, which
        // one of the failing scripts picks.
        for (int i = 1; i <= 40; ++i) {
            List1.AddItem(QStringLiteral("Entrée %1").arg(i));
        }
        Drive1.place(3000, 2400, 2500, 350);
        Dir1.place(3000, 2900, 2500, 1000);
        Grid1.place(300, 4200, 8000, 2000);
        Grid1.Rows = 60;
        Grid1.Cols = 2;
        // Only column 1 gets text, so "cell Essai.Grid1 50 1" clicks a cell that shows "Recette
        // 50".
        for (int r = 0; r < 60; ++r) {
            Grid1.Row = r;
            Grid1.Col = 1;
            Grid1.Text = QStringLiteral("Recette %1").arg(r);
        }
        // The transcript writes this filter in the dialog's line, as in "dialog "Images|*.jpg" ->
        // "photo.jpg"".
        CommonDialog1.Filter = QStringLiteral("Images|*.jpg");

        mnuSoupe.Click = [this] { Label1.Caption = QStringLiteral("Soupe choisie"); };
        mnuRecents.Click = [this] { Label2.Caption = QStringLiteral("Récents ouverts"); };
        Label1.Click = [this] { Label1.Caption += QStringLiteral(" !"); };
        // The box's reply comes from the script's "answer" line played before the click: "answer
        // No" gives "Non", "answer Yes" gives "Oui", and "answer OK" for a YesNo box fails the
        // script.
        Command1.Click = [this] {
            const bool oui = desktop::MsgBox(QStringLiteral("Continuer ?"), desktop::Buttons::YesNo,
                                             QStringLiteral("Question")) == desktop::vbYes;
            Label1.Caption = oui ? QStringLiteral("Oui") : QStringLiteral("Non");
        };
        Command2.Click = [this] {
            // Cleared first, so that the name shown in Label2 comes only from this opening and not
            // from the file chosen at an earlier click.
            CommonDialog1.FileName.clear();
            CommonDialog1.ShowOpen();
            Label2.Caption = QFileInfo(CommonDialog1.FileName).fileName();
        };
        Text1.KeyPress = [](int& key) {
            // Upper-cases each key, so "tarte é" typed shows in capitals; the keys test expects
            // "TARTE 🍓" for a character beyond sixteen bits.
            key = QChar(static_cast<char16_t>(key)).toUpper().unicode();
        };
        List1.Click = [this] { Label2.Caption = List1.Text(); };
        // A box offered with its text selected, as the print question offers its I.
        Choix.Click = [this] {
            Text1.Text = QStringLiteral("I");
            Text1.SetFocus();
            Text1.SelStart = 0;
            Text1.SelLength = 1;
        };
        Annuler.Click = [this] { Label1.Caption = QStringLiteral("Annulé"); };
        // Keeps the first two characters of the drive, written to Label2 after "pick Essai.Drive1
        // "D:"".
        Drive1.Change = [this] { Label2.Caption = Drive1.drive().left(2); };
        Grid1.Click = [this] { Label2.Caption = Grid1.Text; };
    }

    // mnuSoupe sits under mnuRecents under mnuFichier, so "menu Essai.mnuSoupe" reaches an entry
    // two menus deep.
    forms::MenuItem mnuFichier{*this, QStringLiteral("mnuFichier"), QStringLiteral("&Fichier")};
    forms::MenuItem mnuRecents{*this, QStringLiteral("mnuRecents"), QStringLiteral("Récents"),
                               &mnuFichier};
    forms::MenuItem mnuSoupe{*this, QStringLiteral("mnuSoupe"), QStringLiteral("Soupe"),
                             &mnuRecents};
    forms::Label Label1{*this, QStringLiteral("Label1")};
    forms::Label Label2{*this, QStringLiteral("Label2")};
    forms::CommandButton Command1{*this, QStringLiteral("Command1")};
    forms::CommandButton Command2{*this, QStringLiteral("Command2")};
    forms::CommandButton Cache{*this, QStringLiteral("Cache")};
    forms::CommandButton Choix{*this, QStringLiteral("Choix")};
    forms::CommandButton Annuler{*this, QStringLiteral("Annuler")};
    forms::TextBox Text1{*this, QStringLiteral("Text1")};
    forms::TextBox Court{*this, QStringLiteral("Court")};
    forms::TextBox Text2{*this, QStringLiteral("Text2")};
    forms::ListBox List1{*this, QStringLiteral("List1")};
    forms::DriveListBox Drive1{*this, QStringLiteral("Drive1")};
    forms::DirListBox Dir1{*this, QStringLiteral("Dir1")};
    forms::Grid Grid1{*this, QStringLiteral("Grid1")};
    forms::CommonDialog CommonDialog1{*this, QStringLiteral("CommonDialog1")};
};

// A window where every entry and cell is wider than its view: a name far longer than the list
// first in the list, a folder of such a name first in the folder list, a column wider than the
// grid. The centre of each lies out of sight.
class Large : public forms::Form {
public:
    // Column 1 is 20000 wide in a grid 5000 wide, and the long name comes first in the list, so
    // the middle of each lies out of sight and a click there would miss.
    Large() : Form(QStringLiteral("Large")) {
        Caption = QStringLiteral("Large");
        Width = 9000;
        Height = 6000;
        Label1.place(300, 200, 8000, 300);
        List1.place(300, 700, 2500, 1500);
        List1.AddItem(longName());
        for (int i = 1; i <= 30; ++i) {
            List1.AddItem(QStringLiteral("Entrée %1").arg(i));
        }
        Dir1.place(3000, 700, 2500, 1500);
        Grid1.place(300, 2500, 5000, 2000);
        Grid1.Rows = 40;
        Grid1.Cols = 2;
        Grid1.ColWidth(1) = 20000;
        for (int r = 0; r < 40; ++r) {
            Grid1.Row = r;
            Grid1.Col = 1;
            Grid1.Text = QStringLiteral("Recette %1").arg(r);
        }
        List1.Click = [this] { Label1.Caption = List1.Text(); };
        // The test counts the Label1 lines holding both the folder placeholder and "Desserts" and
        // expects exactly one.
        Dir1.Change = [this] { Label1.Caption = Dir1.path(); };
        Grid1.Click = [this] { Label1.Caption = Grid1.Text; };
    }

    // Serves as list entry, folder name and text of the script's pick, so all three match exactly.
    static QString longName() {
        return QStringLiteral(
            "Les recettes de tous les dimanches en famille, des fêtes de Noël et "
            "des repas de communion, recopiées de ses cahiers");
    }

    forms::Label Label1{*this, QStringLiteral("Label1")};
    forms::ListBox List1{*this, QStringLiteral("List1")};
    forms::DirListBox Dir1{*this, QStringLiteral("Dir1")};
    forms::Grid Grid1{*this, QStringLiteral("Grid1")};
};

// What one run of a script leaves: the player's result and every transcript line, with the
// temporary folder's path replaced.
struct Played {
    headless::ScriptResult result;
    QStringList transcript;
};

// Plays `script` on the window `W` in a fresh folder holding a picture and the folders
// `folders`, on the headless desktop or on the Qt desktop (screenshots in `shots`).
template <class W = Essai>
Played play(const QString& script, bool onScreen, const QString& shots = {},
            const QStringList& folders = {QStringLiteral("Desserts"), QStringLiteral("Entrées"),
                                          QStringLiteral("disque")}) {
    // Removed when play returns, so each run starts from a folder holding only the picture, the
    // script and the given folders.
    QTemporaryDir folder;
    // An empty file is enough for "choose photo.jpg" to find it; "absente.jpg" is never made, so
    // choosing it fails.
    QFile(folder.filePath(QStringLiteral("photo.jpg"))).open(QIODevice::WriteOnly);
    for (const QString& sub : folders) {
        QDir(folder.path()).mkdir(sub);
    }
    QFile file(folder.filePath(QStringLiteral("essai.script")));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(script.toUtf8());
    file.close();
    Played run;
    // Left as constructed for the headless run; only the on-screen run gets a factory that makes a
    // WidgetDriver named "essai" writing screenshots into shots.
    headless::DriverFactory driver;
    if (onScreen) {
        driver = [shots](headless::Transcript& transcript) {
            return std::make_unique<WidgetDriver>(transcript, QStringLiteral("essai"), shots);
        };
    }
    const QString root = folder.path();
    run.result = headless::playScript(
        file.fileName(),
        [root] {
            // The folder list starts in the program folder, whatever path it runs in.
            forms::Load<W>().Dir1.setPath(root);
            forms::Instance<W>().Show();
        },
        [&run, root](const QString& line) {
            // Each run has its own temporary folder, so its path becomes DOSSIER and the two
            // transcripts can be compared line by line.
            run.transcript << QString(line).replace(root, QStringLiteral("DOSSIER"));
        },
        driver);
    return run;
}

TEST(WidgetDriver, every_command_plays_on_screen_as_it_plays_headless) {
    const QString script = QStringLiteral(
        "drive D disque\n"
        "start\n"
        "menu Essai.mnuSoupe\n"
        "click Essai.Label1\n"
        "answer No\n"
        "click Essai.Command1\n"
        "show Essai\n"
        "answer Yes\n"
        "click Essai.Command1\n"
        "choose photo.jpg\n"
        "click Essai.Command2\n"
        "show Essai\n"
        "choose cancel\n"
        "click Essai.Command2\n"
        "type Essai.Text1 \"tarte é\\n\"\n"
        "key Essai.Text1 Backspace\n"
        "set Essai.Text2 \"ligne 1\\nligne 2\"\n"
        "type Essai.Text2 \"\\nfin\"\n"
        "pick Essai.List1 \"entrée 35\"\n"
        "show Essai\n"
        "pick Essai.Drive1 \"D:\"\n"
        "pick Essai.Dir1 \"Desserts\"\n"
        "cell Essai.Grid1 50 1\n"
        "set Essai.Text1 \"\"\n"
        "show Essai\n");
    const QString shots = QDir::tempPath() + QStringLiteral("/widget_driver_shots");
    // Screenshots of an earlier run are removed, so the check at the end sees only files of this
    // run.
    QDir(shots).removeRecursively();
    const Played headless = play(script, false);
    const Played onScreen = play(script, true, shots);
    ASSERT_TRUE(headless.result.ok) << headless.result.message.toStdString();
    EXPECT_TRUE(onScreen.result.ok) << onScreen.result.message.toStdString();
    // The on-screen transcript must match the headless one line for line, not just hold the lines
    // checked below.
    EXPECT_EQ(onScreen.transcript, headless.transcript);
    // What each command did, as the last show reads it.
    for (const char* line :
         {"msgbox \"Question\" \"Continuer ?\" YesNo -> No", "Essai.Label1 = \"Non\"",
          "dialog \"Images|*.jpg\" -> \"photo.jpg\"", "Essai.Label2 = \"photo.jpg\"",
          "Essai.Text2 = \"ligne 1\\nligne 2\\nfin\"", "Essai.Label2 = \"Entrée 35\"",
          "Essai.Label2 = \"Recette 50\"", "Essai.Text1 = \"\""}) {
        // The pick of "entrée 35" in lower case still shows "Entrée 35", so the list's pick
        // matched regardless of case.
        EXPECT_TRUE(headless.transcript.contains(QString::fromUtf8(line))) << line;
    }
    // The script holds four show commands; this checks that the on-screen run left a screenshot
    // under this name in shots.
    EXPECT_TRUE(QFileInfo::exists(shots + QStringLiteral("/essai-4-Essai.png")));
}

TEST(WidgetDriver, keys_play_alike_beyond_sixteen_bits_over_a_selection_and_for_escape) {
    const QString script = QStringLiteral(
        "start\n"
        "type Essai.Text1 \"tarte 🍓\"\n"
        "type Essai.Court \"ab🍓c\"\n"
        "show Essai\n"
        "key Essai.Text1 Backspace\n"
        "click Essai.Choix\n"
        "type Essai.Text1 \"to\"\n"
        "key Essai.Text1 Escape\n"
        "show Essai\n");
    const Played headless = play(script, false);
    const Played onScreen = play(script, true);
    ASSERT_TRUE(headless.result.ok) << headless.result.message.toStdString();
    EXPECT_TRUE(onScreen.result.ok) << onScreen.result.message.toStdString();
    EXPECT_EQ(onScreen.transcript, headless.transcript);
    // The strawberry taken whole, or not at all in a box with room for one unit; the selected I
    // replaced by what is typed; Escape clicks the Cancel button.
    for (const char* line : {"Essai.Text1 = \"TARTE 🍓\"", "Essai.Court = \"abc\"",
                             "Essai.Text1 = \"TO\"", "Essai.Label1 = \"Annulé\""}) {
        EXPECT_TRUE(headless.transcript.contains(QString::fromUtf8(line))) << line;
    }
}

TEST(WidgetDriver, an_entry_or_a_cell_wider_than_its_view_is_clicked_where_it_shows) {
    const QString script = QStringLiteral(
                               "start\n"
                               "pick Large.List1 \"Entrée 3\"\n"
                               "show Large\n"
                               "pick Large.List1 \"%1\"\n"
                               "show Large\n"
                               "cell Large.Grid1 30 1\n"
                               "show Large\n"
                               "pick Large.Dir1 \"Desserts\"\n"
                               "show Large\n")
                               .arg(Large::longName());
    const QStringList folders = {Large::longName(), QStringLiteral("Desserts")};
    const Played headless = play<Large>(script, false, {}, folders);
    const Played onScreen = play<Large>(script, true, {}, folders);
    ASSERT_TRUE(headless.result.ok) << headless.result.message.toStdString();
    EXPECT_TRUE(onScreen.result.ok) << onScreen.result.message.toStdString();
    EXPECT_EQ(onScreen.transcript, headless.transcript);
    // Each line proves the click landed on the entry or cell named, though its centre is out of
    // sight.
    for (const QString& line : {QStringLiteral("Large.Label1 = \"Entrée 3\""),
                                QStringLiteral("Large.Label1 = \"%1\"").arg(Large::longName()),
                                QStringLiteral("Large.Label1 = \"Recette 30\"")}) {
        EXPECT_TRUE(headless.transcript.contains(line)) << line.toStdString();
    }
    // The folder's path begins with the placeholder, so exactly one Label1 line names the Desserts
    // folder picked.
    EXPECT_EQ(headless.transcript.filter(QStringLiteral("Large.Label1 = \"DOSSIER"))
                  .filter(QStringLiteral("Desserts"))
                  .size(),
              1);
}

TEST(WidgetDriver, what_no_user_can_do_fails_the_same_line_on_both_desktops) {
    for (const char* script :
         {"start\nclick Essai.Cache\n", "start\npick Essai.List1 \"Entrée 99\"\n",
          "start\nanswer OK\nclick Essai.Command1\n",
          "start\nchoose absente.jpg\nclick Essai.Command2\n"}) {
        const Played headless = play(QString::fromUtf8(script), false);
        const Played onScreen = play(QString::fromUtf8(script), true);
        // Only the headless run must fail; the on-screen run must then fail at the same line with
        // the same message and the same transcript.
        EXPECT_FALSE(headless.result.ok) << script;
        EXPECT_EQ(onScreen.result.failedLine, headless.result.failedLine) << script;
        EXPECT_EQ(onScreen.result.message, headless.result.message) << script;
        EXPECT_EQ(onScreen.transcript, headless.transcript) << script;
    }
}

}  // namespace
}  // namespace platform::qt::testing
