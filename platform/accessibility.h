// What screen readers learn about the game's own controls.
#pragma once

#include <QAccessible>
#include <QString>

class QWidget;

namespace platform {

// Gives a control a role and a name for assistive technology. A clickable
// label given the Button role can also be pressed through it.
void SetAccessible(QWidget *widget, QAccessible::Role role, const QString &name = QString());

// Installs the interfaces of the game's controls; called once at start-up.
void InstallAccessibility();

} // namespace platform
