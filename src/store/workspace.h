#pragma once

#include "record/status.h"
#include "store/db_stamp.h"
#include "store/line_store.h"
#include "store/record_on_show.h"
#include "store/result_row.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

struct HeadsKeys;
struct RatingCache;

// The program-wide state, owned by the main window from creation to close.
// Core operations take it by reference; nothing reaches it through a global.
struct Workspace {
    // Paths (app_dir and backup_dir end with a separator).
    QString app_dir;
    QString backup_dir;
    QString ini_path;
    QString notes_path;
    QString tasks_path;

    // The two databases, line by line; each store knows its file's encoding
    // and line breaks.
    LineStore notes_lines;
    LineStore tasks_lines;

    QStringList header_index; // header index of the current mode's database
    // The keywords of header_index counted (store/header_index.h), and the task
    // header the index shows shifted (a repeating task just saved done).
    std::shared_ptr<HeadsKeys> heads_keys;
    QString heads_shift_header;
    QStringList search_words; // search words
    // Words typed with a leading minus: records that hold a word starting
    // with one of them are left out.
    QStringList excluded_words;
    // Search ignores accents and letter variants ("cafe" finds "Café").
    bool ignore_accents = false;
    ResultRows result_rows; // result rows (store/result_row.h)

    int task_mode = 0; // 0 notes, 1 tasks
    int autosave = 0;  // 1: unsaved edits are saved without asking
    ColourFilter color_filter = ColourFilter::All;
    int cur_lv_ind = 0; // the row selected in the list
    // The record open in the editors; followed through every reload and merge.
    RecordOnShow on_show;
    QString filtern;
    QString filtert;
    QString today_yyyymmdd;
    static constexpr int task_panel_width = 167;

    int db_beg_ind = -1;
    int db_end_ind = -1;
    QString sav_keys;
    bool done_toggled = false;
    QString clicked_word;
    // Database files that exist but could not be read at start-up: their lists
    // hold only a seed, so nothing may be written over them.
    QStringList unreadable_paths;
    // What each mode last read from or wrote to its file (store/db_stamp.h);
    // it also keeps the guard above per mode.
    DbStamp notes_stamp;
    DbStamp tasks_stamp;
    // The mode's list holds changes its file lacks: a write failed or was
    // refused, or a question about it went unanswered. Set and cleared by
    // write_current_db, cleared by an open; closing the window asks about it.
    bool notes_unwritten = false;
    bool tasks_unwritten = false;
    // What each mode last read from or wrote to its file: the base against
    // which a change made there by another program is merged.
    LineStore notes_base;
    LineStore tasks_base;

    // Keystroke-independent rating data of header_index (search/rating.h).
    std::shared_ptr<const RatingCache> rating_cache;

    // Today's date; tests replace it.
    std::function<QDate()> clock = [] { return QDate::currentDate(); };

    LineStore& current_db() { return task_mode == 1 ? tasks_lines : notes_lines; }
    const QString& current_path() const { return task_mode == 1 ? tasks_path : notes_path; }
    DbStamp& current_stamp() { return task_mode == 1 ? tasks_stamp : notes_stamp; }
    const DbStamp& current_stamp() const { return task_mode == 1 ? tasks_stamp : notes_stamp; }
    bool& unwritten(int mode) { return mode == 1 ? tasks_unwritten : notes_unwritten; }
    bool unwritten(int mode) const { return mode == 1 ? tasks_unwritten : notes_unwritten; }
    bool& current_unwritten() { return unwritten(task_mode); }
    LineStore& base(int mode) { return mode == 1 ? tasks_base : notes_base; }
};
