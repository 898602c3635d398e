// Links between records: "[[keywords]]" in a body opens the record the rating
// ranks first for those keywords, as if the user had typed them into the
// search field; Alt+Left goes back to where the link was. The keywords field's
// context menu lists the records whose bodies link to the record on show.
#include "ui/main_window.h"

#include "search/link_targets.h"
#include "store/export.h"
#include "ui/dialogs.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QShortcut>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>
#include <algorithm>

void MainWindow::connect_link_handlers() {
    auto* back = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), this);
    back->setContext(Qt::WindowShortcut);
    connect(back, &QShortcut::activated, this, &MainWindow::go_back_from_link);
}

bool MainWindow::link_finds_record(const RecordLink& link) {
    if (!link_targets_)
        link_targets_ = std::make_unique<LinkTargets>(session);
    return link_targets_->best_keys(link_target_mode(link, session.mode), link.words).has_value();
}

void MainWindow::note_link_origin() {
    link_origins_.push_back({session.mode, search_edit->text(), session.on_show.keys,
                             body_edit->textCursor().position()});
}

void MainWindow::open_searched_record(Mode mode, const QString& search, const QString& keys) {
    show_mode(mode);
    // A task hidden by the colour filter would not be listed.
    if (mode == Mode::Tasks && session.color_filter != ColourFilter::All)
        all_filter_clicked();
    search_edit->setText(search);
    if (!keys.isEmpty())
        open_row_with_keys(keys);
    clear_modified();
}

void MainWindow::follow_record_link(const RecordLink& link) {
    const Mode mode = link_target_mode(link, session.mode);
    if (!link_finds_record(link)) {
        if (dialogs_->question_yes_no(this, tr("Add a record with these keywords?")) ==
            Dialogs::Answer::Yes)
            add_record_for_link(mode, link.words);
        return;
    }
    save_or_ask();
    note_link_origin();
    const std::optional<QString> keys = link_targets_->best_keys(mode, link.words);
    open_searched_record(mode, link.words, keys.value_or(QString()));
}

// The new record is added as the Add button adds one: its keywords typed
// into the keywords field of an empty record.
void MainWindow::add_record_for_link(Mode mode, const QString& words) {
    save_or_ask();
    note_link_origin();
    open_searched_record(mode, words, QString());
    keywords_edit->setText(words);
    body_edit->clear();
    add_clicked();
}

void MainWindow::go_back_from_link() {
    if (link_origins_.empty())
        return;
    save_or_ask();
    const LinkOrigin origin = link_origins_.back();
    link_origins_.pop_back();
    open_searched_record(origin.mode, origin.search, origin.keys);
    QTextCursor cursor = body_edit->textCursor();
    cursor.setPosition(qMin(origin.cursor, body_edit->document()->characterCount() - 1));
    body_edit->setTextCursor(cursor);
    body_edit->setFocus();
}

QMenu* MainWindow::keywords_context_menu() {
    QMenu* menu = keywords_edit->createStandardContextMenu();
    menu->addSeparator();
    QMenu* here = menu->addMenu(tr("What links here"));
    here->setObjectName(QStringLiteral("what_links_here"));
    const QString target = session.on_show.keys;
    const Mode target_mode = session.mode;
    if (!link_targets_)
        link_targets_ = std::make_unique<LinkTargets>(session);
    for (Mode mode : {Mode::Notes, Mode::Tasks}) {
        const LineStore& db = session.database(mode).lines();
        for (const ListedRecord& record : listed_records(db, mode, QString(), {})) {
            const auto links_here = [&](const QString& line) {
                if (!line.contains(u"[["))
                    return false;
                for (const RecordLink& link : record_links(line))
                    if (link_target_mode(link, mode) == target_mode &&
                        link_targets_->best_keys(target_mode, link.words) == target)
                        return true;
                return false;
            };
            if (!std::any_of(record.body.begin(), record.body.end(), links_here))
                continue;
            const QString caption = mode == Mode::Tasks ? tr("Task: %1").arg(record.keys)
                                                        : tr("Note: %1").arg(record.keys);
            const QString keys = record.keys;
            connect(here->addAction(caption), &QAction::triggered, this, [this, mode, keys] {
                save_or_ask();
                note_link_origin();
                open_searched_record(mode, keys, keys);
            });
        }
    }
    if (here->isEmpty())
        here->addAction(tr("No record links here"))->setEnabled(false);
    return menu;
}
