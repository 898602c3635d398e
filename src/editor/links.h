#pragma once

#include <QString>
#include <QStringView>
#include <QUrl>

// The word holding character `column` of `line`. Only blanks (code 32)
// separate words: tabs and punctuation belong to the word. Empty when the
// column lies outside the line or on a blank.
QString word_at(QStringView line, qsizetype column);

// Whether the word, trimmed of blanks and control characters, begins with
// "www.", two backslashes, "http:", "ftp:" or "https:" (case matters).
bool is_link_word(QStringView word);

// What opening the word means here: "www." gains "http://", a network path
// \\server\share\path becomes smb://server/share/path, the rest is taken as
// written, less the punctuation after it that cannot end an address (,;:.!?
// closing quotes, an unmatched closing bracket). Empty when the word is no link.
QUrl link_url(QStringView word);
