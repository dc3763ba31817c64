// The game's sounds: one call per moment of play, a mute switch kept in the
// user's settings.
//
// The sounds are played by a module of their own (trimbola-sound.so, next to
// the program), loaded on the first sound and run on a thread of its own, so
// nothing of audio is loaded at start-up and no sound ever waits for an
// audio server. When the module, a device or the server is missing, or the
// server goes away, the game simply stays silent: no message, no log line.
#pragma once

#include <QString>

#include <functional>

namespace platform {

enum class TSound {
    PickUp,        // a dealt picture is picked up
    DropAccepted,  // a drop is accepted: the picture is centred in its cell
    DropRefused,   // a drop is refused: the picture goes back
    Praise,        // positive feedback with a praise phrase
    TryAgain,      // negative feedback
    GameCompleted, // the final message after the last level
    NextLevel,     // the next level is dealt after a right sorting
};
inline constexpr int SoundCount = 7;

// Starts a sound, or has it start afterMs later, and returns at once;
// nothing happens while muted.
void PlaySound(TSound sound, int afterMs = 0);

// Says one of the recorded phrases (an id of art/voice/phrases.txt, as
// "task_colour"), or has it said afterMs later, and returns at once. A
// phrase waits for the sounds asked for before it to end, and a new phrase
// ends the one being said with a short fade; nothing is said while muted.
void Say(const QString &phrase, int afterMs = 0);
// Ends the phrase being said, with a short fade, and forgets one waiting.
void StopSaying();

// Mutes or unmutes the sounds and the voice, stops whatever plays when
// muting, and keeps the choice in the user's settings file (QSettings, in
// the user's configuration folder: trimbola/trimbola.conf). The file is read when the
// state is first needed; a missing, broken or unwritable file means sound
// on.
void ToggleMute();
bool SoundMuted();

// The settings file that keeps the mute switch.
QString SoundSettingsFile();

// A yes-or-no choice kept in that file under `key` ("Section/Name"): true
// only where the file plainly says "true"; a missing, broken or unreadable
// file means false. Keeping it writes the file at once; a file that cannot
// be written keeps the old choice. The file is read once, for every choice
// in it, when the first is asked for.
bool SettingSaysTrue(const char *key);
void KeepSetting(const char *key, bool value);

// Test seams.
// With a hook set, every PlaySound call goes to the hook, muted or not, and
// nothing is played.
using SoundHook = std::function<void(TSound sound)>;
void SetSoundHook(SoundHook hook);
// With a hook set (or a sound hook), every Say call goes to the hook, muted
// or not, and nothing is said.
using SpeechHook = std::function<void(const QString &phrase)>;
void SetSpeechHook(SpeechHook hook);
// Forgets the state read from the settings file, so the next question
// reads it again, as a new run would.
void ReloadSoundSettings();
// The sound module to load instead of the one next to the program; set it
// before the first sound.
void SetSoundModulePath(const QString &path);

} // namespace platform
