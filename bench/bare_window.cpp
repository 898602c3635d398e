// The floor of a window start: a Qt application with one main window holding
// a table of a few rows, shown and painted, then gone. With --screenshot FILE
// it also saves the window as a PNG image, as halvedon --screenshot does.
#include <QApplication>
#include <QMainWindow>
#include <QPixmap>
#include <QStandardItemModel>
#include <QTableView>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    QStandardItemModel model(40, 2);
    for (int row = 0; row < model.rowCount(); ++row) {
        model.setItem(row, 0, new QStandardItem(QStringLiteral("keywords of row %1").arg(row)));
        model.setItem(row, 1, new QStandardItem(QString::number(row)));
    }
    auto* table = new QTableView(&window);
    table->setModel(&model);
    window.setCentralWidget(table);
    window.resize(640, 680); // about the size of halvedon's first window
    window.show();
    QApplication::processEvents();
    const QPixmap shot = window.grab(); // paints every row on show
    const QStringList args = QApplication::arguments();
    const qsizetype at = args.indexOf(QStringLiteral("--screenshot"));
    if (at > 0 && at + 1 < args.size() && !shot.save(args[at + 1], "PNG"))
        return 1;
    return shot.isNull() ? 1 : 0;
}
