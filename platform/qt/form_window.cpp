#include "platform/qt/form_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPalette>

#include "platform/qt/units.h"

namespace platform::qt {

FormWindow::FormWindow(forms::Form& form, ActionRunner run, std::function<void()> closeRequested)
    : form_(&form), closeRequested_(std::move(closeRequested)), surface_(new QWidget(this)) {
    setCentralWidget(surface_);
    // Input reaching a window whose form is gone (an event already queued) is dropped.
    run_ = [this, run = std::move(run)](const UserAction& action) {
        if (form_ != nullptr) {
            run(action);
        }
    };
    menus_.build(*menuBar(), form, run_);
    if (menus_.empty()) {
        menuBar()->hide();
    } else {
        // A bar whose commands are all hidden for a while (a backup running) keeps its height,
        // as the commands have it now: without it the bar would vanish and every control jump
        // up by its height, and down again.
        menuBar()->setMinimumHeight(menuBar()->sizeHint().height());
    }
    for (forms::Control* control : form.Controls()) {
        if (auto view = createControlView(*control, surface_, run_)) {
            views_.push_back(std::move(view));
        }
    }
    // The model knows no containers: a frame drawn over the controls placed on it would hide
    // them, so frames go to the back.
    for (const auto& view : views_) {
        if (view->control().kind() == forms::ControlKind::Frame) {
            view->widget()->lower();
        }
    }
    sync();
}

FormWindow::~FormWindow() = default;

void FormWindow::sync() {
    if (form_ == nullptr) {
        return;
    }
    if (windowTitle() != form_->Caption) {
        setWindowTitle(form_->Caption);
    }
    syncGeometry();
    if (testAttribute(Qt::WA_Disabled) == form_->Enabled) {
        setEnabled(form_->Enabled);
    }
    if (background_ != form_->BackColor) {
        background_ = form_->BackColor;
        QPalette palette;
        if (background_.isValid()) {
            palette.setColor(QPalette::Window, background_);
        }
        surface_->setPalette(palette);
        surface_->setAutoFillBackground(background_.isValid());
    }
    menus_.sync();
    for (const auto& view : views_) {
        view->sync();
    }
    keepFocusUsable();
}

void FormWindow::keepFocusUsable() {
    // Qt moves the focus off a hidden widget only in the active window; a window in the
    // background (behind a message box that has just closed) keeps it there, and the keys that
    // reach the window before it is active again would go to a control no one can see.
    QWidget* focused = focusWidget();
    const auto usable = [this](const QWidget* w) {
        return w->isVisibleTo(this) && w->isEnabledTo(this) && (w->focusPolicy() & Qt::TabFocus);
    };
    if (focused == nullptr || focused == this || usable(focused)) {
        return;
    }
    // The control the view offers: the next one a Tab would reach, in the window's order.
    for (QWidget* next = focused->nextInFocusChain(); next != focused;
         next = next->nextInFocusChain()) {
        if (next->window() == this && usable(next)) {
            next->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    focused->clearFocus();
}

void FormWindow::syncGeometry() {
    const QRectF wanted(form_->Left, form_->Top, form_->Width, form_->Height);
    if (wanted == placed_) {
        return;  // a size the user gave the window stays until the model changes it
    }
    placed_ = wanted;
    // The form's size includes the frame; the window's size does not.
    const QSize frame = frameGeometry().size() - geometry().size();
    const QRect outer = toPixels(form_->Left, form_->Top, form_->Width, form_->Height);
    move(outer.topLeft());
    resize(std::max(1, outer.width() - frame.width()),
           std::max(1, outer.height() - frame.height()));
}

void FormWindow::detach() {
    for (const auto& view : views_) {
        view->detach();
    }
    form_ = nullptr;
    hide();
}

QWidget* FormWindow::widgetFor(const forms::Control& control) const {
    for (const auto& view : views_) {
        if (&view->control() == &control) {
            return view->widget();
        }
    }
    return nullptr;
}

void FormWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Escape || event->modifiers() != Qt::NoModifier) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    bool cancelled = false;
    run_([this, &cancelled] { cancelled = form_->pressEscape(); });
    event->setAccepted(cancelled);
}

void FormWindow::closeEvent(QCloseEvent* event) {
    // The window goes only when its form is unloaded; what a close means is the form's choice.
    // Only the window system's close, asked by the user on the frame, is the user's: a close()
    // from code runs nothing.
    event->ignore();
    if (event->spontaneous() && form_ != nullptr && closeRequested_) {
        closeRequested_();
    }
}

}  // namespace platform::qt
