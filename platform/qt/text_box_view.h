// The view of a text box: a line edit, or a plain text edit for a multi-line box. Every key with
// text goes through the box's KeyPress handler before the widget sees it.
#pragma once

#include <QPlainTextEdit>
#include <memory>

#include "platform/forms/controls.h"
#include "platform/qt/control_widgets.h"

namespace platform::qt {

std::unique_ptr<ControlView> createTextBoxView(forms::TextBox& box, QWidget* parent,
                                               const ActionRunner& run);

// The text a multi-line box shows for its `text`, with line feeds: a line break stored as CR LF,
// a lone LF or a lone CR shows alike.
QString areaText(const QString& text);

// The text a multi-line box's widget shows, with line feeds, no-break spaces kept.
QString areaShows(const QPlainTextEdit& area);

}  // namespace platform::qt
