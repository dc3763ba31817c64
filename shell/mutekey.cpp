#include "mutekey.h"

#include "sound.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

void AddMuteShortcut(QWidget *window)
{
    auto *shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_M), window);
    shortcut->setObjectName(QStringLiteral("MuteShortcut"));
    shortcut->setContext(Qt::ApplicationShortcut);
    shortcut->setAutoRepeat(false); // a held key switches once
    QObject::connect(shortcut, &QShortcut::activated, [] { platform::ToggleMute(); });
}
