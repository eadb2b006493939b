#pragma once
#include <QString>

class QDialog;
class QHBoxLayout;

// The row of a dialog's "OK" (default, accepts) and cancel (rejects) buttons, right-aligned.
QHBoxLayout* MakeOkCancelRow(QDialog* dialog, const QString& cancelCaption);
