#include "ui/main_window.h"

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Halvedon 1.03"));
}
