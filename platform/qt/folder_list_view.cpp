#include "platform/qt/folder_list_view.h"

#include <QListWidget>
#include <QStyle>
#include <QStyledItemDelegate>

namespace platform::qt {

namespace {

constexpr int kLevelRole = Qt::UserRole;  // how deep an entry lies below the drive's root
constexpr int kIndent = 12;               // pixels an entry is set in for each level

// Sets each entry in by its level, as a folder list draws its tree.
class IndentDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem indented = option;
        indented.rect.adjust(indent(index), 0, 0, 0);
        QStyledItemDelegate::paint(painter, indented, index);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return QStyledItemDelegate::sizeHint(option, index) + QSize(indent(index), 0);
    }

private:
    static int indent(const QModelIndex& index) { return index.data(kLevelRole).toInt() * kIndent; }
};

// The name an open folder shows: the root as it is written, a folder by its last name.
QString openFolderName(const QString& path) {
    const qsizetype cut = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    return cut < 0 || cut == path.size() - 1 ? path : path.mid(cut + 1);
}

class FolderListView : public ViewOf<forms::DirListBox, QListWidget> {
public:
    FolderListView(forms::DirListBox& list, QWidget* parent, const ActionRunner& run)
        : ViewOf(list, new QListWidget(parent), run) {
        widget_->setItemDelegate(new IndentDelegate(widget_));
        // A double click or Enter on the selected entry opens it; a move of the cursor does not.
        QObject::connect(
            widget_, &QListWidget::itemActivated, widget_, [this](QListWidgetItem* item) {
                const int row = widget_->row(item);
                if (!item->isSelected() || row < 0 || row >= names_.size()) {
                    return;
                }
                const QString entry = names_[row];
                // From the event loop, not inside the list's own signal: opening the
                // folder refills this very list.
                QMetaObject::invokeMethod(
                    widget_, [this, entry] { run_([this, entry] { model_.pick(entry); }); },
                    Qt::QueuedConnection);
            });
    }

protected:
    void syncContent() override {
        const QStringList open = model_.openFolders();
        QStringList names = open;
        names += model_.items();
        const bool refilled = names != names_;
        if (refilled) {
            names_ = names;
            refill(open.size());
        }
        // No subfolder selected: the cursor is on the current folder, the last open one.
        const int row = static_cast<int>(open.size()) + model_.ListIndex;
        if (refilled || widget_->currentRow() != row) {
            widget_->setCurrentIndex(widget_->model()->index(row, 0));
        }
    }

private:
    void refill(qsizetype openCount) {
        widget_->clear();
        const QIcon opened = widget_->style()->standardIcon(QStyle::SP_DirOpenIcon);
        const QIcon closed = widget_->style()->standardIcon(QStyle::SP_DirClosedIcon);
        for (qsizetype i = 0; i < names_.size(); ++i) {
            const bool isOpen = i < openCount;
            auto* item = new QListWidgetItem(isOpen ? opened : closed,
                                             isOpen ? openFolderName(names_[i]) : names_[i]);
            item->setData(kLevelRole, static_cast<int>(isOpen ? i : openCount));
            widget_->addItem(item);
        }
    }

    QStringList names_;  // the model's name of each row: full paths, then subfolders
};

}  // namespace

std::unique_ptr<ControlView> createFolderListView(forms::DirListBox& list, QWidget* parent,
                                                  const ActionRunner& run) {
    return std::make_unique<FolderListView>(list, parent, run);
}

QStringList folderListEntries(const forms::DirListBox& list) {
    QStringList entries;
    for (const QString& open : list.openFolders()) {
        entries << openFolderName(open);
    }
    return entries + list.items();
}

int folderListRow(const forms::DirListBox& list, const QString& entry) {
    const QStringList open = list.openFolders();
    const qsizetype folder = open.indexOf(entry);
    if (folder >= 0) {
        return static_cast<int>(folder);
    }
    const qsizetype sub = list.items().indexOf(entry);
    return sub < 0 ? -1 : static_cast<int>(open.size() + sub);
}

}  // namespace platform::qt
