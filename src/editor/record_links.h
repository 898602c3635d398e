#pragma once

#include "record/mode.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// Which collection a link between records points into: the one of the body
// it stands in, or, with a "note:" or "task:" prefix, the one named.
enum class LinkCollection { Same, Notes, Tasks };

// "[[keywords]]" in a body line: a link to the record the rating ranks first
// for those keywords. The words stay plain text in the file.
struct RecordLink {
    qsizetype start = 0;  // position of the opening "[[" in the line
    qsizetype length = 0; // up to and including the closing "]]"
    QString words;        // what goes into the search field, trimmed
    LinkCollection collection = LinkCollection::Same;

    bool operator==(const RecordLink&) const = default;
};

// The links of one line, left to right. A link lies on one line, holds no
// bracket between its "[[" and "]]", and has words that are not blank.
QList<RecordLink> record_links(QStringView line);

// The link covering position `column` of `line`, brackets included.
std::optional<RecordLink> record_link_at(QStringView line, qsizetype column);

// The mode a link in a body of mode `body_mode` opens.
Mode link_target_mode(const RecordLink& link, Mode body_mode);
