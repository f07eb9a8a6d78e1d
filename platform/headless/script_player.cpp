/*
 * Plays a test script line by line against the program with no screen. playScript splits the file
 * into lines, scriptWords splits each line into words, and a Player turns each line into a
 * command. A command can set folders, drives, the screen, the date or the printer sink, queue
 * answers and file choices, or act on controls through the ScriptDriver, which first checks that
 * the controls are loaded, visible and enabled. Each line played, followed by what it produced,
 * goes to the transcript. begin must run before the first line and finish after the last: begin
 * installs the driver's desktop, the script's program folder and drives, and a recording printer
 * sink, and finish tears the session down and puts back the environment's XDG_DATA_HOME.
 */
#include "platform/headless/script_player.h"

#include <unistd.h>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "platform/core/error.h"
#include "platform/desktop/session.h"
#include "platform/files/clock.h"
#include "platform/files/listing.h"
#include "platform/files/names.h"
#include "platform/files/operations.h"
#include "platform/files/text_file.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "platform/forms/instances.h"
#include "platform/forms/lists.h"
#include "platform/headless/form_text.h"
#include "platform/headless/headless_driver.h"
#include "platform/printer/pdf_sink.h"
#include "platform/printer/printer.h"
#include "platform/printer/recording_sink.h"

namespace platform::headless {

using namespace platform::forms;

// Spaces separate words, double quotes keep spaces inside one word, and a # outside quotes ends
// the line. Inside quotes a backslash takes the next character as it is, except \n, which becomes
// CR LF. For example, type Main.Name "a b\n" # note gives type, Main.Name, and a b followed by CR
// LF. *ok is false when a quote is left open.
QStringList scriptWords(const QString& line, bool* ok) {
    QStringList words;
    QString word;
    bool inWord = false;
    bool inQuotes = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (inQuotes) {
            // A backslash as the last character of the line is kept as itself.
            if (c == u'\\' && i + 1 < line.size()) {
                const QChar next = line[++i];
                word += next == u'n' ? QStringLiteral("\r\n") : QString(next);
            } else if (c == u'"') {
                inQuotes = false;
            } else {
                word += c;
            }
        } else if (c == u'"') {
            // A quote opens a word even if it closes at once, so "" yields an empty word.
            inQuotes = true;
            inWord = true;
        } else if (c == u'#') {
            break;
        } else if (c.isSpace()) {
            if (inWord) {
                words << word;
                word.clear();
                inWord = false;
            }
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) {
        words << word;
    }
    if (ok != nullptr) {
        *ok = !inQuotes;
    }
    return words;
}

namespace {

// Every script fault throws ScriptFailure; playScript catches it and reports it with the line
// number.
[[noreturn]] void fail(const QString& message) {
    throw ScriptFailure{message};
}

// Holds one script run: the folder that the script's relative paths start from, the transcript,
// the driver owning the headless windows, and what begin saved for finish to restore.
class Player {
public:
    // transcript_ is declared before driver_, so it is constructed when the factory receives it;
    // without a factory a HeadlessDriver is used.
    Player(const QString& scriptFolder, const std::function<void()>& start,
           const std::function<void(const QString&)>& out, const DriverFactory& makeDriver)
        : scriptFolder_(scriptFolder),
          start_(start),
          transcript_(out),
          driver_(makeDriver ? makeDriver(transcript_)
                             : std::make_unique<HeadlessDriver>(transcript_)) {}

    void begin() {
        // Set-but-empty and unset are told apart, so that finish restores exactly the state it
        // found.
        hadDataHome_ = qEnvironmentVariableIsSet("XDG_DATA_HOME");
        savedDataHome_ = qgetenv("XDG_DATA_HOME");
        desktop::resetSession();
        desktop::setDesktop(&driver_->desktop());
        // Saved before the script's folder replaces it, for own-folder lines.
        ownFolder_ = files::programFolder();
        files::setProgramFolder(scriptFolder_);
        files::resetDrives();
        // Printing is recorded into the transcript until a printer line chooses otherwise.
        printer::printer().setSink(std::make_unique<printer::RecordingSink>(
            [this](const QString& line) { transcript_.line(line); }));
    }

