#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QString>

#include "record/status.h"

#include <functional>
#include <optional>

struct Session;

// The result list as a view over session.result_rows: it holds only a row count, and
// each row's text and colour are read from result_rows when the view asks.
class ResultListModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    enum Column { ColumnNone = 0, ColumnKeywords = 1, ColumnSecond = 2, ColumnLast = 3 };

    explicit ResultListModel(const Session& session, QObject* parent = nullptr);

    // Takes the row count of result_rows after a rating pass; 0 empties the view.
    void set_row_count(int count);
    void set_second_caption(const QString& caption);
    // Background of white rows in tasks mode.
    void set_window_colour(const QColor& colour) { window_colour_ = colour; }
    // The text colour on a status colour other than the window colour; the
    // window layer gives a readable one (light text of a dark theme gives way
    // to a dark one on the pale status colours).
    using TextColourOn = std::function<QColor(const QColor& background)>;
    void set_text_colour(TextColourOn text_on) { text_on_ = std::move(text_on); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    QString column_name(int section) const;
    QVariant display_data(int row, int column) const;
    QVariant row_background(int row) const;
    // None when the row's options are not the 16 fields.
    Status row_status(int row) const;
    std::optional<int> row_days_overdue(int row) const;

    const Session& session_;
    int row_count_ = 0;
    QString second_caption_;
    QColor window_colour_ = Qt::white;
    TextColourOn text_on_ = [](const QColor&) { return QColor(Qt::black); };
};
