#pragma once

#include <QObject>

class QTableView;
class QWidget;

// Keeps the captioned columns of the result list readable in a narrow list.
// No captioned column is narrower than its caption, and the keywords column
// gives up width, down to its caption's, so that the column after it stays in
// view. The keywords width chosen (by the settings or by dragging) comes back
// once the list has room again. The last column, which shows nothing, takes
// what is left, so the grid fills the list without a horizontal scroll bar.
// (A header's stretched last section would not shrink below its default
// size, and push the grid past a narrow list.)
class ListColumnFit : public QObject {
  public:
    ListColumnFit(QTableView* list, int keywords_column, int second_column);

    // The keywords width chosen, whatever the list shows now: what is kept.
    int keywords_width() const { return wanted_keywords_width_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    int caption_width(int column) const;
    void fit();

    QTableView* list_;
    QWidget* viewport_;
    int keywords_column_;
    int second_column_;
    int wanted_keywords_width_; // when there is room for it
    bool fitting_ = false;
};
