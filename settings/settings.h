// The player's choices, kept in the user's settings file from one run to
// the next: ${XDG_CONFIG_HOME:-~/.config}/trimbola/trimbola.conf, an INI
// file (QSettings) with one "Section/Name" key per choice.
//
// A new setting is one line of the table below: its key and its value when
// the file has none. Read it with Get, change it with Set, and follow it
// with the Changed signal.
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <optional>

namespace settings {

// One setting: where the file keeps it and what it is without the file.
// Its type is the type of its value: bool or int (an enum is kept as an
// int; another type needs its encode and decode below).
template<typename T>
struct TSetting
{
    const char *key;
    T fallback;

    bool Is(const QString &changedKey) const { return changedKey == QLatin1String(key); }
};

// --- The settings ------------------------------------------------------------
// Ctrl+M and the speaker button: the sounds and the voice off.
inline constexpr TSetting<bool> Muted{"Sound/Muted", false};
// F11: the board full screen at the next start.
inline constexpr TSetting<bool> FullScreen{"Window/FullScreen", false};
// Playing with switches: scanning off (0), one switch (1) or two (2); the
// scan's step and the time after an accepted press in which another does
// nothing, in ms; whether a held picture goes to a cell chosen by the scan
// rather than to a grid's first free cell.
inline constexpr TSetting<int> SwitchesMode{"Switches/Mode", 0};
inline constexpr TSetting<int> SwitchesStepMs{"Switches/StepMs", 2000};
inline constexpr TSetting<int> SwitchesRepeatMs{"Switches/RepeatMs", 500};
inline constexpr TSetting<bool> SwitchesChooseCell{"Switches/ChooseCell", false};

// The settings of one file. The file is read once, for every setting in it,
// when the first is asked for; a missing, broken or unreadable file, or a
// value that is not one of its type, gives the setting's fallback. Set
// writes the file at once; where the file cannot be written, the new value
// holds for this run and the file keeps the old one.
class TSettings : public QObject
{
    Q_OBJECT

public:
    // The file `file`; empty for the user's settings file, found when first
    // read.
    explicit TSettings(QString file = QString(), QObject *parent = nullptr);

    // The user's settings file; empty where there is no configuration folder.
    static QString UserFile();

    template<typename T>
    T Get(const TSetting<T> &setting)
    {
        const QString *kept = value(setting.key);
        return kept ? decode(*kept, setting.fallback) : setting.fallback;
    }
    // Changes a setting and writes it; Changed follows when the value is a
    // new one, and nothing is written when it is not.
    template<typename T>
    void Set(const TSetting<T> &setting, T value)
    {
        if (Get(setting) != value)
            store(setting.key, encode(value));
    }

    // Forgets what was read, so that the next question reads the file again,
    // as a new run would.
    void Reload();

signals:
    // A setting has a new value: its key, as TSetting::Is compares it.
    void Changed(const QString &key);

private:
    // The value as QSettings writes and reads it.
    static QString encode(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }
    static QString encode(int value) { return QString::number(value); }
    static bool decode(const QString &kept, bool fallback);
    static int decode(const QString &kept, int fallback);

    const QString *value(const char *key);
    void store(const char *key, const QString &value);
    void read();

    QString m_file; // as given
    // The values of this run, read from the file when first needed; found
    // by a key's Latin-1 text without making a QString of it.
    std::optional<std::map<QString, QString, std::less<>>> m_values;
};

// The settings the program runs with: the user's file.
TSettings &Program();

} // namespace settings
