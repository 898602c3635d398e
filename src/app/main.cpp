#include "ui/main_window.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Halvedon 1.03"));
    TForm1 form;
    form.show();
    return app.exec();
}
