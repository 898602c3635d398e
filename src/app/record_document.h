#pragma once

#include "editor/record_links.h"
#include "record/mode.h"
#include "store/export.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

// Where a link between records leads in a document: the position of its
// record among the document's records, or -1 when the document lacks it.
using LinkTargetInDocument = std::function<int(const RecordLink& link)>;

// The records as one HTML document, for the HTML export, the printer and the
// PDF: each record's keywords as a heading, a task's completion date and
// status in words below it, then the body as written. Every text is escaped;
// web addresses are live, and a link between records leads to its record's
// heading when `target` finds it in the document. In tasks mode the records
// are tasks; `today` tells how late a task is.
QString records_html(const QList<ListedRecord>& records, Mode mode, const QString& title,
                     QDate today, const LinkTargetInDocument& target = {});

// The line under a task's heading: "Complete by <date>. <status in words>",
// and how late it is when it is.
QString task_summary(const QString& options, QDate today);
