#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// The one way lists of strings become text and back: search words, header
// keywords, task options and result rows all go through these two functions.
// Blanks (codes 1..32) outside double quotes separate fields like commas do.

// `quoted`, when given, receives for each field whether it stood in double
// quotes.
QStringList comma_split(QStringView text, QList<bool>* quoted = nullptr);

// Appends the fields of `text` to `out` (which is not cleared); lets hot loops
// reuse one list.
void comma_split_into(QStringView text, QStringList& out);

QString comma_join(const QStringList& fields);
