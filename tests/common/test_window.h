#pragma once

#include "record/mode.h"
#include "recording_desktop.h"
#include "result_rows.h"
#include "scripted_dialogs.h"
#include "test_files.h"
#include "ui/main_window.h"
#include "widget_by_name.h"

#include <QByteArray>
#include <QDate>
#include <QTemporaryDir>
#include <QToolButton>

#include <memory>

// The main window over the data folder `app_dir`, shown, with `dialogs`,
// `today` as the date and `screen` as the desktop; links go to `desktop`
// when one is given.
inline std::unique_ptr<MainWindow> start_form(const QString& app_dir, Dialogs& dialogs, QDate today,
                                              QSize screen, DesktopOpener* desktop = nullptr) {
    WindowEnv env;
    env.app_dir = app_dir + u'/';
    env.dialogs = &dialogs;
    env.clock = [today] { return today; };
    env.screen = screen;
    auto w = std::make_unique<MainWindow>(env);
    if (desktop)
        w->set_desktop_opener(desktop);
    w->show();
    return w;
}

// The main window over a notes and a tasks file in a temporary data folder,
// started in `mode`, with scripted dialogs, a desktop that
// only records what it is asked to open, and `today` as the date.
struct TestWindow {
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    RecordingDesktop desktop;
    std::unique_ptr<MainWindow> w;

    TestWindow(const QStringList& notes, const QStringList& tasks, Mode mode, QDate today) {
        write_bytes(path("notes.hvdn"), crlf(notes));
        write_bytes(path("tasks.hvdt"), crlf(tasks));
        write_bytes(ini(), "[Misc]\r\ntask_mode=" + QByteArray::number(stored_mode(mode)) + "\r\n");
        w = start_form(dir.path(), dialogs, today, QSize(1280, 1024), &desktop);
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    QString ini() const { return path("hvd.ini"); }
    QByteArray notes() const { return read_bytes(w->session.notes.path); }
    QByteArray tasks() const { return read_bytes(w->session.tasks.path); }
    // A key as the settings file on disk holds it now.
    QString stored(const QString& section, const QString& key) const {
        return stored_setting(ini(), section, key);
    }
    QStringList row_keys() const { return ::row_keys(w->session.result_rows); }
    QList<int> rows_of(const QString& keys) const {
        return ::rows_of(w->session.result_rows, keys);
    }
    bool modified() const { return widget<QToolButton>(*w, "save_button")->isEnabled(); }
};
