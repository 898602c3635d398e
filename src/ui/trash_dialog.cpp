/*
 * Lists the trash entries in a table, previews the current one and hands back the selected ones;
 * the trash itself is not touched here. The constructor builds the controls, fills the table,
 * connects the signals and then selects the first row, in that order. A table row number is also
 * the index into entries_, which both the preview and chosen() rely on, so the table must not be
 * sorted or have rows moved on its own.
 */
#include "ui/trash_dialog.h"

#include "record/date_display.h"
#include "store/header_index.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace {

QString keys_of(const TrashEntry& entry) {
    // The first line of a record carries its keywords; value(0) yields an empty string for a
    // record without lines, where at(0) would assert.
    return read_header_text(header_text_of_line(entry.record.value(0))).keys.toString();
}

QString when_of(const TrashEntry& entry) {
    return entry.when.isValid() ? short_date_time_text(entry.when)
                                : QCoreApplication::translate("TrashDialog", "unknown");
}

QString what_of(const TrashEntry& entry) {
    // Without a valid time the reason is not shown either, and the cell stays blank.
    if (!entry.when.isValid())
        return QString();
    return entry.reason == TrashReason::Deleted
               ? QCoreApplication::translate("TrashDialog", "deleted")
               : QCoreApplication::translate("TrashDialog", "replaced");
}

} // namespace

TrashDialog::TrashDialog(const QList<TrashEntry>& newest_first, const QString& trash_path,
                         QWidget* parent)
    : QDialog(parent), entries_(newest_first) {
    setObjectName(QStringLiteral("FormTrash"));
    setWindowTitle(tr("Recently deleted and changed"));
    resize(640, 460);
    auto* layout = new QVBoxLayout(this);
    LabelTrash = new QLabel(tr("Kept in \"%1\". A restored record is added at the end "
                               "of the database (with \"+\" after its keywords when "
                               "they are taken).")
                                .arg(trash_path),
                            this);
    // Without wrapping, a long trash path would force the dialog wide.
    LabelTrash->setWordWrap(true);
    layout->addWidget(LabelTrash);
    ListTrash = new QTableWidget(this);
    ListTrash->setObjectName(QStringLiteral("ListTrash"));
    ListTrash->setAccessibleName(tr("Deleted and replaced records"));
    // Stretch 2 against the preview's 1: of 300 spare pixels the list gets about 200 and the
    // preview 100.
    layout->addWidget(ListTrash, 2);
    MemoPreview = new QPlainTextEdit(this);
    MemoPreview->setObjectName(QStringLiteral("MemoPreview"));
    MemoPreview->setAccessibleName(tr("Preview"));
    MemoPreview->setReadOnly(true);
    layout->addWidget(MemoPreview, 1);
    // Creates ButtonRestore and ButtonTrashClose, so it has to come before the connections and
    // before show_preview(), which use them.
    layout->addLayout(build_buttons());
    fill_list();
    connect(ListTrash, &QTableWidget::itemSelectionChanged, this, &TrashDialog::show_preview);
    connect(ListTrash, &QTableWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(ButtonRestore, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButtonTrashClose, &QPushButton::clicked, this, &QDialog::reject);
    // Not selectRow: it follows the keyboard modifiers held at this moment,
    // and a Shift or Ctrl still down from the keys that opened the dialog
    // would leave nothing chosen.
    if (!entries_.isEmpty())
        ListTrash->selectionModel()->setCurrentIndex(ListTrash->model()->index(0, 0),
                                                     QItemSelectionModel::ClearAndSelect |
                                                         QItemSelectionModel::Rows);
    // Needed for an empty list, where no selection signal comes: it disables Restore and clears
    // the preview.
    show_preview();
}

QHBoxLayout* TrashDialog::build_buttons() {
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    ButtonRestore = new QPushButton(tr("&Restore"), this);
    ButtonRestore->setObjectName(QStringLiteral("ButtonRestore"));
    // Enter presses Restore, unless another button has the focus.
    ButtonRestore->setDefault(true);
    ButtonTrashClose = new QPushButton(tr("Close"), this);
    ButtonTrashClose->setObjectName(QStringLiteral("ButtonTrashClose"));
    buttons->addWidget(ButtonRestore);
    buttons->addWidget(ButtonTrashClose);
    return buttons;
}

void TrashDialog::fill_list() {
    ListTrash->setColumnCount(3);
    ListTrash->setHorizontalHeaderLabels({tr("Keywords"), tr("When"), tr("What")});
    // The size must be set before the cells, as setItem() drops an item outside the table.
    ListTrash->setRowCount(int(entries_.size()));
    for (int row = 0; row < entries_.size(); ++row) {
        const TrashEntry& entry = entries_[row];
        // Same order as the header labels above and the column widths below.
        const QString cells[] = {keys_of(entry), when_of(entry), what_of(entry)};
        for (int column = 0; column < 3; ++column)
            ListTrash->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
    // selectedRows() reports only rows selected in all columns, so the preview and chosen() depend
    // on whole rows being selected.
    ListTrash->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListTrash->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListTrash->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab then moves on to the next control instead of walking through the cells.
    ListTrash->setTabKeyNavigation(false);
    ListTrash->verticalHeader()->hide();
    ListTrash->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    ListTrash->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    ListTrash->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
}

// The body of the current entry; the keywords are in the list already.
void TrashDialog::show_preview() {
    // The preview follows the current row but the button follows the selection, and the two can
    // differ: a Ctrl click that deselects the last row leaves it current, so its text stays while
    // Restore is disabled.
    const int row = ListTrash->currentRow();
    const bool any = !ListTrash->selectionModel()->selectedRows().isEmpty();
    ButtonRestore->setEnabled(any);
    if (row < 0 || row >= entries_.size()) {
        MemoPreview->clear();
        return;
    }
    // mid(1) skips the header line: a record of three lines shows its last two, one with only a
    // header shows nothing.
    MemoPreview->setPlainText(entries_[row].record.mid(1).join(u'\n'));
}

QList<TrashEntry> TrashDialog::chosen() const {
    QList<int> rows;
    for (const QModelIndex& index : ListTrash->selectionModel()->selectedRows())
        rows << index.row();
    // selectedRows() promises no order. The rows run from newest to oldest, so descending numbers
    // give the oldest first: rows 0, 3 and 1 become 3, 1, 0.
    std::sort(rows.begin(), rows.end(), std::greater<>());
    QList<TrashEntry> out;
    for (int row : rows)
        out << entries_[row];
    return out;
}