    // Answers given for message boxes or dialogs that never came: the script expected
    // something the program did not do.
    bool answersLeft() const { return driver_->scriptDesktop().hasPendingAnswers(); }

    void finish() {
        // The desktop is detached before the driver that owns it is destroyed.
        desktop::setDesktop(nullptr);
        driver_.reset();  // the windows on screen go before the forms they show
        desktop::resetSession();
        // Drops the fixed day that a today line may have set.
        files::setClock({});
        if (hadDataHome_) {
            qputenv("XDG_DATA_HOME", savedDataHome_);
        } else {
            qunsetenv("XDG_DATA_HOME");
        }
    }

    // Plays one line; what the line set going is over when it returns.
    void play(const QStringList& w) {
        // The command starts the action, lineDone lets the driver finish what it set going, and
        // then any failure the desktop kept during the line (such as a wrong answer or a missing
        // file) fails this line.
        command(w);
        driver_->lineDone();
        if (std::optional<QString> failure = driver_->scriptDesktop().takeFailure()) {
            fail(*failure);
        }
    }

private:
    void command(const QStringList& w) {
        // w is never empty: playScript skips lines with no words.
        const QString& name = w[0];
        if (name == u"folder") {
            need(w, 2);
            // Relative paths are resolved against the script's folder, not the working folder.
            files::setProgramFolder(QDir(scriptFolder_).absoluteFilePath(w[1]));
        } else if (name == u"own-folder") {
            // The folder the program found for itself before the script began: the one its
            // command line names, else its executable's, as when it is started from a menu.
            need(w, 1);
            files::setProgramFolder(ownFolder_);
        } else if (name == u"drive") {
            need(w, 3);
            // The folder is created if needed, so the drive always points at a folder that exists;
            // the drive letter is the first character of the word.
            const QString folder = QDir(scriptFolder_).absoluteFilePath(w[2]);
            QDir().mkpath(folder);
            files::setDrive(w[1][0], folder);
        } else if (name == u"xdg-data-home") {
            // Where the desktop's data lie: its applications folder receives the shortcuts.
            need(w, 2);
            // The path is resolved against the script's folder; finish puts the environment's
            // value back.
            qputenv("XDG_DATA_HOME", QFile::encodeName(QDir(scriptFolder_).absoluteFilePath(w[1])));
        } else if (name == u"screen") {
            need(w, 3);
            // Pixel sizes; a word that is not a number reads as 0.
            driver_->scriptDesktop().setScreen(w[1].toInt(), w[2].toInt());
        } else if (name == u"today") {
            need(w, 2);
            // Only an ISO date such as 2024-03-01 is accepted.
            const QDate day = QDate::fromString(w[1], Qt::ISODate);
            if (!day.isValid()) {
                fail(QStringLiteral("date incorrecte : ") + w[1]);
            }
            // Every clock reading then gives noon of that day.
            files::setClock([day] { return QDateTime(day, QTime(12, 0)); });
        } else if (name == u"printer") {
            printerCommand(w);
        } else if (name == u"start") {
            // Fails if the program has already ended.
            running();
            driver_->start(start_);
        } else if (name == u"menu") {
            need(w, 2);
            // A menu command is reached through its parent menus; see menu.
            menu(control<MenuItem>(w[1], ControlKind::MenuItem), w[1]);
        } else if (name == u"click") {
            need(w, 2);
            click(control<Control>(w[1]), w[1]);
        } else if (name == u"pick") {
            need(w, 3);
            pick(w[1], w[2]);
        } else if (name == u"cell") {
            need(w, 4);
            auto& grid = control<Grid>(w[1], ControlKind::Grid);
            usable(grid, w[1]);
            const int row = w[2].toInt();
            const int col = w[3].toInt();
            // Row and column are checked against the grid's size before the click, and a word that
            // is not a number reads as 0.
            if (row < 0 || row >= grid.rowCount() || col < 0 || col >= grid.colCount()) {
                fail(QStringLiteral("pas de cellule %1 %2 dans %3").arg(row).arg(col).arg(w[1]));
            }
            driver_->clickCell(grid, row, col);
        } else if (name == u"type") {
            need(w, 3);
            auto& box = control<TextBox>(w[1], ControlKind::TextBox);
            usable(box, w[1]);
            std::vector<int> codes;
            // Each character becomes one key code; scriptWords turns \n into CR LF, and the CR is
            // dropped. For example, "ab\n" gives 97, 98 and 13.
            for (const QChar c : w[2]) {
                if (c != u'\r') {  // \n in a script is one Enter
                    codes.push_back(c == u'\n' ? 13 : c.unicode());
                }
            }
            driver_->typeKeys(box, codes);
        } else if (name == u"set") {
            need(w, 3);
            auto& box = control<TextBox>(w[1], ControlKind::TextBox);
            usable(box, w[1]);
            // Unlike type, the whole text goes in as one paste rather than key by key.
            driver_->paste(box, w[2]);
        } else if (name == u"key") {
            need(w, 3);
            auto& box = control<TextBox>(w[1], ControlKind::TextBox);
            usable(box, w[1]);
            // One key, given by name or by number; see keyCode.
            driver_->typeKeys(box, {keyCode(w[2])});
        } else if (name == u"answer") {
            need(w, 2);
            // Answers are queued in script order and taken by message boxes in the order the boxes
            // come, so each answer line must come before the action that raises its box.
            driver_->scriptDesktop().queueAnswer(answerCode(w[1]));
        } else if (name == u"choose") {
            need(w, 2);
            if (w[1] == u"cancel") {
                // An empty choice makes the next open dialog cancel.
                driver_->scriptDesktop().queueChoice(std::nullopt);
            } else {
                // Resolved against the program folder current at this line, then cleaned, so the
                // transcript shows one form of the path.
                driver_->scriptDesktop().queueChoice(
                    QDir::cleanPath(QDir(files::programFolder()).absoluteFilePath(w[1])));
            }
        } else if (name == u"files") {
            need(w, 2);
            // A pattern may begin with a folder of the working folder: "Images\*.jpg". The folder
            // keeps its last separator: "C:\" is the root of C:, where "C:" is its current folder.
            const qsizetype cut = std::max(w[1].lastIndexOf(u'\\'), w[1].lastIndexOf(u'/'));
            const QString folder = cut < 0 ? files::workingFolder() : w[1].left(cut + 1);
            const QStringList names = files::listFiles(folder, w[1].mid(cut + 1));
            QStringList parts;
            for (const QString& file : names) {
                parts << quoted(file);
            }
            transcript_.line(QStringLiteral("files %1 = [%2]")
                                 .arg(quoted(w[1]), parts.join(QStringLiteral(", "))));
        } else if (name == u"lines") {
            need(w, 2);
            transcript_.line(QStringLiteral("lines %1 = %2").arg(quoted(w[1]), textLines(w[1])));
        } else if (name == u"watch") {
            need(w, 2);
            const QString watched = w[1];
            // On each repaint the hook writes the watched form's text, or only the repaint line
            // when that form is not loaded at that moment.
            driver_->scriptDesktop().setRepaintHook([this, watched] {
                const Form* form = Instances::findLoaded(watched);
                transcript_.line(QStringLiteral("repaint ") + watched);
                for (const QString& line : form != nullptr ? formText(*form) : QStringList()) {
                    transcript_.line(QStringLiteral("  ") + line);
                }
            });
        } else if (name == u"show") {
            need(w, 2);
            Form* form = Instances::findLoaded(w[1]);
            if (form == nullptr) {
                transcript_.line(QStringLiteral("form %1 not loaded").arg(w[1]));
                return;
            }
            for (const QString& line : formText(*form)) {
                transcript_.line(line);
            }
            // shows_ numbers the show lines for the driver, starting at 1.
            driver_->shown(*form, ++shows_);
        } else {
            fail(QStringLiteral("commande inconnue : ") + name);
        }
    }

