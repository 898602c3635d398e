/*
 * Answers a table view's questions about the search results, working out text, colours and spoken
 * descriptions from the session at the moment of asking. data() picks a helper by role, and the
 * helpers look the row up in session_.result_rows and, for late tasks, compare its options with
 * the session's clock. The row count is set apart from the rows themselves, so a helper that looks
 * a row up first checks that it exists.
 */
#include "search/result_list_model.h"

#include "record/days_left.h"
#include "record/status.h"
#include "search/rating.h"
#include "store/session.h"

ResultListModel::ResultListModel(const Session& session, QObject* parent)
    : QAbstractTableModel(parent), session_(session) {}

void ResultListModel::set_row_count(int count) {
    // A full reset makes the views drop their indexes and selection: row 3 may be another result
    // now, even when the count stays the same.
    beginResetModel();
    row_count_ = count;
    endResetModel();
}

void ResultListModel::set_second_caption(const QString& caption) {
    second_caption_ = caption;
    emit headerDataChanged(Qt::Horizontal, ColumnSecond, ColumnSecond);
}

int ResultListModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells of a table have no children.
    return parent.isValid() ? 0 : row_count_;
}

int ResultListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 4;
}

QVariant ResultListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return display_data(index.row(), index.column());
    if (role == Qt::BackgroundRole)
        return row_background(index.row());
    // The colour in words, for a screen reader and under the mouse pointer.
    if ((role == Qt::AccessibleDescriptionRole || role == Qt::ToolTipRole) &&
        session_.mode == Mode::Tasks) {
        const QString words = status_words(row_status(index.row()));
        const std::optional<int> late = row_days_overdue(index.row());
        return late ? words + QStringLiteral(". ") + overdue_words(*late) : words;
    }
    if (role == Qt::ForegroundRole) {
        const QVariant background = row_background(index.row());
        // An invalid background means a mode without row colours. In both cases the view keeps its
        // own text colour, and text_on_ is asked about real status colours only.
        if (!background.isValid() || background.value<QColor>() == window_colour_)
            return {};
        return text_on_(background.value<QColor>());
    }
    return {};
}

QVariant ResultListModel::display_data(int row, int column) const {
    // The outer two columns stay blank, and so does a row past the end of result_rows.
    if (row >= session_.result_rows.size() || (column != ColumnKeywords && column != ColumnSecond))
        return {};
    const ResultRow& view = session_.result_rows.at(row);
    if (column == ColumnKeywords)
        return view.keys;
    // The rows keep the English word, which the shell's --search prints for scripts.
    if (view.days_left == u"completed")
        return tr("completed");
    // The stored figure stops at 0; a late task shows how late it is.
    if (session_.mode == Mode::Tasks)
        if (const std::optional<int> late = days_overdue(view.options, session_.clock()))
            return overdue_column_text(*late);
    return view.days_left;
}

QVariant ResultListModel::row_background(int row) const {
    if (session_.mode != Mode::Tasks)
        return {};
    QColor colour = window_colour_;
    // Red sits in the lowest byte and blue in the third: 0x0080FF gives red 255, green 128, blue
    // 0. A status without a colour keeps the window colour.
    if (const auto bgr = status_colour_bgr(row_status(row)))
        colour = QColor(int(*bgr & 0xFF), int((*bgr >> 8) & 0xFF), int((*bgr >> 16) & 0xFF));
    return colour;
}

Status ResultListModel::row_status(int row) const {
    if (row >= session_.result_rows.size())
        return Status::None;
    return session_.result_rows.at(row).status;
}

std::optional<int> ResultListModel::row_days_overdue(int row) const {
    if (row >= session_.result_rows.size())
        return std::nullopt;
    return days_overdue(session_.result_rows.at(row).options, session_.clock());
}

QVariant ResultListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // This must come before the next test, which turns away every role but DisplayRole.
    if (orientation == Qt::Horizontal && role == Qt::AccessibleTextRole)
        return column_name(section);
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    if (section == ColumnKeywords)
        return tr("Keywords");
    if (section == ColumnSecond)
        return second_caption_;
    return QString();
}

// What a screen reader calls a column, shown caption or not.
QString ResultListModel::column_name(int section) const {
    switch (section) {
    case ColumnKeywords:
        return tr("Keywords");
    case ColumnSecond:
        return second_caption_.isEmpty() ? tr("Details") : second_caption_;
    case ColumnNone:
        return tr("Row start");
    default:
        return tr("End of row");
    }
}
