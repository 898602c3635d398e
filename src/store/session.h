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
#include <vector>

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

// Finds the record of the current mode's database whose keywords equal `keys`
// trimmed (case matters) and sets session.db_beg_ind / session.db_end_ind, -1 when absent.
void find_keys_db_beg_end_ind_by_keys(Session& session, QStringView keys);

// True when an entry of the current index other than the one at `skip` has
// keywords equal to `keys` (case matters); as keys_in_header_index, by the counts.
bool keys_in_index(Session& session, QStringView keys, int skip = -1);

// Sets session.today_yyyymmdd and replaces every task header line of session.tasks.lines()
// by its trimmed, re-evaluated text. Other lines are left alone. Returns the
// lines whose text changed.
std::vector<qsizetype> shift_repeating_tasks(Session& session, QDate today);

// Stamps both databases as they are before the start-up loads them, so a
// change made between loading and the first write is still noticed.
void stamp_databases(Session& session);

// True when the current mode's file could not be read when it was loaded:
// the list lacks what the file holds, so the file is never written over.
bool current_db_unreadable(const Session& session);

// Every write of a database goes through here: the current mode's list over
// its file, unless the file could not be read or (with IfUnchanged) changed
// on disk. A write that succeeds stamps the file anew and clears the mode's
// unwritten state; any other outcome sets it.
DbWriteResult write_current_db(Session& session, WriteCheck check = WriteCheck::IfUnchanged);
