#pragma once

#include <QPoint>
#include <QString>

class QTextEdit;

// The word under `pos` (viewport coordinates) in the editor's paragraph there;
// empty when the point lies on a blank or past the end of its line.
QString clicked_word_at(const QTextEdit& editor, QPoint pos);
