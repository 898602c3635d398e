#pragma once

#include "record/status.h"

#include <QList>
#include <QString>

#include <vector>

// One row of the result list, as the rating or the body search listed it.
// The rows live in the Session, so edits that find a record by its row read
// them here, below the rating pass that writes them.
struct ResultRow {
    QString keys;      // the record's keywords, as its header holds them
    QString days_left; // the second column: a figure, "completed" or empty
    QString options;   // the task options text of the header, empty for notes
    int line = -1;     // the header's line number in its collection
    Status status = Status::None;

    friend bool operator==(const ResultRow&, const ResultRow&) = default;
};

// The only way rows are made, so the status always agrees with the options.
ResultRow make_result_row(QString keys, QString days_left, QString options, int line);

// The result rows of a rating pass. A row is either an entry of the header
// index, whose row the rating cache already holds (the rows share that list,
// so a keystroke copies no row), or a row of its own. Each row knows its
// place in the index, so opening it needs no search.
class ResultRows {
  public:
    ResultRows() = default;
    // These rows, in this order, their entries unknown.
    explicit ResultRows(const QList<ResultRow>& rows) {
        for (const ResultRow& row : rows)
            append(row);
    }

    qsizetype size() const { return qsizetype(rows_.size()); }
    bool isEmpty() const { return rows_.empty(); }
    const ResultRow& at(qsizetype row) const {
        const int ref = rows_[std::size_t(row)];
        return ref >= 0 ? shared_.at(ref) : own_.at(~ref);
    }
    const ResultRow& operator[](qsizetype row) const { return at(row); }
    ResultRow value(qsizetype row) const {
        return row >= 0 && row < size() ? at(row) : ResultRow();
    }
    const ResultRow& front() const { return at(0); }
    const ResultRow& back() const { return at(size() - 1); }
    // The row's position in the header index it was rated from, -1 if unknown.
    int entry(qsizetype row) const {
        const int ref = rows_[std::size_t(row)];
        return ref >= 0 ? ref : own_entry_[std::size_t(~ref)];
    }

    void clear();
    // The rows `entries` of `index_rows`, the rows of the index entries.
    void assign(const QList<ResultRow>& index_rows, std::vector<int> entries);
    // Whether rows of `index_rows` can be appended by entry alone.
    bool shares(const QList<ResultRow>& index_rows) const {
        return index_rows.constData() == shared_.constData() && index_rows.size() == shared_.size();
    }
    void append_entry(int entry) { rows_.push_back(entry); }
    void append(const ResultRow& row, int entry = -1);
    QList<ResultRow> list() const;

    class const_iterator {
      public:
        const_iterator(const ResultRows& rows, qsizetype i) : rows_(&rows), i_(i) {}
        const ResultRow& operator*() const { return rows_->at(i_); }
        const_iterator& operator++() {
            ++i_;
            return *this;
        }
        bool operator==(const const_iterator& o) const { return i_ == o.i_; }

      private:
        const ResultRows* rows_;
        qsizetype i_;
    };
    const_iterator begin() const { return {*this, 0}; }
    const_iterator end() const { return {*this, size()}; }

  private:
    QList<ResultRow> shared_;    // the row of every index entry
    QList<ResultRow> own_;       // rows that are not in shared_
    std::vector<int> own_entry_; // their index positions
    std::vector<int> rows_;      // per row: entry in shared_, or ~position in own_
};
