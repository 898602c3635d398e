// File > Print, Export as PDF and Export as HTML: the records the list shows,
// as the plain-text Export chooses them, laid out as one document.
#include "ui/main_window.h"

#include "app/file_commands.h"
#include "app/record_document.h"
#include "search/rating.h"
#include "store/export.h"
#include "store/safe_write.h"
#include "ui/dialogs.h"

#include <QAction>
#include <QBuffer>
#include <QFileInfo>
#include <QHash>
#include <QLineEdit>
#include <QMenu>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextDocument>

// Has to run before connect_print_handlers(), which connects the three actions created here.
void MainWindow::build_print_menu(QMenu* file) {
    auto item = [file](const QString& name, const QString& caption) {
        QAction* a = file->addAction(caption);
        a->setObjectName(name);
        return a;
    };
    print_action = item(QStringLiteral("print_action"), tr("&Print\u2026"));
    print_action->setShortcut(QKeySequence::Print);
    export_pdf_action = item(QStringLiteral("export_pdf_action"), tr("Export as P&DF\u2026"));
    export_html_action = item(QStringLiteral("export_html_action"), tr("Export as &HTML\u2026"));
}

void MainWindow::connect_print_handlers() {
    connect(print_action, &QAction::triggered, this, &MainWindow::print_listed_records);
    connect(export_pdf_action, &QAction::triggered, this,
            &MainWindow::export_listed_records_as_pdf);
    connect(export_html_action, &QAction::triggered, this,
            &MainWindow::export_listed_records_as_html);
}

// A link between records leads to the record the rating ranks first for its
// words, and within the document only when the document holds that record.
QString MainWindow::listed_records_html() {
    const QList<ListedRecord> records = listed_records(session.current_db(), session.mode,
                                                       search_edit->text(), session.result_rows);
    QHash<QString, int> position;
    // Runs from last to first because insert() replaces an earlier entry, so the first of several
    // records with the same keywords wins: if records 0 and 2 share them, 2 goes in first and 0
    // then overwrites it.
    for (int i = int(records.size()) - 1; i >= 0; --i)
        position.insert(records[i].keys, i);
    // Gives the record's index in the document, or -1 for no link: when the link points to the
    // other mode, when no record matches its words, or when the match is not among the listed
    // records.
    const auto target = [&](const RecordLink& link) {
        if (link_target_mode(link, session.mode) != session.mode)
            return -1;
        const std::optional<QString> keys = best_rated_keys(session, link.words);
        return keys ? position.value(*keys, -1) : -1;
    };
    return records_html(records, session.mode, QFileInfo(session.current_path()).fileName(),
                        today(), target);
}

// An empty result means that the user cancelled or declined to replace an existing file; callers
// then write nothing.
QString MainWindow::export_file_target(const QString& caption, const QString& filter,
                                       const QString& suffix) {
    const QString chosen = dialogs_->save_file_name(
        this, caption, QFileInfo(session.current_path()).absolutePath(), filter, suffix);
    if (chosen.isEmpty())
        return {};
    if (QFileInfo::exists(chosen) &&
        dialogs_->question_yes_no(this, replace_question(chosen)) != Dialogs::Answer::Yes)
        return {};
    return chosen;
}

// The records of the database, so the file is no more readable to others
// than the database is.
void MainWindow::write_export(const QString& path, QByteArrayView bytes) {
    SafeWriteOptions options;
    options.mode = file_mode(session.current_path());
    const SafeWriteResult written = write_file_safely(path, bytes, options);
    // The failure is reported here and nothing is returned, so callers do not learn of it.
    if (!written.ok)
        dialogs_->information(this, written.error);
}

void MainWindow::print_listed_records() {
    QPrinter printer;
    printer.setDocName(QFileInfo(session.current_path()).fileName());
    // The records are laid out after this dialog, so cancelling it costs no rendering.
    if (!dialogs_->print_setup(this, printer))
        return;
    QTextDocument document;
    document.setHtml(listed_records_html());
    document.print(&printer);
}

void MainWindow::export_listed_records_as_pdf() {
    const QString path =
        export_file_target(tr("Export as PDF"), tr("PDF files (*.pdf)"), QStringLiteral("pdf"));
    if (path.isEmpty())
        return;
    // The PDF is built in memory, so that it reaches the disk through write_export() like the
    // HTML, with the same file mode and error message.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        // The inner block destroys the writer before the buffer is read, so pdf.data() holds its
        // complete output.
        QPdfWriter writer(&pdf);
        writer.setTitle(QFileInfo(session.current_path()).fileName());
        writer.setCreator(QStringLiteral("Halvedon"));
        QTextDocument document;
        document.setHtml(listed_records_html());
        document.print(&writer);
    }
    write_export(path, pdf.data());
}

void MainWindow::export_listed_records_as_html() {
    const QString path = export_file_target(tr("Export as HTML"), tr("HTML files (*.html *.htm)"),
                                            QStringLiteral("html"));
    // Rendering waits until a target is chosen. The text is encoded as UTF-8 here because
    // write_export() takes bytes.
    if (!path.isEmpty())
        write_export(path, listed_records_html().toUtf8());
}
