// The game's sounds and voice: one call per moment of play, silent while
// the player has muted them (settings::Muted).
//
// The sounds are played by a module of their own (trimbola-sound.so, next to
// the program), loaded on the first sound and run on a thread of its own, so
// nothing of audio is loaded at start-up and no sound ever waits for an
// audio server. When the module, a device or the server is missing, or the
// server goes away, the game simply stays silent: no message, no log line.
#pragma once

#include "soundlist.h" // platform::TSound, one constant per line of art/sounds/sounds.txt

#include <QString>

#include <functional>

namespace platform {

// Starts a sound of art/sounds/sounds.txt (as TSound::pop), or has it start
// afterMs later, and returns at once; nothing happens while muted or with
// the sounds turned off (settings::Effects), and muting silences whatever
// plays.
void PlaySound(TSound sound, int afterMs = 0);

// Says one of the recorded phrases (an id of art/voice/phrases.txt, as
// "task_colour") and returns at once. A phrase waits for the sounds asked
// for before it to end, and a new phrase ends the one being said with a
// short fade; nothing is said while muted or with the voice turned off
// (settings::Voice).
void Say(const QString &phrase);
// Ends the phrase being said, with a short fade, and forgets one waiting.
void StopSaying();
// The set of recordings Say speaks from: "" for the Russian phrases of
// art/voice/phrases.txt, "en" for the English ones of phrases_en.txt (the
// same ids, said as "en/task_colour").
void SetVoiceSet(const QString &set);

// Test seams.
// With a hook set, every PlaySound call of a sound turned on goes to the
// hook, muted or not, and nothing is played.
using SoundHook = std::function<void(TSound sound)>;
void SetSoundHook(SoundHook hook);
// With a hook set (or a sound hook), every Say call with the voice turned
// on goes to the hook, muted or not, and nothing is said.
using SpeechHook = std::function<void(const QString &phrase)>;
void SetSpeechHook(SpeechHook hook);
// The sound module to load instead of the one next to the program; set it
// before the first sound.
void SetSoundModulePath(const QString &path);

} // namespace platform
