#pragma once

#include "store/trash.h"

#include <QDialog>
#include <QList>

class QHBoxLayout;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

// Service -> Recently deleted and changed: the trash of the database on show,
// newest first, with the chosen entry's body as a preview. Restore closes
// the dialog accepted; chosen() then gives the entries to bring back.
class TrashDialog : public QDialog {
    Q_OBJECT
  public:
    TrashDialog(const QList<TrashEntry>& newest_first, const QString& trash_path,
                QWidget* parent = nullptr);

    // The selected entries, oldest first: the order they are restored in.
    QList<TrashEntry> chosen() const;

  private:
    QLabel* LabelTrash = nullptr;
    QTableWidget* ListTrash = nullptr;
    QPlainTextEdit* MemoPreview = nullptr;
    QPushButton* ButtonRestore = nullptr;
    QPushButton* ButtonTrashClose = nullptr;

    QHBoxLayout* build_buttons();
    void fill_list();
    void show_preview();
    QList<TrashEntry> entries_;
};
