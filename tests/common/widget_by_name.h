#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QtGlobal>

// The one object named `name` under `root`, which must be a T. Tests reach
// the window's controls this way instead of through its members; a name the
// window lacks, uses twice or gives to another kind of object stops the test
// here with the name, not later on a null pointer.
template <class T> T* widget(const QObject& root, const char* name) {
    const QList<QObject*> found = root.findChildren<QObject*>(QString::fromLatin1(name));
    if (found.size() != 1)
        qFatal("%s has %lld objects named \"%s\", expected one", qPrintable(root.objectName()),
               static_cast<long long>(found.size()), name);
    T* typed = qobject_cast<T*>(found.front());
    if (!typed)
        qFatal("\"%s\" under %s is a %s, not the expected type", name,
               qPrintable(root.objectName()), found.front()->metaObject()->className());
    return typed;
}
