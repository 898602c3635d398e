#pragma once

#include <QWidget>

#include <vector>

// A row of tool bar controls that narrows before anything is pushed out of
// sight: each control keeps its full width while the row has room, and gives
// up width down to what its caption needs when the window is small. A
// QToolBar alone would move the last controls behind its extension button.
class ToolRow : public QWidget {
  public:
    explicit ToolRow(QWidget* parent = nullptr);

    // `full_width` is the control's width when there is room; a control whose
    // caption needs less can shrink down to that. A hidden control takes no room.
    void add(QWidget* control, int full_width, bool may_shrink = true);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Item {
        QWidget* control;
        int full_width;
        bool may_shrink;
    };
    int least_width(const Item& item) const;
    int total_width(bool least) const;
    void place();

    std::vector<Item> items_;
    static constexpr int spacing = 2;
};
