#pragma once

#include "record/status.h"
#include "store/database.h"
#include "store/db_stamp.h"
#include "store/header_index.h"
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

// The program-wide state, made by the program's entry (app/startup.h builds it
// as a start does) and outliving the window that shows it. Core operations and
// the window take it by reference; nothing reaches it through a global.
struct Session {
    // Paths (app_dir and backup_dir end with a separator).
    QString app_dir;
    QString backup_dir;
    QString ini_path;

    // The two databases: path, lines, stamp, base and unwritten state each.
    Database notes{Mode::Notes};
    Database tasks{Mode::Tasks};

    HeaderIndex header_index; // header index of the current mode's database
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

    Mode mode = Mode::Notes;
    bool autosave = false; // unsaved edits are saved without asking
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

    // Keystroke-independent rating data of header_index (search/rating.h).
    std::shared_ptr<const RatingCache> rating_cache;

    // Today's date; tests replace it.
    std::function<QDate()> clock = [] { return QDate::currentDate(); };

    Database& database(Mode mode) { return mode == Mode::Tasks ? tasks : notes; }
    const Database& database(Mode mode) const { return mode == Mode::Tasks ? tasks : notes; }
    Database& current_database() { return database(mode); }
    const Database& current_database() const { return database(mode); }
    const LineStore& current_db() const { return current_database().lines(); }
    const QString& current_path() const { return current_database().path; }
    DbStamp& current_stamp() { return current_database().stamp; }
    const DbStamp& current_stamp() const { return current_database().stamp; }
};
