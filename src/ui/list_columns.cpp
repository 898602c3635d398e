#include "ui/list_columns.h"

#include <QEvent>
#include <QHeaderView>
#include <QTableView>

#include <algorithm>

ListColumnFit::ListColumnFit(QTableView* list, int keywords_column, int second_column)
    : QObject(list), list_(list), viewport_(list->viewport()), keywords_column_(keywords_column),
      second_column_(second_column), wanted_keywords_width_(list->columnWidth(keywords_column)) {
    QHeaderView* header = list->horizontalHeader();
    connect(header, &QHeaderView::sectionResized, this, [this](int column, int, int width) {
        if (fitting_)
            return;
        if (column == keywords_column_)
            wanted_keywords_width_ = width;
        fit();
    });
    // A caption changes with the mode and the language.
    connect(list->model(), &QAbstractItemModel::headerDataChanged, this, [this] { fit(); });
    viewport_->installEventFilter(this);
}

bool ListColumnFit::eventFilter(QObject* watched, QEvent* event) {
    // Compared by address: while the list is being destroyed, its viewport
    // still sends events and the list is no list any more.
    if (event->type() == QEvent::Resize && watched == viewport_)
        fit();
    return QObject::eventFilter(watched, event);
}

// What the header needs to show the caption whole: its text, margins and the
// style's frame. An empty caption needs nothing.
int ListColumnFit::caption_width(int column) const {
    if (list_->model()->headerData(column, Qt::Horizontal).toString().isEmpty())
        return 0;
    return list_->horizontalHeader()->sectionSizeHint(column);
}

void ListColumnFit::fit() {
    if (fitting_)
        return;
    fitting_ = true;
    QHeaderView* header = list_->horizontalHeader();
    const int second = std::max(header->sectionSize(second_column_), caption_width(second_column_));
    header->resizeSection(second_column_, second);
    int before = 0; // the columns left of the keywords
    for (int column = 0; column < keywords_column_; ++column)
        before += header->sectionSize(column);
    const int room = list_->viewport()->width() - before - second;
    const int keywords =
        std::max(caption_width(keywords_column_), std::min(wanted_keywords_width_, room));
    header->resizeSection(keywords_column_, keywords);
    int taken = 0;
    const int last = header->count() - 1;
    for (int column = 0; column < last; ++column)
        taken += header->sectionSize(column);
    header->resizeSection(last, std::max(0, list_->viewport()->width() - taken));
    fitting_ = false;
}