    // The count includes the command word: need(w, 3) asks for two arguments.
    static void need(const QStringList& w, int count) {
        if (w.size() != count) {
            fail(QStringLiteral("%1 attend %2 argument(s)").arg(w[0]).arg(count - 1));
        }
    }

    // A user acts only while the program runs.
    static void running() {
        if (desktop::programHasEnded()) {
            fail(QStringLiteral("le programme est terminé"));
        }
    }

    template <class C>
    C& control(const QString& path, std::optional<ControlKind> kind = std::nullopt) {
        // The path splits at its first dot into the form name and the control name handed to
        // findControl.
        const qsizetype dot = path.indexOf(u'.');
        if (dot < 0) {
            fail(QStringLiteral("FENETRE.CONTROLE attendu : ") + path);
        }
        Form* form = Instances::findLoaded(path.left(dot));
        if (form == nullptr) {
            fail(QStringLiteral("la fenêtre %1 n'est pas chargée").arg(path.left(dot)));
        }
        Control* c = form->findControl(path.mid(dot + 1));
        if (c == nullptr) {
            fail(QStringLiteral("pas de contrôle ") + path);
        }
        // With no kind given, any control passes; the static_cast below relies on this check or on
        // the caller's own check.
        if (kind && c->kind() != *kind) {
            fail(QStringLiteral("%1 n'est pas du bon type").arg(path));
        }
        return static_cast<C&>(*c);
    }

