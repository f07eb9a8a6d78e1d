#include "platform/qt/control_widgets.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <cmath>

#include "platform/forms/controls.h"
#include "platform/forms/lists.h"
#include "platform/forms/picture.h"
#include "platform/qt/folder_list_view.h"
#include "platform/qt/grid_model.h"
#include "platform/qt/text_box_view.h"

namespace platform::qt {

using namespace platform::forms;

namespace {

// Runs `click` when the left button, pressed over the widget, is released over it: labels,
// pictures, frames and progress bars have no signal of their own for a click.
class ClickFilter : public QObject {
public:
    ClickFilter(QWidget* widget, std::function<void()> click)
        : QObject(widget), click_(std::move(click)) {
        widget->installEventFilter(this);
    }

    bool eventFilter(QObject* target, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonPress &&
            event->type() != QEvent::MouseButtonRelease) {
            return false;
        }
        const auto& mouse = static_cast<QMouseEvent&>(*event);
        if (mouse.button() != Qt::LeftButton) {
            return false;
        }
        const bool over =
            static_cast<QWidget*>(target)->rect().contains(mouse.position().toPoint());
        if (event->type() == QEvent::MouseButtonPress) {
            pressed_ = over;
        } else if (std::exchange(pressed_, false) && over) {
            click_();
        }
        return false;
    }

private:
    std::function<void()> click_;
    bool pressed_ = false;  // the left button went down over the widget
};

class LabelView : public ViewOf<Label, QLabel> {
public:
    LabelView(Label& label, QWidget* parent, const ActionRunner& run)
        : ViewOf(label, new QLabel(parent), run) {
        new ClickFilter(widget_, [this] { runClick(); });
        widget_->setWordWrap(true);
        // Captions are plain text: an ampersand or a '<' in a recipe title is shown as typed.
        widget_->setTextFormat(Qt::PlainText);
    }

protected:
    void syncContent() override {
        if (widget_->text() != model_.Caption) {
            widget_->setText(model_.Caption);
        }
        Qt::Alignment horizontal = Qt::AlignLeft;
        if (model_.Alignment == RightJustify) {
            horizontal = Qt::AlignRight;
        } else if (model_.Alignment == Center) {
            horizontal = Qt::AlignHCenter;
        }
        if (widget_->alignment() != (horizontal | Qt::AlignTop)) {
            widget_->setAlignment(horizontal | Qt::AlignTop);
        }
        // A line's baseline lies the font's ascent below the top, and the accent of a capital
        // (MOT RECHERCHÉ) may rise that high or higher: the label's top edge would cut it off.
        // Such a caption goes down until a pixel clears its ink.
        const QFontMetrics metrics(widget_->font());
        const int ink = -metrics.tightBoundingRect(model_.Caption).top();
        const int above = std::max(0, ink - metrics.ascent() + 1);
        if (widget_->contentsMargins().top() != above) {
            widget_->setContentsMargins(0, above, 0, 0);
        }
    }
};

class ButtonView : public ViewOf<CommandButton, QPushButton> {
public:
    ButtonView(CommandButton& button, QWidget* parent, const ActionRunner& run)
        : ViewOf(button, new QPushButton(parent), run) {
        QObject::connect(widget_, &QPushButton::clicked, widget_, [this] { runClick(); });
    }

protected:
    void syncContent() override {
        if (widget_->text() != model_.Caption) {
            widget_->setText(model_.Caption);
        }
    }
};

class FrameView : public ViewOf<Frame, QGroupBox> {
public:
    FrameView(Frame& frame, QWidget* parent, const ActionRunner& run)
        : ViewOf(frame, new QGroupBox(parent), run) {
        new ClickFilter(widget_, [this] { runClick(); });
    }

protected:
    void syncContent() override {
        if (widget_->title() != model_.Caption) {
            widget_->setTitle(model_.Caption);
        }
    }
};

// A list widget that reports the entries the user picks: a click on an entry (the current one
// too, so that a second click on it runs the list's Click again), or a key that moves the cursor
// to another entry. Filling, showing, focusing or syncing the list moves its cursor as well;
// that reports nothing.
class PickingList : public QListWidget {
public:
    explicit PickingList(QWidget* parent) : QListWidget(parent) {
        connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
            if (picked) {
                picked(item);
            }
        });
    }
    std::function<void(QListWidgetItem*)> picked;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const QListWidgetItem* before = currentItem();
        QListWidget::keyPressEvent(event);
        if (currentItem() != nullptr && currentItem() != before && picked) {
            picked(currentItem());
        }
    }

    void mousePressEvent(QMouseEvent* event) override {
        QListWidget::mousePressEvent(event);
        pressed_ = currentItem();
    }

    // A drag moves the cursor to the entry it ends on, which the click signal (a press and a
    // release on one entry) does not report.
    void mouseReleaseEvent(QMouseEvent* event) override {
        QListWidget::mouseReleaseEvent(event);
        const QListWidgetItem* pressed = std::exchange(pressed_, nullptr);
        if (pressed != nullptr && currentItem() != nullptr && currentItem() != pressed && picked) {
            picked(currentItem());
        }
    }

private:
    const QListWidgetItem* pressed_ = nullptr;  // the cursor's entry once the button went down
};

