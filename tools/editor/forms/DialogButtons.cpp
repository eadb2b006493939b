#include "tools/editor/forms/DialogButtons.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

// Builds a dialog's right-aligned OK and cancel row. The buttons are children of the dialog and OK
// is the default, while the returned layout stays unparented until the caller adds it.
QHBoxLayout* MakeOkCancelRow(QDialog* dialog, const QString& cancelCaption) {
    auto* ok = new QPushButton(QStringLiteral("OK"), dialog);
    auto* cancel = new QPushButton(cancelCaption, dialog);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}
