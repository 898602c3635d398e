#pragma once

#include "app/settings_file.h"
#include "app/startup.h"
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
#include <utility>

// A main window together with the session and the settings file it was
// started with, as the program's entry builds them; the window always goes
// before the session it shows. Used like a pointer to the window.
class StartedWindow {
  public:
    StartedWindow() = default;
    StartedWindow(StartedWindow&&) = default;
    StartedWindow& operator=(StartedWindow&& other) noexcept {
        reset();
        session_ = std::move(other.session_);
        settings_ = std::move(other.settings_);
        window_ = std::move(other.window_);
        return *this;
    }
    ~StartedWindow() { reset(); }

    // The session the window was started over, gone with it.
    Session& session() const { return *session_; }
    MainWindow* get() const { return window_.get(); }
    MainWindow* operator->() const { return window_.get(); }
    MainWindow& operator*() const { return *window_; }
    explicit operator bool() const { return window_ != nullptr; }
    void reset() {
        window_.reset();
        settings_.reset();
        session_.reset();
    }

    // Builds the session over `app_dir` (with its separator) as a start does,
    // with `today` as the date, and the window over it with `env`.
    static StartedWindow open(const QString& app_dir, QDate today, WindowEnv env) {
        StartedWindow started;
        started.session_ = std::make_unique<Session>();
        started.session_->clock = [today] { return today; };
        SessionStart start = start_session(*started.session_, app_dir);
        started.settings_ = std::move(start.settings);
        env.settings = started.settings_.get();
        env.start_problems = std::move(start.problems);
        started.window_ = std::make_unique<MainWindow>(*started.session_, env);
        return started;
    }

  private:
    std::unique_ptr<Session> session_;
    std::unique_ptr<SettingsFile> settings_;
    std::unique_ptr<MainWindow> window_;
};

// The main window over the data folder `app_dir`, shown, with `dialogs`,
// `today` as the date and `screen` as the desktop; links go to `desktop`
// when one is given.
inline StartedWindow start_form(const QString& app_dir, Dialogs& dialogs, QDate today, QSize screen,
                                DesktopOpener* desktop = nullptr) {
    WindowEnv env;
    env.dialogs = &dialogs;
    env.screen = screen;
    StartedWindow w = StartedWindow::open(app_dir + u'/', today, env);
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
    StartedWindow w;

    TestWindow(const QStringList& notes, const QStringList& tasks, Mode mode, QDate today) {
        write_bytes(path("notes.hvdn"), crlf(notes));
        write_bytes(path("tasks.hvdt"), crlf(tasks));
        write_bytes(ini(), "[Misc]\r\ntask_mode=" + QByteArray::number(stored_mode(mode)) + "\r\n");
        w = start_form(dir.path(), dialogs, today, QSize(1280, 1024), &desktop);
    }
    Session& session() const { return w.session(); }
    QString path(const QString& name) const { return dir.filePath(name); }
    QString ini() const { return path("hvd.ini"); }
    QByteArray notes() const { return read_bytes(session().notes.path); }
    QByteArray tasks() const { return read_bytes(session().tasks.path); }
    // A key as the settings file on disk holds it now.
    QString stored(const QString& section, const QString& key) const {
        return stored_setting(ini(), section, key);
    }
    QStringList row_keys() const { return ::row_keys(session().result_rows); }
    QList<int> rows_of(const QString& keys) const { return ::rows_of(session().result_rows, keys); }
    bool modified() const { return widget<QToolButton>(*w, "save_button")->isEnabled(); }
};
