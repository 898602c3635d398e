// A second process for the X11 clipboard test: `own SET` puts a set of formats
// on the clipboard and keeps serving it until killed; `dump` prints the
// clipboard's owner, "OWNER<TAB>window", then every format the clipboard
// offers with its bytes, one "format<TAB>hex" per line.
#include "clipboard_peer_data.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// The window that owns the CLIPBOARD selection, asked of the X server itself:
// a copy served by another process would show another window.
xcb_window_t clipboard_owner() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11->connection();
    const char name[] = "CLIPBOARD";
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr),
        &std::free);
    if (!atom)
        return 0;
    const std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atom->atom), nullptr),
        &std::free);
    return owner ? owner->owner : 0;
}

int own(const QString& set) {
    auto* data = new QMimeData;
    for (const auto& [format, bytes] : peer_clipboard_formats(set))
        data->setData(format, bytes);
    QGuiApplication::clipboard()->setMimeData(data);
    std::printf("ready\n");
    std::fflush(stdout);
    return QGuiApplication::exec();
}

int dump() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data)
        return 2;
    std::printf("OWNER\t%u\n", unsigned(clipboard_owner()));
    for (const QString& format : data->formats())
        std::printf("%s\t%s\n", qPrintable(format), data->data(format).toHex().constData());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == QLatin1String("own"))
        return own(args[2]);
    if (args.size() == 2 && args[1] == QLatin1String("dump"))
        return dump();
    std::fprintf(stderr, "usage: clipboard_peer own SET | dump\n");
    return 1;
}
