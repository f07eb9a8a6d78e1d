/*
 * Keeps the current form host behind a pointer that falls back to a silent host, and routes a
 * window's visibility through setVisible so that the host hears of each show or hide of a loaded
 * window. get and set reach the window's own properties by name, without regard to case.
 */
#include "platform/forms/form.h"

#include "platform/core/error.h"
#include "platform/forms/control.h"
#include "platform/forms/controls.h"
#include "platform/forms/host.h"

namespace platform::forms {

namespace {
FormHost& silentHost() {
    static FormHost silent;
    return silent;
}
// Starts at the silent host, so formHost() has one to return before any setFormHost call;
// setFormHost(nullptr) goes back to it.
FormHost* currentHost = &silentHost();
}  // namespace

FormHost& formHost() {
    return *currentHost;
}

void setFormHost(FormHost* host) {
    currentHost = host != nullptr ? host : &silentHost();
}

Form::Form(QString name)
    : Visible([this] { return visible_; }, [this](const bool& v) { setVisible(v); }),
      name_(std::move(name)) {}

Form::~Form() = default;

void Form::setVisible(bool visible) {
    // Setting the same value again does nothing, so the host is not told twice and Form_Activate
    // does not run again.
    if (visible == visible_) {
        return;
    }
    visible_ = visible;
    // Before the window is loaded only visible_ records the change; the host is not told.
    if (!loaded_) {
        return;
    }
    if (visible) {
        // The host is told first, so Form_Activate runs once the window is shown.
        formHost().formShown(*this);
        Form_Activate();
    } else {
        formHost().formHidden(*this);
    }
}

bool Form::pressEscape() {
    for (Control* control : controls_) {
        if (control->kind() != ControlKind::CommandButton) {
            continue;
        }
        auto* button = static_cast<CommandButton*>(control);
        // The first Cancel button in declaration order that qualifies wins; a disabled window
        // ignores Escape, and a button without a Click handler still counts as found.
        if (button->Cancel && button->Visible && button->Enabled && Enabled) {
            if (button->Click) {
                button->Click();
            }
            return true;
        }
    }
    return false;
}

Control* Form::findControl(const QString& name) const {
    for (Control* c : controls_) {
        if (c->Name().compare(name, Qt::CaseInsensitive) == 0) {
            return c;
        }
    }
    return nullptr;
}

platform::Value Form::get(const QString& property) const {
    const auto is = [&](const char16_t* n) {
        return property.compare(QStringView(n), Qt::CaseInsensitive) == 0;
    };
    if (is(u"Height"))
        return Height;
    if (is(u"Width"))
        return Width;
    if (is(u"Left"))
        return Left;
    if (is(u"Top"))
        return Top;
    if (is(u"Caption"))
        return Caption;
    if (is(u"Visible"))
        return visible_;
    if (is(u"Enabled"))
        return Enabled;
    raise(err::NoSuchProperty, name_ + u'.' + property);
}

void Form::set(const QString& property, const platform::Value& value) {
    const auto is = [&](const char16_t* n) {
        return property.compare(QStringView(n), Qt::CaseInsensitive) == 0;
    };
    if (is(u"Height")) {
        Height = value.toDouble();
    } else if (is(u"Width")) {
        Width = value.toDouble();
    } else if (is(u"Left")) {
        Left = value.toDouble();
    } else if (is(u"Top")) {
        Top = value.toDouble();
    } else if (is(u"Caption")) {
        Caption = value.toText();
    } else if (is(u"Visible")) {
        // Assigned through the Property, so setVisible runs and the host is told, unlike a direct
        // write to visible_.
        Visible = value.toBool();
    } else if (is(u"Enabled")) {
        Enabled = value.toBool();
    } else {
        raise(err::NoSuchProperty, name_ + u'.' + property);
    }
}

}  // namespace platform::forms