    static void usableWindow(const Form& form, const QString& path) {
        running();
        if (!form.Visible || !form.Enabled) {
            fail(QStringLiteral("la fenêtre de %1 n'est pas utilisable").arg(path));
        }
    }

    static void usable(const Control& c, const QString& path) {
        // The window is checked first, so when the window is the cause the message names it.
        usableWindow(c.form(), path);
        if (!c.Visible || !c.Enabled) {
            fail(QStringLiteral("%1 n'est pas visible").arg(path));
        }
    }

    // A command in a submenu is reached through every menu above it, each opened in turn (its
    // Click runs, and may change what the next one shows).
    void menu(MenuItem& item, const QString& path) {
        // Walking up from the item and inserting at the front leaves the top-level menu first and
        // the item last.
        std::vector<MenuItem*> way;
        for (MenuItem* m = &item; m != nullptr; m = m->parent()) {
            way.insert(way.begin(), m);
        }
        const Form* form = &item.form();
        for (MenuItem* m : way) {
            // The Click of a menu opened earlier may unload or disable the form, so each step is
            // checked again, and open menus are closed before failing.
            if (!stillLoaded(form)) {
                driver_->closeMenus();
                fail(QStringLiteral("la fenêtre de %1 n'est plus chargée").arg(path));
            }
            if (!form->Visible || !form->Enabled || !m->Visible || !m->Enabled) {
                driver_->closeMenus();
                // usableWindow fails first when the window is the cause; otherwise the menu itself
                // is reported.
                usableWindow(*form, path);
                fail(QStringLiteral("le menu %1 n'est pas visible").arg(path));
            }
            // Only the item itself is chosen; the menus above it are opened.
            if (m == &item) {
                driver_->chooseMenu(item);
            } else {
                driver_->openMenu(*m);
            }
        }
    }

