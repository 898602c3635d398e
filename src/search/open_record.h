#pragma once

#include "search/fold.h"
#include "store/header_index.h"
#include "store/line_store.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// What opening a result row reads from the session, apart from the widgets.

// The header line number of a row's field 5: its value when all digits, else 0.
int header_line_of_field(QStringView field);

// The body of the record whose header stands at `header_line`: the lines after
// it up to the next header line or the end, less one last empty line. A header
// indented with blanks starts a record here as it does for the lookup, the
// save and the delete.
QStringList record_body_lines(const LineStore& db, int header_line);

// Position of the first index entry whose keywords equal `keys` exactly, else 0.
int heads_ind_by_keys(const HeaderIndex& header_index, QStringView keys);

struct Session;
// Position in session.header_index of the record of result row `row`, whose
// keywords are `keys`: the entry the row carries when it has these keywords,
// else heads_ind_by_keys.
int row_heads_ind(const Session& session, int row, QStringView keys);

struct TextRange {
    qsizetype start = 0;
    qsizetype length = 0;
    bool operator==(const TextRange&) const = default;
};

// Occurrences of the search words of more than two characters in `text`,
// ignoring case: each word searched from the start anew, occurrences of one
// word not overlapping, in the order they are to be highlighted. Positions
// count characters of `text` as an editor does. A fold that takes accents off
// matches folded text; each range then covers the original characters the
// match comes from ("Café" for "cafe", the whole "ß" for "strass").
QList<TextRange> highlight_ranges(QStringView text, const QStringList& words,
                                  SearchFold fold = SearchFold::case_only);
