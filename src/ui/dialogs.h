#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

#include <optional>

class QPrinter;
class QWidget;

// Every message box and file, font and colour dialog of the program goes
// through this interface, so tests can answer them and read what was shown.
class Dialogs {
  public:
    enum class Answer { Yes, No, Cancel, Closed };

    virtual ~Dialogs() = default;

    // A message with an OK button.
    virtual void information(QWidget* parent, const QString& text) = 0;
    // Yes or No; Closed when the box was closed without either.
    virtual Answer question_yes_no(QWidget* parent, const QString& text) = 0;
    // Yes, No or Cancel; closing the box counts as Cancel.
    virtual Answer question_yes_no_cancel(QWidget* parent, const QString& text) = 0;
    // One of `buttons` (its index); -1 when the box was closed without a
    // choice. The last button is the one Escape presses.
    virtual int choose(QWidget* parent, const QString& text, const QStringList& buttons) = 0;
    // A file to open, or empty when the dialog was cancelled.
    virtual QString open_file_name(QWidget* parent, const QString& caption, const QString& dir,
                                   const QString& filter) = 0;
    // A file to save to, with `default_suffix` added when the name has none.
    // Replacing an existing file is not confirmed here: the program asks
    // about the name it will really write. Empty when cancelled.
    virtual QString save_file_name(QWidget* parent, const QString& caption, const QString& dir,
                                   const QString& filter, const QString& default_suffix) = 0;
    virtual std::optional<QFont> font(QWidget* parent, const QFont& initial) = 0;
    virtual std::optional<QColor> colour(QWidget* parent, const QColor& initial) = 0;
    // The print dialog: the printer and its settings chosen into `printer`;
    // false when cancelled.
    virtual bool print_setup(QWidget* parent, QPrinter& printer) = 0;
};

// The real dialogs.
class QtDialogs : public Dialogs {
  public:
    void information(QWidget* parent, const QString& text) override;
    Answer question_yes_no(QWidget* parent, const QString& text) override;
    Answer question_yes_no_cancel(QWidget* parent, const QString& text) override;
    int choose(QWidget* parent, const QString& text, const QStringList& buttons) override;
    QString open_file_name(QWidget* parent, const QString& caption, const QString& dir,
                           const QString& filter) override;
    QString save_file_name(QWidget* parent, const QString& caption, const QString& dir,
                           const QString& filter, const QString& default_suffix) override;
    std::optional<QFont> font(QWidget* parent, const QFont& initial) override;
    std::optional<QColor> colour(QWidget* parent, const QColor& initial) override;
    bool print_setup(QWidget* parent, QPrinter& printer) override;
};