    void click(Control& c, const QString& path) {
        switch (c.kind()) {
            case ControlKind::MenuItem:
                menu(static_cast<MenuItem&>(c), path);
                return;
            case ControlKind::ListBox:
            case ControlKind::FileListBox:
            case ControlKind::DriveListBox:
            case ControlKind::DirListBox:
                // fail never returns, so these cases do not fall through.
                fail(QStringLiteral("%1 : une liste se clique sur une entrée (pick)").arg(path));
            case ControlKind::Grid:
                fail(QStringLiteral("%1 : une grille se clique sur une cellule (cell)").arg(path));
            case ControlKind::TextBox:
                fail(
                    QStringLiteral("%1 : une zone de texte se remplit (type, set, key)").arg(path));
            default:
                break;
        }
        // Every other kind is clicked directly once it is usable.
        usable(c, path);
        driver_->click(c);
    }

    void pick(const QString& path, const QString& text) {
        // No kind is passed, since four list kinds are accepted; the kind is checked just below.
        auto& list = control<ListControl>(path);
        const ControlKind kind = list.kind();
        if (kind != ControlKind::ListBox && kind != ControlKind::FileListBox &&
            kind != ControlKind::DriveListBox && kind != ControlKind::DirListBox) {
            fail(path + QStringLiteral(" n'est pas une liste"));
        }
        usable(list, path);
        const QString entry = listedEntry(list, text);
        if (entry.isNull()) {
            fail(QStringLiteral("%1 n'a pas d'entrée %2").arg(path, quoted(text)));
        }
        driver_->pick(list, entry);
    }

    // The entry a pick of `text` clicks: the one written so, else the one equal without regard
    // to case; in a drive list, the drive of that letter ("D:"); in a folder list, an open
    // folder by its full path too. Null when there is none.
    static QString listedEntry(const ListControl& list, const QString& text) {
        const QStringList& items = list.items();
        if (list.kind() == ControlKind::DriveListBox) {
            // A word counts as a drive when it is a single character or its second character is a
            // colon. For example, d and D: both match the first entry beginning with D in either
            // case, while Data matches nothing.
            const bool drive = !text.isEmpty() && (text.size() < 2 || text[1] == u':');
            for (const QString& item : items) {
                if (drive && !item.isEmpty() && item[0].toUpper() == text[0].toUpper()) {
                    return item;
                }
            }
            return {};
        }
        // An exact match wins first, so entries that differ only in case are told apart.
        if (items.contains(text)) {
            return text;
        }
        for (const QString& item : items) {
            if (item.compare(text, Qt::CaseInsensitive) == 0) {
                return item;
            }
        }
        // A folder list's open folders, above its entries, are named by their full paths.
        if (list.kind() == ControlKind::DirListBox) {
            for (const QString& open : static_cast<const DirListBox&>(list).openFolders()) {
                if (open.compare(text, Qt::CaseInsensitive) == 0) {
                    return open;
                }
            }
        }
        return {};
    }

    // The lines of a cp1252 text file, or <absent>.
    static QString textLines(const QString& name) {
        // A missing file gives <absent> instead of failing the line.
        if (!files::exists(name)) {
            return QStringLiteral("<absent>");
        }
        files::TextFile file(name, files::OpenMode::Input);
        QStringList parts;
        while (!file.atEnd()) {
            parts << quoted(file.readLine());
        }
        return u'[' + parts.join(QStringLiteral(", ")) + u']';
    }

    void printerCommand(const QStringList& w) {
        // record sends printing back to the transcript; pdf writes PDF files under a path resolved
        // against the script's folder.
        if (w.size() == 2 && w[1] == u"record") {
            printer::printer().setSink(std::make_unique<printer::RecordingSink>(
                [this](const QString& line) { transcript_.line(line); }));
        } else if (w.size() == 3 && w[1] == u"pdf") {
            printer::printer().setSink(
                std::make_unique<printer::PdfSink>(QDir(scriptFolder_).absoluteFilePath(w[2])));
        } else {
            fail(QStringLiteral("printer record | printer pdf CHEMIN"));
        }
    }

    // Enter, Backspace and Escape are named; any other word must be a number and is taken as the
    // key code.
    static int keyCode(const QString& name) {
        if (name == u"Enter")
            return 13;
        if (name == u"Backspace")
            return 8;
        if (name == u"Escape")
            return 27;
        bool ok = false;
        const int code = name.toInt(&ok);
        if (!ok) {
            fail(QStringLiteral("touche inconnue : ") + name);
        }
        return code;
    }