// List boxes and file lists: the entries, and the selected one.
class ListView : public ViewOf<ListControl, PickingList> {
public:
    ListView(ListControl& list, QWidget* parent, const ActionRunner& run)
        : ViewOf(list, new PickingList(parent), run) {
        const auto pick = [this](QListWidgetItem* item) {
            // Run from the event loop, not inside the list's own signal: the sync that follows
            // the action may refill this very list.
            const QString text = item->text();
            QMetaObject::invokeMethod(
                widget_, [this, text] { run_([this, text] { model_.pick(text); }); },
                Qt::QueuedConnection);
        };
        widget_->picked = pick;
    }

protected:
    void syncContent() override {
        const bool refilled = shown_ != model_.items();
        if (refilled) {
            shown_ = model_.items();
            widget_->clear();
            widget_->addItems(shown_);
        }
        if (refilled || widget_->currentRow() != model_.ListIndex) {
            // Set through the view, which then knows its cursor is placed: without it, the list
            // taking the focus would put the cursor on its first entry by itself.
            widget_->setCurrentIndex(widget_->model()->index(model_.ListIndex, 0));
        }
    }

private:
    QStringList shown_;  // the entries the widget holds
};

class DriveView : public ViewOf<DriveListBox, QComboBox> {
public:
    DriveView(DriveListBox& drives, QWidget* parent, const ActionRunner& run)
        : ViewOf(drives, new QComboBox(parent), run) {
        // activated, unlike currentIndexChanged, comes only from the user.
        QObject::connect(widget_, &QComboBox::activated, widget_, [this](int index) {
            const QString text = widget_->itemText(index);
            QMetaObject::invokeMethod(
                widget_, [this, text] { run_([this, text] { model_.setDrive(text); }); },
                Qt::QueuedConnection);
        });
    }

protected:
    void syncContent() override {
        if (shown_ != model_.items()) {
            shown_ = model_.items();
            widget_->clear();
            widget_->addItems(shown_);
        }
        if (widget_->currentIndex() != model_.ListIndex) {
            widget_->setCurrentIndex(model_.ListIndex);
        }
    }

private:
    QStringList shown_;
};

class PictureView : public ViewOf<Picture, QLabel> {
public:
    PictureView(Picture& picture, QWidget* parent, const ActionRunner& run)
        : ViewOf(picture, new QLabel(parent), run) {
        new ClickFilter(widget_, [this] { runClick(); });
        widget_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }

protected:
    void syncContent() override {
        const QSize size = widget_->size();
        const qint64 key = model_.image().cacheKey();
        if (key == shownKey_ && size == shownSize_ && model_.Stretch == shownStretch_) {
            return;  // scaling a picture is costly: only when something changed
        }
        shownKey_ = key;
        shownSize_ = size;
        shownStretch_ = model_.Stretch;
        if (model_.isEmpty()) {
            widget_->clear();
            return;
        }
        // Stretched to the box, a picture keeps its shape: as large as the box allows, centred,
        // the rest of the box left blank, never distorted.
        if (model_.Stretch) {
            widget_->setAlignment(Qt::AlignCenter);
            widget_->setPixmap(QPixmap::fromImage(
                model_.image().scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        } else {
            widget_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            widget_->setPixmap(QPixmap::fromImage(model_.image()));
        }
    }

private:
    qint64 shownKey_ = -1;
    QSize shownSize_;
    bool shownStretch_ = false;
};

class ProgressView : public ViewOf<ProgressBar, QProgressBar> {
public:
    ProgressView(ProgressBar& bar, QWidget* parent, const ActionRunner& run)
        : ViewOf(bar, new QProgressBar(parent), run) {
        new ClickFilter(widget_, [this] { runClick(); });
        widget_->setTextVisible(false);
    }

protected:
    void syncContent() override {
        const int low = static_cast<int>(std::lround(model_.Min));
        const int high = static_cast<int>(std::lround(model_.Max));
        if (widget_->minimum() != low || widget_->maximum() != high) {
            widget_->setRange(low, high);
        }
        const int value = static_cast<int>(std::lround(model_.value()));
        if (widget_->value() != value) {
            widget_->setValue(value);
        }
    }
};

}  // namespace

std::unique_ptr<ControlView> createControlView(Control& control, QWidget* parent,
                                               const ActionRunner& run) {
    switch (control.kind()) {
        case ControlKind::Label:
            return std::make_unique<LabelView>(static_cast<Label&>(control), parent, run);
        case ControlKind::TextBox:
            return createTextBoxView(static_cast<TextBox&>(control), parent, run);
        case ControlKind::ListBox:
        case ControlKind::FileListBox:
            return std::make_unique<ListView>(static_cast<ListControl&>(control), parent, run);
        case ControlKind::DirListBox:
            return createFolderListView(static_cast<DirListBox&>(control), parent, run);
        case ControlKind::DriveListBox:
            return std::make_unique<DriveView>(static_cast<DriveListBox&>(control), parent, run);
        case ControlKind::Picture:
            return std::make_unique<PictureView>(static_cast<Picture&>(control), parent, run);
        case ControlKind::Frame:
            return std::make_unique<FrameView>(static_cast<Frame&>(control), parent, run);
        case ControlKind::CommandButton:
            return std::make_unique<ButtonView>(static_cast<CommandButton&>(control), parent, run);
        case ControlKind::Grid:
            return createGridView(static_cast<Grid&>(control), parent, run);
        case ControlKind::ProgressBar:
            return std::make_unique<ProgressView>(static_cast<ProgressBar&>(control), parent, run);
        case ControlKind::MenuItem:
        case ControlKind::CommonDialog:
            return nullptr;
    }
    return nullptr;
}

}  // namespace platform::qt
