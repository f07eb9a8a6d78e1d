// The file dialog's list in French whatever language the session is set to: Qt writes the sizes
// and dates of its files in the session's language ("677 bytes", "13 Dec 2026").
#pragma once

#include <QIdentityProxyModel>

namespace platform::qt {

// Sits between the dialog's file system model and its views (QFileDialog::setProxyModel).
class FrenchFileList : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override;
};

}  // namespace platform::qt
