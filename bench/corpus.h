#pragma once

#include <QByteArray>
#include <QDate>
#include <QStringList>

#include <cstdint>

// Deterministic notes and tasks databases for tests and benchmarks: keywords
// of 1 to 6 words drawn from a Zipf-like vocabulary (mixed case, some
// non-ASCII words), bodies of 0 to 40 lines, an empty line after each record.
struct CorpusOptions {
    int records = 1000;
    bool tasks = false;
    std::uint64_t seed = 20240115;
    // Share of task headers made malformed (15 fields, a non-digit days
    // field, or no task marker), in thousandths.
    int malformed_per_mille = 10;
    // Share of keyword texts holding a quoted keyword with a blank or a
    // comma-separated pair, in thousandths.
    int odd_keys_per_mille = 20;
    int max_body_lines = 40;
};

QStringList make_corpus(const CorpusOptions& options);

// The database file of a line list: UTF-8, CR LF after every line.
QByteArray corpus_file_bytes(const QStringList& lines);

// A few search words that occur in the vocabulary: the most frequent ones and
// some rarer, for picking realistic search texts.
QStringList corpus_search_words(std::uint64_t seed, int count);
