/*
 * Builds the fixed-size About window and opens its mail and homepage links. The links are ordinary
 * labels that cannot act by themselves, so the dialog installs itself as their event filter, turns
 * a left click or an opening key into a call to the matching handler, and passes the address to
 * the desktop opener. Link colours are worked out from the dialog's palette, once at creation and
 * again whenever that palette changes.
 */
#include "ui/about_box.h"

#include "app/version.h"
#include "ui/app_icon.h"
#include "ui/colours.h"
#include "ui/desktop_open.h"
#include "ui/project_links.h"
#include "ui/readable_colour.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

AboutBox::AboutBox(DesktopOpener& opener, QWidget* parent) : QDialog(parent), opener_(opener) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(tr("About Halvedon"));
    setFixedSize(406, 293);
    // Set before the labels are made, because each one is sized to its text in the font it
    // inherits from the dialog.
    setFont(font_px(QStringLiteral("Arial"), 12));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(17, 17, 34, 34);
    Image1->setPixmap(halvedon_icon().pixmap(34, 34));
    Label1 = label(QStringLiteral("Halvedon"), 58, 30);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(font_px(QStringLiteral("Tahoma"), 13));
    // label() measured the text in the dialog's font, so the size is taken again for the larger
    // one.
    Label1->adjustSize();
    Labelv = label(tr("Version ") + halvedon_version.toString(), 58, 60);
    Labelv->setObjectName(QStringLiteral("Labelv"));
    Label6 = label(tr("E-mail:"), 58, 150);
    Label6->setObjectName(QStringLiteral("Label6"));
    Labelmail = link_label(QString::fromLatin1(halvedon_mail), 139, 150);
    Labelmail->setObjectName(QStringLiteral("Labelmail"));
    Label5 = label(tr("Homepage:"), 58, 180);
    Label5->setObjectName(QStringLiteral("Label5"));
    Labelwww = link_label(QString::fromLatin1(halvedon_homepage), 139, 180);
    Labelwww->setObjectName(QStringLiteral("Labelwww"));

    ButtonCl = new QPushButton(tr("Close"), this);
    ButtonCl->setObjectName(QStringLiteral("ButtonCl"));
    ButtonCl->setGeometry(287, 241, 90, 28);
    connect(ButtonCl, &QPushButton::clicked, this, &AboutBox::ButtonClClick);
}

// The dialog becomes the label's parent and deletes it; callers must not. A caller that changes
// the font afterwards has to call adjustSize() again.
QLabel* AboutBox::label(const QString& text, int x, int y) {
    auto* l = new QLabel(text, this);
    l->move(x, y);
    l->adjustSize();
    return l;
}

// A link is reached by Tab and opened by Enter or Space as well as by a click;
// the dotted frame shows where the keyboard is.
QLabel* AboutBox::link_label(const QString& text, int x, int y) {
    QLabel* l = label(text, x, y);
    QFont underlined = l->font();
    underlined.setUnderline(true);
    l->setFont(underlined);
    // A QLabel takes no focus by default, and without it no key press would reach the event
    // filter.
    l->setFocusPolicy(Qt::StrongFocus);
    // The transparent border takes the same pixel as the dotted one, so the text does not shift
    // when focus comes or goes.
    l->setStyleSheet(QStringLiteral("QLabel { border: 1px solid transparent; }"
                                    "QLabel:focus { border: 1px dotted palette(text); }"));
    // Measured again now that the underline and the border are in place.
    l->adjustSize();
    l->setCursor(Qt::PointingHandCursor);
    l->installEventFilter(this);
    show_link_colour(l);
    return l;
}

// The colour is derived from the dialog's palette, not the link's, whose text colour was already
// overridden by an earlier call.
void AboutBox::show_link_colour(QLabel* link) {
    QPalette p = link->palette();
    p.setColor(QPalette::WindowText,
               readable_link_colour(palette(), palette().color(QPalette::Window)));
    link->setPalette(p);
}

void AboutBox::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) {
        // Recolouring sets the palette of the labels and not of the dialog, so it does not bring
        // the dialog back here.
        for (QLabel* link : {Labelmail, Labelwww})
            if (link)
                show_link_colour(link);
    }
    QDialog::changeEvent(event);
}

bool AboutBox::eventFilter(QObject* watched, QEvent* event) {
    bool activated = false;
    // A click counts on release, and only with the left button.
    if (event->type() == QEvent::MouseButtonRelease)
        activated = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Key_Return is the main key and Key_Enter the one on the keypad, so both are needed.
        activated = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
    }
    if (activated) {
        if (watched == Labelwww)
            LabelwwwClick();
        else if (watched == Labelmail)
            LabelmailClick();
    }
    return QDialog::eventFilter(watched, event);
}

void AboutBox::LabelwwwClick() {
    opener_.open_url(QUrl(QString::fromLatin1(halvedon_homepage)));
}

void AboutBox::LabelmailClick() {
    opener_.open_url(QUrl(QStringLiteral("mailto:") + QString::fromLatin1(halvedon_mail)));
}

void AboutBox::ButtonClClick() {
    // Nothing here sets WA_DeleteOnClose, so closing only hides the dialog and its creator still
    // decides when it is deleted.
    close();
}
