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

#include <array>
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
// The help for a stuck child: the pause of no input, in seconds, before the
// task is said again and before each move the hand shows; 0 turns the help
// off. One of HelpDelayChoices; any other value in the file gives 15.
inline constexpr TSetting<int> HelpDelay{"Help/DelaySeconds", 15};
inline constexpr std::array<int, 4> HelpDelayChoices{0, 10, 15, 30};
// The help's hand: a faded copy of a picture gliding into a cell it may go
// to. Without it the help only says the task again.
inline constexpr TSetting<bool> HelpHand{"Help/Hand", true};

// The grown-ups' corner.
// The level a run starts with: 1 to 8, or StartWhereLeft for the level last
// dealt (LastLevel, kept at every deal).
inline constexpr int StartWhereLeft = 0;
inline constexpr TSetting<int> StartLevel{"Game/StartLevel", 1};
inline constexpr TSetting<int> LastLevel{"Game/LastLevel", 1};
// The levels played: levels::TLevelSet (0 all, 1 colour only, 2 size only).
inline constexpr TSetting<int> LevelSet{"Game/LevelSet", 0};
// The pause after a verdict, in seconds: 10, 5 or 3 (twice that after the
// last level, for the congratulation).
inline constexpr TSetting<int> PauseSeconds{"Game/PauseSeconds", 10};
// The sounds and the voice, each on its own (Muted silences both).
inline constexpr TSetting<bool> Effects{"Sound/Effects", true};
inline constexpr TSetting<bool> Voice{"Sound/Voice", true};
// Full screen that a child cannot leave: only the corner ends the game.
inline constexpr TSetting<bool> Kiosk{"Window/Kiosk", false};
// The language shown and spoken: 0 as the system's (English where its first
// language is English, else Russian), 1 Russian, 2 English.
inline constexpr TSetting<int> Language{"Interface/Language", 0};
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
