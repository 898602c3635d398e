#pragma once

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;

// Keywords and text of a note to add, from the tray's "Add note…".
class QuickNoteDialog : public QDialog {
    Q_OBJECT
  public:
    explicit QuickNoteDialog(QWidget* parent = nullptr);

    QString keywords() const;
    QString text() const;

  private:
    QLineEdit* keys_ = nullptr;
    QPlainTextEdit* body_ = nullptr;
};
