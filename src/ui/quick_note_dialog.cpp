/*
 * Builds a small form with a line for keywords and a box for text, and hands both back as typed,
 * empty ones included. OK and Cancel just close the dialog with a result, so the caller has to
 * check that result before using the two getters.
 */
#include "ui/quick_note_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

QuickNoteDialog::QuickNoteDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("QuickNoteDialog"));
    setWindowTitle(tr("Add note"));
    keys_ = new QLineEdit(this);
    keys_->setObjectName(QStringLiteral("QuickNoteKeys"));
    keys_->setAccessibleName(tr("Keywords of the new note"));
    body_ = new QPlainTextEdit(this);
    body_->setObjectName(QStringLiteral("QuickNoteBody"));
    body_->setAccessibleName(tr("Text of the new note"));
    // Tab moves on to the buttons instead of putting a tab character into the text, so the form
    // can be filled in by keyboard alone.
    body_->setTabChangesFocus(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QFormLayout(this);
    // The & in a label gives its field a shortcut, because the form layout makes the field the
    // label's buddy.
    layout->addRow(tr("&Keywords:"), keys_);
    layout->addRow(tr("&Text:"), body_);
    layout->addRow(buttons);
    resize(420, 260);
}

QString QuickNoteDialog::keywords() const {
    return keys_->text();
}

QString QuickNoteDialog::text() const {
    return body_->toPlainText();
}
