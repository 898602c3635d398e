#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

// A property that must hold for every input: a broken one is a crash to the
// fuzzer, with the reason printed first.
#define FUZZ_CHECK(cond)                                                                           \
    do {                                                                                           \
        if (!(cond)) {                                                                             \
            std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #cond);       \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)

// Cuts a fuzz input into a leading flag byte, a first part up to the first
// line feed, and the rest.
struct FuzzParts {
    std::uint8_t flags = 0;
    QByteArray head;
    QByteArray rest;
};

inline FuzzParts split_fuzz_input(const std::uint8_t* data, std::size_t size) {
    FuzzParts p;
    if (size == 0)
        return p;
    p.flags = data[0];
    const QByteArrayView body(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    const qsizetype nl = body.indexOf('\n');
    p.head = (nl < 0 ? body : body.first(nl)).toByteArray();
    if (nl >= 0)
        p.rest = body.sliced(nl + 1).toByteArray();
    return p;
}
