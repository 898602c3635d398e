#pragma once

#include "editor/record_links.h"

#include <QPoint>
#include <QString>

#include <optional>

class QTextEdit;

// The word under `pos` (viewport coordinates) in the editor's paragraph there;
// empty when the point lies on a blank or past the end of its line.
QString clicked_word_at(const QTextEdit& editor, QPoint pos);

// The link between records under `pos`, brackets included.
std::optional<RecordLink> clicked_record_link_at(const QTextEdit& editor, QPoint pos);

// The link between records the text cursor stands inside: after its "[[" and
// before its "]]" ends, so Enter at the end of a link still breaks the line.
std::optional<RecordLink> record_link_at_cursor(const QTextEdit& editor);
