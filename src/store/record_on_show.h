#pragma once

#include "store/header_index.h"
#include "store/line_store.h"

#include <QString>
#include <QStringList>
#include <QStringView>

// The record the window has open, known by what it is rather than by where
// it stood: a reload or a merge under the editor moves records, changes them
// or takes them away, so a line number alone never names it.
struct RecordOnShow {
    QString keys; // as the index and the result rows read them
    // Its place among the records with these keywords, in file order, and
    // how many there were; counted once it is being edited (0: not yet).
    int occurrence = 0;
    int with_same_keys = 0;
    QString header;   // the header line as opened
    QStringList body; // the body as opened: what the editor was filled with
    int line = -1;    // where it stood when last found; a hint, checked before use

    bool isEmpty() const { return header.isEmpty(); }
    // The keywords as the header line holds them, however long.
    QString full_keys() const;
};

// The keywords a header line holds, trimmed and never cut (the index reads
// only the first max_header_text characters of a header).
QString full_keys_of_header(QStringView line);
// The task options a header line holds after its keywords, never cut.
QString full_options_of_header(QStringView line);

// The record whose header stands at `header_line` of `db`, as it is now,
// its place among equal keywords not yet counted.
RecordOnShow record_on_show_at(const LineStore& db, int header_line);

enum class RecordFound {
    Unchanged, // header and body as opened
    Changed,   // another program changed it since it was opened
    Gone,      // another program deleted it
};

// Where the record on show stands in a list now: lines [begin, end].
struct RecordPlace {
    RecordFound found = RecordFound::Gone;
    int begin = -1;
    int end = -1;
    int occurrence = 0;
};

// The record on show in `db`: among the records with its keywords, the one
// at its hinted line or at its place among them when it is as opened, else
// (when records with these keywords came or went) the first as opened;
// failing that, the one at its place among them, changed; failing that, gone.
RecordPlace find_record_on_show(const LineStore& db, const RecordOnShow& on_show);

// Counts the records with the keywords of the record on show in `heads`, the
// index of the list it stands in now ("header text#line" in line order), and
// its place among them.
void place_among_equal_keys(RecordOnShow& on_show, const HeaderIndex& heads);

// After a reload or a merge: the hint and the place among equal keywords
// follow the record; what it was when opened stays, for the save to compare.
// Nothing changes when it is gone.
void follow_record_on_show(RecordOnShow& on_show, const LineStore& db);
