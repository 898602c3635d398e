#include "ui/quick_note_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

QuickNoteDialog::QuickNoteDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("QuickNoteDialog"));
    setWindowTitle(tr("Add note"));
    keys = new QLineEdit(this);
    keys->setObjectName(QStringLiteral("QuickNoteKeys"));
    keys->setAccessibleName(tr("Keywords of the new note"));
    body = new QPlainTextEdit(this);
    body->setObjectName(QStringLiteral("QuickNoteBody"));
    body->setAccessibleName(tr("Text of the new note"));
    body->setTabChangesFocus(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QFormLayout(this);
    layout->addRow(tr("&Keywords:"), keys);
    layout->addRow(tr("&Text:"), body);
    layout->addRow(buttons);
    resize(420, 260);
}
