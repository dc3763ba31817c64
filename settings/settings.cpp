#include "settings.h"

#include <QSettings>
#include <QStandardPaths>

#include <utility>

namespace settings {

TSettings::TSettings(QString file, QObject *parent)
    : QObject(parent)
    , m_file(std::move(file))
{
}

QString TSettings::UserFile()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return folder.isEmpty() ? QString() : folder + QLatin1String("/trimbola/trimbola.conf");
}

void TSettings::Reload()
{
    m_values.reset();
}

// Only what QSettings writes for a bool counts; anything else is no choice.
bool TSettings::decode(const QString &kept, bool fallback)
{
    if (kept == QLatin1String("true"))
        return true;
    if (kept == QLatin1String("false"))
        return false;
    return fallback;
}

int TSettings::decode(const QString &kept, int fallback)
{
    bool ok = false;
    const int value = kept.toInt(&ok);
    return ok ? value : fallback;
}

const QString *TSettings::value(const char *key)
{
    if (!m_values)
        read();
    const auto found = m_values->find(QLatin1String(key));
    return found == m_values->end() ? nullptr : &found->second;
}

// Every key of the file at once: the program asks for two at start-up.
void TSettings::read()
{
    m_values.emplace();
    const QString file = m_file.isEmpty() ? UserFile() : m_file;
    if (file.isEmpty())
        return;
    const QSettings kept(file, QSettings::IniFormat);
    if (kept.status() != QSettings::NoError)
        return;
    for (const QString &key : kept.allKeys())
        (*m_values)[key] = kept.value(key).toString();
}

void TSettings::store(const char *key, const QString &value)
{
    (*m_values)[QLatin1String(key)] = value; // read by Get before
    const QString file = m_file.isEmpty() ? UserFile() : m_file;
    if (!file.isEmpty()) {
        // QSettings writes a bool or an int as the text it is given here.
        QSettings kept(file, QSettings::IniFormat);
        kept.setValue(QLatin1String(key), value);
        kept.sync();
    }
    emit Changed(QLatin1String(key));
}

TSettings &Program()
{
    static TSettings program;
    return program;
}

} // namespace settings
