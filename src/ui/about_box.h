#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class DesktopOpener;

// The About box: the program's icon, name and version, and links to its web
// page and its maker's mail address.
class AboutBox : public QDialog {
    Q_OBJECT
  public:
    AboutBox(DesktopOpener& opener, QWidget* parent = nullptr);

  public slots:
    void LabelwwwClick();
    void LabelmailClick();
    void ButtonClClick();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Labelv = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Labelmail = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Labelwww = nullptr;
    QPushButton* ButtonCl = nullptr;

    QLabel* label(const QString& text, int x, int y);
    QLabel* link_label(const QString& text, int x, int y);
    void show_link_colour(QLabel* link);

    DesktopOpener& opener_;
};
