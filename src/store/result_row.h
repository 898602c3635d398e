#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

// The text of a result row in ws.result_rows. The rows live in the Workspace, so
// edits that find a record by its row read them here, below the rating pass
// that writes them.
// Result row fields in use: 0 keywords, 1 days-left text, 4 task options,
// 5 header line number.
inline constexpr int lv_field_count = 9;
struct RowView {
    QString keys;
    QString days_left;
    QString options;
    int line = -1;
};
RowView read_lv_row(QStringView row);
QString make_lv_row(const QString& keys, const QString& days_left, const QString& options,
                    const QString& line_text);

// `row`, as make_lv_row made it, with the header line number `line_text`.
QString renumber_lv_row(const QString& row, QStringView line_text);

// The result rows of a rating pass. A row is either an entry of the header
// index, whose text the rating cache already holds (the rows share that list,
// so a keystroke copies no string), or a text of its own. Each row knows its
// place in the index, so opening it needs no search.
class ResultRows {
  public:
    ResultRows() = default;
    // Rows of these texts, in this order, their entries unknown.
    explicit ResultRows(const QStringList& texts) {
        for (const QString& text : texts)
            append(text);
    }

    qsizetype size() const { return qsizetype(rows_.size()); }
    bool isEmpty() const { return rows_.empty(); }
    const QString& at(qsizetype row) const {
        const int ref = rows_[std::size_t(row)];
        return ref >= 0 ? shared_.at(ref) : own_.at(~ref);
    }
    const QString& operator[](qsizetype row) const { return at(row); }
    QString value(qsizetype row) const { return row >= 0 && row < size() ? at(row) : QString(); }
    const QString& front() const { return at(0); }
    const QString& back() const { return at(size() - 1); }
    // The row's position in the header index it was rated from, -1 if unknown.
    int entry(qsizetype row) const {
        const int ref = rows_[std::size_t(row)];
        return ref >= 0 ? ref : own_entry_[std::size_t(~ref)];
    }

    void clear();
    // The rows `entries` of `texts`, the row texts of the index entries.
    void assign(const QStringList& texts, std::vector<int> entries);
    // Whether rows of `texts` can be appended by entry alone.
    bool shares(const QStringList& texts) const {
        return texts.constData() == shared_.constData() && texts.size() == shared_.size();
    }
    void append_entry(int entry) { rows_.push_back(entry); }
    void append(const QString& text, int entry = -1);
    QStringList texts() const;

    class const_iterator {
      public:
        const_iterator(const ResultRows& rows, qsizetype i) : rows_(&rows), i_(i) {}
        const QString& operator*() const { return rows_->at(i_); }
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
    QStringList shared_;         // the texts of every index entry
    QStringList own_;            // texts of rows that are not in shared_
    std::vector<int> own_entry_; // their index positions
    std::vector<int> rows_;      // per row: entry in shared_, or ~position in own_
};
