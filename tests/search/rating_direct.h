#pragma once

#include <QStringList>
#include <QStringView>

struct Session;

// The rating pass written straight from its description, one collator call
// per comparison and a sorted list with binary insertion: slow, and the
// reference the product's rating must agree with. No body search.
void direct_rerate(Session& session, QStringView field_text);
