#pragma once

#include <QStringList>
#include <QStringView>

// The body editor takes U+2029 (paragraph separator) and Qt's frame marks
// U+FDD0 and U+FDD1 as line breaks, so it shows a stored line holding one as
// several lines. These are that line's parts as the editor shows them.
QStringList editor_parts(QStringView line);

// The lines to store for a body opened as `opened` and saved as `edited` (the
// editor's lines): wherever the edited lines still hold, one after another,
// the parts of an opened line the editor showed split, that line goes back
// whole, byte for byte. Lines the user changed are stored as edited.
QStringList lines_to_store(const QStringList& opened, const QStringList& edited);
