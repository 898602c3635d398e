// The floors of a window start: a Qt application with one main window holding
// a table of a few rows, shown and painted, then gone. With --read FILE the
// window first reads that file whole and shows its first lines as the rows,
// as any program that opens a file must. With --screenshot FILE it also saves
// the window as a PNG image, as halvedon --screenshot does. With
// HALVEDON_PRINT_PAINT_CLOCK set it prints the monotonic clock once the rows
// are painted, as halvedon does.
#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QPixmap>
#include <QStandardItemModel>
#include <QTableView>

#include <chrono>
#include <cstdio>

namespace {

QString argument_after(const QStringList& args, const QString& option) {
    const qsizetype at = args.indexOf(option);
    return at > 0 && at + 1 < args.size() ? args[at + 1] : QString();
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    QList<QByteArray> lines;
    if (const QString path = argument_after(args, QStringLiteral("--read")); !path.isEmpty()) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return 1;
        const QByteArray bytes = file.readAll();
        for (qsizetype from = 0; from < bytes.size() && lines.size() < 40;) {
            qsizetype end = bytes.indexOf('\n', from);
            end = end < 0 ? bytes.size() : end;
            lines.append(bytes.mid(from, end - from).trimmed());
            from = end + 1;
        }
    }
    QMainWindow window;
    QStandardItemModel model(40, 2);
    for (int row = 0; row < model.rowCount(); ++row) {
        const QString text = row < lines.size() ? QString::fromUtf8(lines[row])
                                                : QStringLiteral("keywords of row %1").arg(row);
        model.setItem(row, 0, new QStandardItem(text));
        model.setItem(row, 1, new QStandardItem(QString::number(row)));
    }
    auto* table = new QTableView(&window);
    table->setModel(&model);
    window.setCentralWidget(table);
    window.resize(640, 680); // about the size of halvedon's first window
    window.show();
    QApplication::processEvents();
    const QPixmap shot = window.grab(); // paints every row on show
    if (qEnvironmentVariableIsSet("HALVEDON_PRINT_PAINT_CLOCK"))
        std::printf("painted_ns=%lld\n",
                    (long long)std::chrono::duration_cast<std::chrono::nanoseconds>(
                        std::chrono::steady_clock::now().time_since_epoch())
                        .count());
    const QString screenshot = argument_after(args, QStringLiteral("--screenshot"));
    if (!screenshot.isEmpty() && !shot.save(screenshot, "PNG"))
        return 1;
    return shot.isNull() ? 1 : 0;
}
