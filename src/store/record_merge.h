#pragma once

#include "store/line_store.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// A three-way merge of two versions of one database, record by record. The
// base is what the program last read or wrote, "ours" the list in memory,
// "theirs" the file as another program left it. Records are matched by their
// header name (marker and keywords; the n-th record of a name matches the
// n-th of that name on the other side), and a record is its header line (with
// the task options) and its body:
// - a record changed, added or deleted on one side only takes that side;
//   its header and its body merge on their own, so options moved on one side
//   and a body edited on the other make one record;
// - a record changed on both sides in different ways, or added on both with
//   different lines, is kept twice: ours as it is, theirs at the end with "+"
//   after its keywords, as Import does;
// - a record deleted on one side and changed on the other keeps the change.
// Every line not renamed keeps the bytes and the break of the side it came from;
// a record never follows another without the empty line that parts them.
// With an empty base every record of both sides stays (a union).
struct RecordMerge {
    LineStore lines;
    int from_theirs = 0;    // records added, changed or deleted by the other side
    QStringList kept_twice; // keywords of the records kept in both versions
    // Records of each side the merge leaves out (deleted on the other side),
    // and how many records each side held.
    int dropped_from_ours = 0;
    int dropped_from_theirs = 0;
    int records_ours = 0;
    int records_theirs = 0;
};

// True when the merge leaves out more than half of one side's records, or
// more than a few hundred: too much to apply without asking.
bool drops_many_records(const RecordMerge& merge);

RecordMerge merge_records(const LineStore& base, const LineStore& ours, const LineStore& theirs,
                          bool tasks, const QByteArray& legacy_codec);

// What was merged, for the user: "3 record(s) from the other copy merged; 1
// kept twice (…): keywords".
QString merge_summary(const RecordMerge& merge);
