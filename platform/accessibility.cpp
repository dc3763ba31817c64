/*
 * Supplies Qt's accessibility layer with interfaces for the game's controls. SetAccessible stores
 * the role on the widget as a dynamic property, and gameControlFactory reads it back when Qt asks
 * for an interface. Qt caches what the factory makes, so the order of storing the role and
 * querying matters.
 */
#include "accessibility.h"
#include "tcontrols.h"

#include <QAccessibleWidget>
#include <QVariant>

namespace platform {

namespace {

const char RoleProperty[] = "trimbolaAccessibleRole";

// A widget whose role and name were set by the game; a clickable label
// offers the press action.
class GameControlInterface : public QAccessibleWidget
{
public:
    GameControlInterface(QWidget *widget, QAccessible::Role role)
        : QAccessibleWidget(widget, role)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            if (!widget()->accessibleName().isEmpty())
                return widget()->accessibleName();
            // Without an explicit name a label is announced by the text it shows at that moment.
            if (auto *label = qobject_cast<const QLabel *>(widget()))
                return label->text();
        }
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override
    {
        if (qobject_cast<const TLabel *>(widget()) && role() == QAccessible::Button)
            return {pressAction()};
        return QAccessibleWidget::actionNames();
    }

    void doAction(const QString &action) override
    {
        auto *label = qobject_cast<TLabel *>(widget());
        // Emitting the signal runs the same connected slots as a click, with no mouse event
        // involved.
        if (label && action == pressAction())
            emit label->clicked();
        else
            QAccessibleWidget::doAction(action);
    }
};

QAccessibleInterface *gameControlFactory(const QString &, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    const QVariant role = widget->property(RoleProperty);
    if (role.isValid())
        return new GameControlInterface(widget, QAccessible::Role(role.toInt()));
    // Images count as graphics even if SetAccessible was never called for them; null for other
    // widgets lets Qt try its remaining factories.
    if (qobject_cast<TImage *>(widget))
        return new GameControlInterface(widget, QAccessible::Graphic);
    return nullptr;
}

} // namespace

void SetAccessible(QWidget *widget, QAccessible::Role role, const QString &name)
{
    // The factory must be in place before the query below, or Qt would make and cache a standard
    // interface.
    InstallAccessibility();
    widget->setProperty(RoleProperty, int(role));
    if (!name.isEmpty())
        widget->setAccessibleName(name);
    // An interface made before the role was set is dropped, so that the
    // next query makes one with the role.
    if (QAccessibleInterface *made = QAccessible::queryAccessibleInterface(widget)) {
        // A change of name alone needs no new interface, because text() reads the name from the
        // widget on each call.
        if (made->role() != role)
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    }
}

void InstallAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(gameControlFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace platform