    static int answerCode(const QString& name) {
        if (name == u"OK")
            return desktop::vbOK;
        if (name == u"Yes")
            return desktop::vbYes;
        if (name == u"No")
            return desktop::vbNo;
        if (name == u"Cancel")
            return desktop::vbCancel;
        // fail never returns, so no value is needed after it.
        fail(QStringLiteral("réponse inconnue : ") + name);
    }

    QString scriptFolder_;
    QString ownFolder_;  // the program folder set before the session, for `own-folder`
    std::function<void()> start_;
    Transcript transcript_;
    std::unique_ptr<ScriptDriver> driver_;
    int shows_ = 0;  // `show` lines played so far
    // The session's XDG_DATA_HOME is the script's; the environment's comes back at the end.
    bool hadDataHome_ = false;
    QByteArray savedDataHome_;
};

}  // namespace

ScriptResult playScript(const QString& scriptPath, const std::function<void()>& start,
                        const std::function<void(const QString&)>& out,
                        const DriverFactory& driver) {
    QFile file(scriptPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return {false, 0, QStringLiteral("script illisible : ") + scriptPath};
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    Player player(QFileInfo(scriptPath).absolutePath(), start, out, driver);
    player.begin();
    ScriptResult result;
    for (int n = 0; n < lines.size(); ++n) {
        bool ok = true;
        const QStringList words = scriptWords(lines[n], &ok);
        // Blank and comment-only lines are skipped without an echo; a line with an open quote is
        // kept even if it yields no words, so that it fails.
        if (words.isEmpty() && ok) {
            continue;
        }
        try {
            if (!ok) {
                fail(QStringLiteral("guillemet non fermé"));
            }
            // The line is echoed before it plays, so its output follows it in the transcript.
            out(QStringLiteral("> ") + lines[n].trimmed());
            player.play(words);
        } catch (const ScriptFailure& e) {
            // Lines are reported counting from 1, and playing stops at the first failure.
            result = {false, n + 1, e.message};
            break;
        } catch (const Error& e) {
            result = {false, n + 1, e.description()};
            break;
        }
    }
    // Leftover answers are checked only when every line passed, and are reported at the last line.
    if (result.ok && player.answersLeft()) {
        result = {false, static_cast<int>(lines.size()),
                  QStringLiteral("une réponse donnée n'a servi à aucune question")};
    }
    // Runs after a failure too, so the environment and session are restored in either case.
    player.finish();
    return result;
}

int playToStandardOutput(const QString& scriptPath, const std::function<void()>& start,
                         const DriverFactory& driver) {
    QTextStream stdoutStream(stdout);
    const ScriptResult result = playScript(
        scriptPath, start,
        [&](const QString& line) {
            // Flushed after each line, so the transcript reaches standard output as it is
            // produced.
            stdoutStream << line << '\n';
            stdoutStream.flush();
        },
        driver);
    // The error line follows the transcript, and the process exit code is 1.
    if (!result.ok) {
        stdoutStream << QStringLiteral("script error at line %1: %2\n")
                            .arg(result.failedLine)
                            .arg(result.message);
        return 1;
    }
    return 0;
}

void ensureRuntimeFolder() {
    // When the variable is unset or empty, a folder under the temporary folder, named for the
    // user's id, is created with owner-only permissions and used instead.
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        return;
    }
    const QString runtime =
        QDir::tempPath() + QStringLiteral("/runtime-") + QString::number(::getuid());
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
}

int runScriptMain(int argc, char** argv, const QString& scriptPath,
                  const std::function<void()>& start) {
    // Set before the QGuiApplication is built, so it takes effect and no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ensureRuntimeFolder();
    QGuiApplication app(argc, argv);
    return playToStandardOutput(scriptPath, start);
}

}  // namespace platform::headless
